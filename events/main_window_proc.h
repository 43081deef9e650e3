// The substitute procedure of the host main window and its switches.
#pragma once

#include <windows.h>

#include "bridge/host_function.h"

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Counted: the first activation at count 0 substitutes, the deactivation
// that finds exactly 1 takes the procedure out; the count may go below zero.
HOST_FUNCTION(_TROVANE_ACTIVATEHOOK);
HOST_FUNCTION(_TROVANE_DEACTIVATEHOOK);

// The unload row: a count above zero becomes 0 (the window itself is taken
// back with every other).
void ForgetMainWindowCount();
