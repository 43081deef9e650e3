// Subclasses from outside the library, as components and the host's own
// message binding put them on a window: raw ones (SetWindowLongA, each with
// a procedure of its own, taken out the careful way or the classic way) and
// comctl32's (SetWindowSubclass, RemoveWindowSubclass). Each logs WM_USER
// and WM_MOVE as "message <name> ..." and passes every message on, once.
#pragma once

#include <windows.h>

#include <string>

// Raw subclasses: at most kRawSubclasses put in front over a whole program,
// never reused, so that a message still in flight through one that was
// taken out finds what it saved. Answers the subclass's number.
constexpr int kRawSubclasses = 96;
int PutRawSubclassInFront(HWND window, const std::string& name);
// Only while the window runs it; false (and left in place) otherwise.
bool TakeRawSubclassOutCarefully(int subclass);
// Writes back what it saved, whatever the window runs now: whatever stood
// in front of it drops out of the window's chain.
void TakeRawSubclassOutClassically(int subclass);
bool RawSubclassInFront(int subclass);

// comctl32 subclasses, told apart by their id on the window.
void PutComctlSubclass(HWND window, UINT_PTR id, const std::string& name);
void RemoveComctlSubclass(HWND window, UINT_PTR id);
