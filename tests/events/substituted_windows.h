// The windows that the event tests substitute, and traffic to all of them:
// what each substitute would react to, and an Alt press typed for real.
#pragma once

#include <windows.h>

#include "host/fll_host.h"

// Never shown: substitutions and sent messages need no display, and hidden
// windows cost nothing to keep for the process. b1 is the inner window that
// the child switch picks for `frame`.
struct SubstitutedWindows {
    HWND kept;
    HWND frame;
    HWND b;
    HWND b1;
};
const SubstitutedWindows& TestWindows();

int32_t Handle(HWND window);

// Sends the host main window, `kept` and `b1` the messages their
// substitutes handle, presses Alt (with the main window in front) and, when
// `hostEvent`, fires host event 9.
void TalkToEveryWindow(FllHost& host, bool hostEvent = true);

// A subclass from outside the library, as the host's own message binding
// puts one in front of a window: it logs WM_USER and WM_MOVE as
// "message outside ..." and passes every message on, once. One at a time.
void PutOutsideSubclassInFront(HWND window);
// Taken out as careful code takes a subclass out: only while the window
// runs it; false (and left in place) otherwise.
bool TakeOutsideSubclassOut();
bool OutsideSubclassInPlace();
