// Real keyboard and mouse input through SendInput, as a user types and
// clicks: shared by the tests and by fllhost's stand-in statements.
#pragma once

#include <windows.h>

// Key press or release of a virtual key with its scan code.
void SendKey(WORD virtualKey, WORD scanCode, bool release, bool extended = false);

// A press and release of a mouse button (MOUSEEVENTF_LEFTDOWN and the like,
// with the matching UP flag) where the pointer is, in one SendInput, so that
// no modal loop a press may start waits for a release still to be sent.
void SendClick(DWORD downFlag, DWORD upFlag);
