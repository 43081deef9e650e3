// The substitute procedure of the host main window and its switches.
#pragma once

#include <windows.h>

#include "bridge/host_function.h"
#include "events/link_view.h"

// How a live main-window link handles a message: every message is passed on
// once, and nine of them send commands before or after.
LRESULT NotifyAroundForwarding(const LinkView& link, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam);

// Counted: the first activation at count 0 substitutes, the deactivation
// that finds exactly 1 takes the procedure out; the count may go below zero.
// An activation at count 0 that substitutes nothing leaves the count at 0.
HOST_FUNCTION(_TROVANE_ACTIVATEHOOK);
HOST_FUNCTION(_TROVANE_DEACTIVATEHOOK);

// The unload row: a count above zero becomes 0 (the window itself is taken
// back with every other).
void ForgetMainWindowCount();
