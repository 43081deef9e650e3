// A top-level window of a thread of its own, which handles its messages as
// long as the process lives: bringing it to the foreground moves activation
// to another thread, which Windows tells the stand-in's windows exactly as
// it tells activation that moves to another program (WM_NCACTIVATE,
// WM_ACTIVATE, WM_ACTIVATEAPP with the other thread's id). It is never
// destroyed: under Wine without a window manager, hiding or destroying a
// shown window waits for a withdrawal that never comes.
#pragma once

#include <windows.h>

#include "host/fll_host.h"

struct OtherThreadWindow {
    const char* className;
    WNDPROC procedure;
    const char* title;
    DWORD exStyle;
    DWORD style;
    RECT place;  // left, top, right, bottom on the screen
};

// Starts the thread, which creates the window and shows it without
// activating it, and pumps this thread's messages until it is there (two
// seconds at most); null when it could not be made.
HWND StartOtherThreadWindow(FllHost& host, const OtherThreadWindow& window);
