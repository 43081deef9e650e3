// One of the library's substitutions put in front of a window: how its
// entry passes a message on (the entry's procedure: entry_procedures.h), and
// how its switch puts it in and takes it out.
//
// Others subclass the same windows (the host's own message binding does,
// comctl32 does, and the library's three substitutions stack on one window),
// so a link (link_table.h) is taken out only while the window runs it: then
// the window is given back what the link replaced. When anything else stands
// in front, the link stays passing, or is taken out when its place turns out
// to be gone (window_chain.h).
#pragma once

#include <windows.h>

#include "events/link_table.h"
#include "events/release_state.h"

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

// True for a window of the calling thread, the host's user-interface
// thread. A window of another thread would run the library's procedures
// there, touching the links unguarded and sending commands from a thread
// that is not the host's: the switches treat it as no window at all.
bool OfCallingThread(HWND window);

// Puts a new link of `kind` in front of `window`, or makes the passing link
// of `kind` there live again when its place in the chain is proved (never a
// second one in front of it). True when the kind is then live on `window`.
// Nothing is connected for what is no window of this thread, when the
// substitution fails, when the table is full, or when the switch may not
// connect (MayConnect).
bool SwitchOn(LinkKind kind, HWND window, SwitchTicket ticket);
// Switches the live link of `kind` off, if there is one: given back when the
// window runs it; passing when it stands behind something; taken out when its
// place is gone.
void SwitchOff(LinkKind kind);
// The window `kind` is live on; 0 when it is live nowhere.
HWND LiveWindow(LinkKind kind);
