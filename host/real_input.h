// Real keyboard input through SendInput, as a user types it: shared by the
// tests and by fllhost's PRESS ALT.
#pragma once

#include <windows.h>

// Key press or release of a virtual key with its scan code.
void SendKey(WORD virtualKey, WORD scanCode, bool release, bool extended = false);
