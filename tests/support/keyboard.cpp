#include "tests/support/keyboard.h"

void SendKey(WORD virtualKey, WORD scanCode, bool release, bool extended)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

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
    SetForegroundWindow(window);
    return host.PumpUntil([window] { return GetForegroundWindow() == window; }, 2000);
}
