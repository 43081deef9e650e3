// Subclasses from outside the library, as components and the host's own
// message binding put them on a window: raw ones (SetWindowLongA, each with
// a procedure of its own, taken out the careful way or the classic way) and
// comctl32's (SetWindowSubclass, RemoveWindowSubclass). Each logs WM_USER
// and WM_MOVE as "message <name> ..." and passes every message on, once,
// unless its behaviour says otherwise.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Raw subclasses: at most kRawSubclasses put in front over a whole program,
// never reused, so that a message still in flight through one that was
// taken out finds what it saved. Answers the subclass's number.
constexpr int kRawSubclasses = 96;
enum class RawBehaviour {
    PassesAll,
    // Knows the system's messages and WM_USER and passes those on; answers
    // every other message itself with 0 (registered ones, a library's
    // private probe among them, and WM_USER+1 up to them).
    AnswersWhatItDoesNotKnow,
};
int PutRawSubclassInFront(HWND window, const std::string& name, RawBehaviour behaviour = RawBehaviour::PassesAll);
// Host code the subclass runs before it forwards kBoundMessage with its own
// number in lParam, as the host's event binding runs the bound method before
// the window procedure: the message is logged, then `code` runs, then the
// message goes on to what the subclass saved when `code` answers true. A
// code that answers false keeps it back (the test found that forwarding
// would call code that is gone) and the subclass answers 0.
constexpr UINT kBoundMessage = WM_USER;
constexpr WPARAM kBoundMark = 7;
void BindHostCode(int subclass, std::function<bool()> code);
// What the subclass forwards to.
WNDPROC SavedProcedure(int subclass);
// Only while the window runs it; false (and left in place) otherwise.
bool TakeRawSubclassOutCarefully(int subclass);
// Writes back what it saved, whatever the window runs now: whatever stood
// in front of it drops out of the window's chain.
void TakeRawSubclassOutClassically(int subclass);
bool RawSubclassInFront(int subclass);
// The subclass whose procedure `procedure` is; -1 for any other.
int RawSubclassOfProcedure(WNDPROC procedure);
// Every subclass made so far may be made again: only once no window that
// could still run one exists.
void ForgetRawSubclasses();

// comctl32 subclasses, told apart by their id on the window.
void PutComctlSubclass(HWND window, UINT_PTR id, const std::string& name);
void RemoveComctlSubclass(HWND window, UINT_PTR id);
