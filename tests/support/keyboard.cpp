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

namespace {

// Under Wine, whenever the pointer comes into one of the thread's windows
// (such as a window shown under it), the X server sends which keys are down
// on its keyboard, and Wine's X11 driver brings Windows' key state into line
// with it: Wine 10 sends a release for every key down in Windows' state but
// up on the X keyboard, Wine 8 marks it up. Keys typed with SendInput never
// reach the X server, so such a notice handled while a test holds a key adds
// releases, or drops key-down bits, that the test never typed; on a loaded
// machine the notice for a window shown before typing can arrive that late.
// Asking the X server where the pointer is, is a round trip on the thread's
// own connection (Wine asks it in GetCursorPos when its own record of the
// pointer is older than 100 ms): once it is answered, every event the server
// sent before is queued for the thread, and pumping handles it. On Windows
// this is only a wait.
void TakeWindowSystemNotices(FllHost& host)
{
    host.PumpMessages(120);
    POINT pointer;
    GetCursorPos(&pointer);
    host.PumpMessages(20);
}

}  // namespace

bool MakeForeground(FllHost& host, HWND window)
{
    SetForegroundWindow(window);
    if (!host.PumpUntil([window] { return GetForegroundWindow() == window; }, 2000))
        return false;
    TakeWindowSystemNotices(host);
    return GetForegroundWindow() == window;
}
