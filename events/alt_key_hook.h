// The Alt-key watch and its switches.
#pragma once

#include <windows.h>

#include "bridge/host_function.h"

// The foreground window at an Alt press; 0: none pending. The main-window
// procedure forgets a pending press whenever the application is
// (de)activated.
extern HWND altWindow;

// Counted: the first activation at count 0 installs the hook, the
// deactivation that finds exactly 1 removes it; the count may go below zero.
// An activation at count 0 that installs nothing (refused while an unload row
// runs, or SetWindowsHookExA failed) leaves the count at 0.
HOST_FUNCTION(_TROVANE_ALTACTIVATE);
HOST_FUNCTION(_TROVANE_ALTDEACTIVATE);

// Removes the hook whatever the count above 0 was, and leaves the count at 0;
// a count at 0 or below is left alone. Windows calls only.
void RemoveAltHook();
