// Plain windows owned by a test, never shown unless a test shows them (under
// Wine without a window manager, hiding a shown window costs seconds).
#pragma once

#include <windows.h>

#include <string>
#include "host/window_class.h"

class TestWindow {
public:
    TestWindow(int left, int top, int width, int height, DWORD style = WS_POPUP,
               DWORD exStyle = 0, HWND parent = nullptr)
    {
        static const char kClass[] = "TrovaneFunctionTestWindow";
        RegisterWindowClass(kClass, DefWindowProcA);
        hwnd_ = CreateWindowExA(exStyle, kClass, "test window", style, left, top, width, height,
                                parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~TestWindow()
    {
        if (hwnd_ != nullptr)
            DestroyWindow(hwnd_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    // The handle as host code passes it, in a number's intValue.
    int32_t AsInt() const { return static_cast<int32_t>(reinterpret_cast<intptr_t>(hwnd_)); }

private:
    HWND hwnd_ = nullptr;
};

// A handle that names no window: one that was destroyed a moment ago.
inline HWND DestroyedWindow()
{
    TestWindow gone(0, 0, 10, 10);
    return gone.hwnd();
}

inline std::string IntText(HWND hwnd)
{
    return std::to_string(static_cast<int32_t>(reinterpret_cast<intptr_t>(hwnd)));
}
