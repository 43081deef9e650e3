// A chosen window stays drawn active and never hears of its deactivation,
// of the loss of the keyboard focus or of its moves, until switched off.
#include "bridge/handle_table.h"
#include "events/events.h"
#include "events/focus_keeping.h"
#include "events/window_substitution.h"

HWND keepActiveWindow;
WNDPROC keepActivePrevProc;

LRESULT CALLBACK KeepActiveProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both tests take the whole wParam: a deactivation that carries the
    // minimised state in its high word is passed on.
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
    return CallWindowProcA(keepActivePrevProc, window, message, wParam, lParam);
}

void PutBackKeepActiveProc(WNDPROC procedure)
{
    TakeBackSubstitution(keepActiveWindow, keepActivePrevProc, procedure);
}

HOST_FUNCTION(_TROVANE_ACTIVATEWINPROC)
{
    if (keepActivePrevProc != nullptr)
        return;
    HostValue& window = Param(params, 1);
    HandleLock(window.handle);
    keepActiveWindow = reinterpret_cast<HWND>(window.intValue);
    HandleUnlock(window.handle);
    // Drawn active at once, behind the back of the window's own procedure.
    DefWindowProcA(keepActiveWindow, WM_NCACTIVATE, TRUE, 0);
    keepActivePrevProc = SubstituteProcedure(keepActiveWindow, &KeepActiveProc);
}

HOST_FUNCTION(_TROVANE_DEACTIVATEWINPROC)
{
    PutBackKeepActiveProc(keepActivePrevProc);
}
