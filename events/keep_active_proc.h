// The keep-active substitution: its procedure and its switches.
#pragma once

#include <windows.h>

#include "bridge/host_function.h"
#include "events/link_view.h"

// How a live keep-active link handles a message.
LRESULT KeepActive(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Not counted: held while the procedure is live on a window; one
// switch-off undoes any number of switch-ons.
HOST_FUNCTION(_TROVANE_ACTIVATEWINPROC);
HOST_FUNCTION(_TROVANE_DEACTIVATEWINPROC);
