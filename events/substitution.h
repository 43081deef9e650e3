// One of the library's window procedures put in front of a window: how it
// runs each message, and how its switch puts it in and takes it out.
//
// Others subclass the same windows (the host's own message binding does,
// and the library's three procedures stack on one window), so a link
// (link_table.h) can be taken out only while the window runs the library's
// procedure: then the window is given back what the link replaced. When
// anything else stands in front, the link stays passing. A procedure finds
// its link by the window Windows hands it, so one procedure may be live on
// one window and passing on others.
#pragma once

#include <windows.h>

#include "events/link_table.h"
#include "events/release_state.h"

// What a procedure knows of its link for one message. It is read once, on
// entry: a command sent while the message is handled may switch the link
// off or take it out, and the message still goes where it went on entry.
struct LinkView {
    WNDPROC replaced;  // where the message is passed on; 0: the window has no link
    bool live;         // false: pass the message on and do nothing else
};
inline LinkView ViewOf(const ChainLink* link)
{
    if (link == nullptr)
        return {nullptr, false};
    return {link->replaced, link->state == LinkState::Live};
}

// Passes a message on as `link` says and answers the result. Without a link
// (the procedure's address copied onto a window by someone else) there is
// nothing to pass on to but the default; no path of the library's own
// reaches that, since a link is never freed while a message may still
// reach it.
LRESULT PassOn(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The whole of a substitute procedure: inside a counted frame
// (release_state.h) and a counted visit of its link, `WhileLive` handles the
// message while the link is live; otherwise the message is passed on
// unchanged. A template, so that the handling is compiled into each
// procedure: the main window's is on the path of every message the window
// gets.
typedef LRESULT (*LiveHandling)(const LinkView& link, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam);
template <LiveHandling WhileLive>
LRESULT RunSubstitute(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EnterLibraryFrame();
    ChainLink* const link = FindForMessage(procedure, window);
    EnterLink(link);
    const LinkView view = ViewOf(link);
    const LRESULT result = view.live ? WhileLive(view, window, message, wParam, lParam)
                                     : PassOn(view, window, message, wParam, lParam);
    // The window's last message: its chain is gone, and its handle may name
    // another window tomorrow. Forgotten once its own procedure had it.
    if (message == WM_NCDESTROY && link != nullptr)
        TakeOut(*link);
    LeaveLink(link);
    LeaveLibraryFrame();
    return result;
}

// True for a window of the calling thread, the host's user-interface
// thread. A window of another thread would run the library's procedures
// there, touching the links unguarded and sending commands from a thread
// that is not the host's: the switches treat it as no window at all.
bool OfCallingThread(HWND window);

// Puts `procedure` in front of `window`, or makes the passing link it still
// has in that window's chain live again (never a second one in front).
// Nothing is held for what is no window of this thread, when the
// substitution fails, or when the host released the library after the
// switch began.
void SwitchOn(WNDPROC procedure, HWND window, SwitchTicket ticket);
// Switches the live link of `procedure` off, if there is one: taken out when
// the window runs it, otherwise left passing.
void SwitchOff(WNDPROC procedure);
// The window `procedure` is live on; 0 when it is live nowhere.
HWND LiveWindow(WNDPROC procedure);
