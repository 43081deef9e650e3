// The two focus-keeping substitutions, shared with the unload entry. Each is
// held exactly while its saved procedure is not 0; the window variables mean
// something only then.
#pragma once

#include <windows.h>

extern HWND keepActiveWindow;     // the window kept drawn active
extern WNDPROC keepActivePrevProc;  // its own procedure; 0: nothing held
extern HWND childWindow;          // the inner window kept drawn inactive
extern WNDPROC childPrevProc;     // its own procedure; 0: nothing held

LRESULT CALLBACK KeepActiveProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Give the held window `procedure` and hold nothing any more. A null
// procedure is never given: the window keeps what it has.
void PutBackKeepActiveProc(WNDPROC procedure);
void PutBackChildWindowProc(WNDPROC procedure);
