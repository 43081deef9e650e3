// Where the library's window procedures stand in the windows' procedure
// chains.
//
// Every substitution is a link: one of the library's procedures, the window
// it was put in front of, and the procedure it replaced there, to which it
// passes messages on. Others subclass the same windows (the host's own
// message binding does, and the library's three procedures stack on one
// window), so a link can be taken out only while the window runs the
// library's procedure: then the window is given back what the link replaced.
// When anything else stands in front, taking the link out would drop that
// procedure, so the link stays where it is and only passes every message on,
// once and unchanged ("passing"); a switch-off that does give back skips such
// passing links behind it. A link is live while its switch is on, and a
// procedure finds its link by the window Windows hands it, so one procedure
// may be live on one window and passing on others.
//
// Whenever a link may have to stay behind a procedure from outside the
// library, the module is pinned at once (module_pin.h): at the release it is
// too late, and the code must outlive FreeLibrary for as long as the chain
// may call it.
#pragma once

#include <windows.h>

#include "events/library_frames.h"

// What a procedure needs of its link for one message. It is read once, on
// entry: a command sent while the message is handled may switch the link
// off or take it out, and the message still goes where it went on entry.
struct LinkView {
    WNDPROC replaced;  // where the message is passed on; 0: the window has no link
    bool live;         // false: pass everything on and do nothing else
};
LinkView ReadLink(WNDPROC procedure, HWND window);

// Passes a message on as `link` says and answers the result. After the
// window's last message (WM_NCDESTROY) its link is forgotten.
LRESULT PassOn(WNDPROC procedure, const LinkView& link, HWND window, UINT message, WPARAM wParam,
               LPARAM lParam);

// A live link may find a subclass from outside put in front of it (the
// host binding the window's messages): from then on it may have to stay in
// the chain, and a FreeLibrary without the unload row could not take it out,
// so the module is pinned. Looking costs a GetWindowLongA per link, too much
// for every message: the library looks after every command it sends and at
// every switch of a window substitution, which is where component code that
// subclasses runs. A subclass put in front at another moment (by ordinary
// program code) is seen at the next command or switch; a FreeLibrary without
// the unload row before then cannot take the link behind it out.
void PinIfBehindOutside();

// The whole of a substitute procedure: inside a counted frame
// (library_frames.h), `WhileLive` handles the message while the link is
// live; otherwise the message is passed on unchanged. A template, so that
// the handling is compiled into each procedure: the main window's is on the
// path of every message the window gets.
typedef LRESULT (*LiveHandling)(const LinkView& link, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam);
template <LiveHandling WhileLive>
LRESULT RunSubstitute(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EnterLibraryFrame();
    const LinkView link = ReadLink(procedure, window);
    const LRESULT result = link.live ? WhileLive(link, window, message, wParam, lParam)
                                     : PassOn(procedure, link, window, message, wParam, lParam);
    LeaveLibraryFrame();
    return result;
}

// Puts `procedure` in front of `window`, or makes the passing link it still
// has in that window's chain live again (never a second one in front).
// Nothing is held without a window, or when the substitution fails. A
// switch turned on tells the library that a host holds it (library_frames.h).
void SwitchOn(WNDPROC procedure, HWND window);
// Switches the live link of `procedure` off, if there is one: taken out when
// the window runs it, otherwise left passing.
void SwitchOff(WNDPROC procedure);
// The window `procedure` is live on; 0 when it is live nowhere.
HWND LiveWindow(WNDPROC procedure);

// Takes every link out of every window that runs one of the library's
// procedures, giving it the first procedure outside the library; what stays
// behind a procedure from outside is left passing (and the module pinned,
// when `pinWhatStays`). Windows calls only: safe at the process detach.
void TakeBackEveryWindow(bool pinWhatStays);
