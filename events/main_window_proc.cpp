// While switched on, the host main window tells the menu component of its
// moves, resizes, activation, frame clicks and changes of system colours and
// settings, and hides the component's bands when the application loses
// activation. Every message still reaches the window's own procedure once,
// unchanged, and its answer is returned unchanged.
#include "events/main_window_proc.h"

#include "bridge/host_services.h"
#include "events/alt_key_hook.h"
#include "events/event_command.h"
#include "events/events.h"
#include "events/window_substitution.h"

WNDPROC mainPrevProc;
LONG mainHookCount;

namespace {

constexpr char kHideAllBands[] = "_Trovane_HideAllBands()";
constexpr char kHideAllBandsAtClick[] = "_Trovane_HideAllBands(1)";
constexpr char kMoveScreen[] = "_Trovane_MoveScreen()";
constexpr char kResizeScreen[] = "_Trovane_ResizeScreen()";
constexpr char kActivateScreen[] = "_Trovane_ActivateScreen()";
constexpr char kChangeSystemColor[] = "_Trovane_ChangeSystemColor()";

bool IsFrameClick(UINT message)
{
    return message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN ||
           message == WM_NCMBUTTONDOWN;
}

void BeforeForwarding(UINT message)
{
    if (message == WM_ACTIVATEAPP)
        altWindow = nullptr;  // an Alt press noted before belongs to another moment
    else if (IsFrameClick(message))
        SendEventCommand(kHideAllBandsAtClick);
}

void AfterForwarding(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_MOVE:
        SendEventCommand(kHideAllBands);
        SendEventCommand(kMoveScreen);
        break;
    case WM_SIZE:
        SendEventCommand(kHideAllBands);
        SendEventCommand(kResizeScreen);
        break;
    case WM_ACTIVATE:
        // The whole wParam: an activation while minimised carries a high word.
        if (wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE)
            SendEventCommand(kActivateScreen);
        break;
    case WM_SYSCOLORCHANGE:
        SendEventCommand(kHideAllBands);
        SendEventCommand(kChangeSystemColor);
        break;
    case WM_SETTINGCHANGE:
        SendEventCommand(kHideAllBands);
        if (wParam == SPI_SETNONCLIENTMETRICS)
            SendEventCommand(kChangeSystemColor);
        break;
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            SendEventCommand(kHideAllBands);
        break;
    default:
        if (IsFrameClick(message))
            SendEventCommand(kHideAllBandsAtClick);
        break;
    }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    BeforeForwarding(message);
    // mainPrevProc is never cleared, so a command above that switched the
    // substitution off still lets this message reach the window's procedure.
    const LRESULT result = CallWindowProcA(mainPrevProc, window, message, wParam, lParam);
    AfterForwarding(message, wParam);
    return result;
}

void PutBackMainWindowProc(WNDPROC procedure)
{
    // Nothing to give back means nothing to look up either.
    if (procedure != nullptr)
        RestoreProcedure(reinterpret_cast<HWND>(MainWindowHandle()), procedure);
}

HOST_FUNCTION(_TROVANE_ACTIVATEHOOK)
{
    if (mainHookCount == 0) {
        mainPrevProc =
            SubstituteProcedure(reinterpret_cast<HWND>(MainWindowHandle()), &MainWindowProc);
    }
    ++mainHookCount;
}

HOST_FUNCTION(_TROVANE_DEACTIVATEHOOK)
{
    if (mainHookCount == 1)
        PutBackMainWindowProc(mainPrevProc);
    --mainHookCount;
}
