// The substitute procedure of the host main window, shared with the unload
// entry.
#pragma once

#include <windows.h>

extern LONG mainHookCount;  // activation count; 0: off, may go below zero

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
