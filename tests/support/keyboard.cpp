/*
 * Sends key transitions and pumps the host after each; Alt stays down from PressAlt until
 * ReleaseAlt with the same `right`.
 */
#include "tests/support/keyboard.h"

void PressAlt(FllHost& host, bool right)
{
    SendKey(VK_MENU, kAltScanCode, false, right);
    host.PumpMessages(kKeyPumpMs);
}

void ReleaseAlt(FllHost& host, bool right)
{
    SendKey(VK_MENU, kAltScanCode, true, right);
    host.PumpMessages(kKeyPumpMs);
}

void TapKey(FllHost& host, WORD virtualKey, WORD scanCode)
{
    SendKey(virtualKey, scanCode, false);
    host.PumpMessages(kKeyPumpMs);
    SendKey(virtualKey, scanCode, true);
    host.PumpMessages(kKeyPumpMs);
}

bool MakeForeground(FllHost& host, HWND window)
{
    // Windows may refuse this request, so success is judged by polling GetForegroundWindow, not by
    // this call's result.
    SetForegroundWindow(window);
    return host.PumpUntil([window] { return GetForegroundWindow() == window; }, 2000);
}
