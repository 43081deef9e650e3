// A chosen window stays drawn active and never hears of its deactivation,
// of the loss of the keyboard focus or of its moves, until switched off.
#include "events/keep_active_proc.h"

#include "events/focus_keeping.h"
#include "events/substitution.h"

// Both tests take the whole wParam: a deactivation that carries the
// minimised state in its high word is passed on.
LRESULT KeepActive(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE)
            return 0;
        break;
    case WM_KILLFOCUS:
    case WM_WINDOWPOSCHANGED:  // so the default handling sends no WM_MOVE or WM_SIZE either
        return 0;
    case WM_NCACTIVATE:
        if (wParam == 0)
            wParam = 1;
        break;
    default:
        break;
    }
    return PassOn(link, window, message, wParam, lParam);
}

namespace {

HWND TheGivenWindow(HWND given)
{
    return given;
}

}  // namespace

HOST_FUNCTION(_TROVANE_ACTIVATEWINPROC)
{
    SwitchOnFocusKeeping(LinkKind::KeepActive, params, &TheGivenWindow, FrameDrawn::Active);
}

HOST_FUNCTION(_TROVANE_DEACTIVATEWINPROC)
{
    SwitchOff(LinkKind::KeepActive);
}
