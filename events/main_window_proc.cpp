// While switched on, the host main window tells the menu component of its
// moves, resizes, activation, frame clicks and changes of system colours and
// settings, and hides the component's bands when the application loses
// activation. Every message still reaches the window's own procedure once,
// unchanged, and its answer is returned unchanged.
#include "events/main_window_proc.h"

#include "bridge/host_services.h"
#include "events/alt_key_hook.h"
#include "events/command_texts.h"
#include "events/event_command.h"
#include "events/substitution.h"

namespace {

LONG mainHookCount;  // activation count; 0: off, may go below zero

// When a command of a row is sent, by the message's whole 32-bit wParam (an
// activation while minimised carries the state in its high word).
enum class When : uint8_t {
    Always,
    Activated,         // WA_ACTIVE or WA_CLICKACTIVE
    NonClientMetrics,  // SPI_SETNONCLIENTMETRICS
    AppDeactivated,    // 0
};

struct Command {
    const char* text;  // 0: none
    When when;
};

struct Notification {
    UINT message;
    bool forgetsAltPress;  // an Alt press noted before belongs to another moment
    const char* before;    // sent before the message is forwarded; 0: none
    Command after[2];      // sent after it was forwarded, in this order
};

// Every other message is forwarded and sends nothing.
constexpr Notification kNotifications[] = {
    // message           Alt    before forwarding     after forwarding, in this order
    {WM_MOVE,            false, nullptr,              {{kHideAllBands, When::Always}, {kMoveScreen, When::Always}}},
    {WM_SIZE,            false, nullptr,              {{kHideAllBands, When::Always}, {kResizeScreen, When::Always}}},
    {WM_ACTIVATE,        false, nullptr,              {{kActivateScreen, When::Activated}, {}}},
    {WM_SYSCOLORCHANGE,  false, nullptr,              {{kHideAllBands, When::Always}, {kChangeSystemColor, When::Always}}},
    {WM_SETTINGCHANGE,   false, nullptr,              {{kHideAllBands, When::Always}, {kChangeSystemColor, When::NonClientMetrics}}},
    {WM_ACTIVATEAPP,     true,  nullptr,              {{kHideAllBands, When::AppDeactivated}, {}}},
    {WM_NCLBUTTONDOWN,   false, kHideAllBandsAtClick, {{kHideAllBandsAtClick, When::Always}, {}}},
    {WM_NCRBUTTONDOWN,   false, kHideAllBandsAtClick, {{kHideAllBandsAtClick, When::Always}, {}}},
    {WM_NCMBUTTONDOWN,   false, kHideAllBandsAtClick, {{kHideAllBandsAtClick, When::Always}, {}}},
};

const Notification* NotificationOf(UINT message)
{
    for (const Notification& row : kNotifications) {
        if (row.message == message)
            return &row;
    }
    return nullptr;
}

bool Holds(When when, WPARAM wParam)
{
    switch (when) {
    case When::Activated:
        return wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE;
    case When::NonClientMetrics:
        return wParam == SPI_SETNONCLIENTMETRICS;
    case When::AppDeactivated:
        return wParam == 0;
    case When::Always:
        break;
    }
    return true;
}

}  // namespace

// The link is read once, on entry: a command below that switches the
// substitution off still lets this message reach the procedure it reached on
// entry, and the message's remaining commands are still sent.
LRESULT NotifyAroundForwarding(const LinkView& link, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam)
{
    const Notification* row = NotificationOf(message);
    if (row == nullptr)
        return PassOn(link, window, message, wParam, lParam);
    if (row->forgetsAltPress)
        altWindow = nullptr;
    if (row->before != nullptr)
        SendEventCommand(row->before);
    const LRESULT result = PassOn(link, window, message, wParam, lParam);
    for (const Command& command : row->after) {
        if (command.text != nullptr && Holds(command.when, wParam))
            SendEventCommand(command.text);
    }
    return result;
}

HOST_FUNCTION(_TROVANE_ACTIVATEHOOK)
{
    if (mainHookCount == 0) {
        const SwitchTicket ticket = BeginSwitch();
        if (!MayConnect(ticket))
            return;
        const HWND window = reinterpret_cast<HWND>(MainWindowHandle());
        // Host code that ran inside the lookup's services may have switched
        // on already: this activation is counted on that link.
        // Nothing substituted (released while the host looked the window up,
        // no window of this thread, a full table): not counted on either, so
        // the next switch-on tries again.
        if (mainHookCount == 0 && !SwitchOn(LinkKind::MainWindow, window, ticket))
            return;
    }
    ++mainHookCount;
}

HOST_FUNCTION(_TROVANE_DEACTIVATEHOOK)
{
    // The window substituted is remembered: it is the one given back, even
    // when the host names another main window by now.
    if (mainHookCount == 1)
        SwitchOff(LinkKind::MainWindow);
    --mainHookCount;
}

void ForgetMainWindowCount()
{
    if (mainHookCount > 0)
        mainHookCount = 0;
}
