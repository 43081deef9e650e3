// Real keyboard input through SendInput, as a user types it.
#pragma once

#include <windows.h>

#include "host/fll_host.h"
#include "host/real_input.h"

// Left Alt (or right, extended) pressed or released; then the host pumps so
// the hook sees it.
void PressAlt(FllHost& host, bool right = false);
void ReleaseAlt(FllHost& host, bool right = false);
// Another key ('F') pressed and released.
void TapKey(FllHost& host, WORD virtualKey, WORD scanCode);

// Brings `window` to the foreground and waits (boundedly) until it is, and
// until the window system has told the thread all it had to about it, so
// that typing starts from a settled key state.
bool MakeForeground(FllHost& host, HWND window);

constexpr WORD kAltScanCode = 0x38;
constexpr WORD kFScanCode = 0x21;
// How long to pump after each key for the hook to see it.
constexpr DWORD kKeyPumpMs = 60;
