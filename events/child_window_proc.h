// The child substitution: its procedure and its switches.
#pragma once

#include <windows.h>

#include "bridge/host_function.h"
#include "events/link_view.h"

// How a live child link handles a message: its frame painted inactive
// around the window's own painting, the focus and every key kept from it.
LRESULT PaintInactiveIgnoreFocusAndKeys(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Not counted: held while the procedure is live on a window; one
// switch-off undoes any number of switch-ons.
HOST_FUNCTION(_TROVANE_ACTIVATECHILDWINPROC);
HOST_FUNCTION(_TROVANE_DEACTIVATECHILDWINPROC);
