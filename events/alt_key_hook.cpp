// Alt pressed and released on its own asks the menu component to open its
// menu: "_Trovane_ActiMenu(1)".
#include "events/alt_key_hook.h"

#include "events/command_texts.h"
#include "events/event_command.h"
#include "events/release_state.h"

HWND altWindow;

namespace {

HHOOK altHook;      // the keyboard hook as installed; kept after removal
LONG altHookCount;  // activation count; 0: off, may go below zero

// Key data of a first press and of the release, left and right Alt. A held
// Alt repeats with the previous-state bit set and so matches none of them.
constexpr DWORD kLeftAltDown = 0x20380001;
constexpr DWORD kRightAltDown = 0x21380001;
constexpr DWORD kLeftAltUp = 0xC0380001;
constexpr DWORD kRightAltUp = 0xC1380001;

LRESULT WatchAlt(int code, WPARAM virtualKey, LPARAM keyData)
{
    const DWORD data = static_cast<DWORD>(keyData);
    if (virtualKey == VK_MENU) {
        if (data == kLeftAltDown || data == kRightAltDown) {
            altWindow = GetForegroundWindow();
            return CallNextHookEx(altHook, code, virtualKey, keyData);
        }
        if (data == kLeftAltUp || data == kRightAltUp) {
            // The chain sees the release before the component's menu opens.
            const LRESULT result = CallNextHookEx(altHook, code, virtualKey, keyData);
            // No press noted (0) never matches, even when there is no
            // foreground window either.
            if (altWindow != nullptr && GetForegroundWindow() == altWindow)
                SendEventCommand(kActiMenu);
            altWindow = nullptr;
            return result;
        }
    }
    altWindow = nullptr;
    return CallNextHookEx(altHook, code, virtualKey, keyData);
}

LRESULT CALLBACK AltKeyHookProc(int code, WPARAM virtualKey, LPARAM keyData)
{
    EnterLibraryFrame();
    const LRESULT result = WatchAlt(code, virtualKey, keyData);
    LeaveLibraryFrame();
    return result;
}

}  // namespace

HOST_FUNCTION(_TROVANE_ALTACTIVATE)
{
    // The hook watches the host's user-interface thread only (the thread
    // that switches it on), never the whole desktop: a system-wide hook
    // would react to other programs' keystrokes.
    if (altHookCount == 0) {
        const SwitchTicket ticket = BeginSwitch();
        if (!MayConnect(ticket))
            return;
        altHook = SetWindowsHookExA(WH_KEYBOARD, AltKeyHookProc, nullptr, GetCurrentThreadId());
        // Nothing installed: not counted on either, so the next switch-on
        // tries again, and no deactivation removes a hook that is not there.
        if (altHook == nullptr)
            return;
        NoteConnected();
    }
    ++altHookCount;
}

HOST_FUNCTION(_TROVANE_ALTDEACTIVATE)
{
    if (altHookCount == 1)
        UnhookWindowsHookEx(altHook);
    --altHookCount;
}

void RemoveAltHook()
{
    if (altHookCount > 0) {
        UnhookWindowsHookEx(altHook);
        altHookCount = 0;
    }
}
