/*
 * Fills zeroed INPUT records for a key or mouse event and passes them to SendInput, which queues
 * them in the system's input stream.
 */
#include "host/real_input.h"

void SendKey(WORD virtualKey, WORD scanCode, bool release, bool extended)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

void SendClick(DWORD downFlag, DWORD upFlag)
{
    // With dx and dy zero and no move flag given, the pointer stays put.
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = downFlag;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = upFlag;
    SendInput(2, inputs, sizeof inputs[0]);
}
