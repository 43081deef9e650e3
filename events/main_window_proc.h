// The substitute procedure of the host main window, shared with the unload
// entry.
#pragma once

#include <windows.h>

extern WNDPROC mainPrevProc;  // the main window's own procedure; 0: never substituted
extern LONG mainHookCount;    // activation count; 0: off, may go below zero

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the main window `procedure` back. A null procedure (the substitution
// never took place) leaves the window alone: it would kill the window.
void PutBackMainWindowProc(WNDPROC procedure);
