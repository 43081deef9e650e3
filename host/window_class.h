// The window classes of the stand-in and of the tests' own windows.
#pragma once

#include <windows.h>

// Registers a class of this program's with the arrow cursor and the window
// background. Registering a name again fails harmlessly, so callers need not
// remember whether they did.
inline void RegisterWindowClass(const char* name, WNDPROC procedure)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}
