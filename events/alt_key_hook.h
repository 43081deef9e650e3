// State of the Alt-key watch shared with the main-window procedure, which
// forgets a pending Alt press whenever the application is (de)activated.
#pragma once

#include <windows.h>

extern HWND altWindow;      // foreground window at an Alt press; 0: none pending
extern HHOOK altHook;       // the keyboard hook as installed; kept after removal
extern LONG altHookCount;   // activation count; 0: off, may go below zero

// Removes the hook whatever the count above 0 was, and leaves the count at 0;
// a count at 0 or below is left alone. Windows calls only.
void RemoveAltHook();
