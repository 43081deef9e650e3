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
#include "events/procedure_chain.h"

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

// The link is read once, on entry: a command below that switches the
// substitution off still lets this message reach the procedure it reached on
// entry, and the message's remaining commands are still sent.
LRESULT NotifyAroundForwarding(const LinkView& link, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam)
{
    BeforeForwarding(message);
    const LRESULT result = PassOn(&MainWindowProc, link, window, message, wParam, lParam);
    AfterForwarding(message, wParam);
    return result;
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunSubstitute<&NotifyAroundForwarding>(&MainWindowProc, window, message, wParam, lParam);
}

HOST_FUNCTION(_TROVANE_ACTIVATEHOOK)
{
    if (mainHookCount == 0)
        SwitchOn(&MainWindowProc, reinterpret_cast<HWND>(MainWindowHandle()));
    ++mainHookCount;
}

HOST_FUNCTION(_TROVANE_DEACTIVATEHOOK)
{
    // The window substituted is remembered: it is the one given back, even
    // when the host names another main window by now.
    if (mainHookCount == 1)
        SwitchOff(&MainWindowProc);
    --mainHookCount;
}
