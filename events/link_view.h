// What the procedures of the substitutions' kinds share: the link as an
// entry sees it for one message, and the two ways a message goes on.
#pragma once

#include <windows.h>

// What an entry knows of its link for one message. It is read once, on
// entry: a command sent while the message is handled may switch the link
// off or take it out, and the message still goes where it went on entry.
struct LinkView {
    WNDPROC replaced;  // where the message is passed on
    bool unicode;      // passed on with CallWindowProcW
    bool live;         // false: pass the message on and do nothing else
};

// Passes a message on as `link` says and answers the result.
LRESULT PassOn(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling, through the entry point of the window's character
// set.
LRESULT DefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How a live link of one kind handles a message; each passes it on through
// PassOn, or swallows it.
typedef LRESULT (*LiveHandling)(const LinkView& link, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam);
