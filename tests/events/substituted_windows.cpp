/*
 * Builds one set of windows that lasts for the process, sends them and the host's main window a
 * fixed run of messages, and can put a logging procedure in front of one window. That procedure's
 * state is file-wide, so it must be taken out before it is put in front again.
 */
#include "tests/events/substituted_windows.h"

#include "tests/events/recording_window.h"
#include "tests/support/keyboard.h"

namespace {

WNDPROC outsideSaved;
HWND outsideWindow;

// Logs before forwarding, so the "outside" line precedes whatever the inner procedures log.
LRESULT CALLBACK OutsideSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER || message == WM_MOVE) {
        if (FllHost* host = FllHost::Current())
            host->Log().Message("outside", message, wParam, lParam);
    }
    return CallWindowProcA(outsideSaved, window, message, wParam, lParam);
}

}  // namespace

const SubstitutedWindows& TestWindows()
{
    // Built on the first call; each parent must exist before its child: frame, then b, then b1.
    static const SubstitutedWindows windows = [] {
        SubstitutedWindows made;
        made.kept = CreateRecordingWindow("kept", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 200, 100);
        made.frame = CreateRecordingWindow("frame", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 300, 300);
        made.b = CreateRecordingWindow("b", WS_CHILD | WS_VISIBLE, made.frame, 0, 0, 200, 200);
        made.b1 = CreateRecordingWindow("b1", WS_CHILD | WS_VISIBLE, made.b, 0, 0, 100, 100);
        return made;
    }();
    return windows;
}

int32_t Handle(HWND window)
{
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(window));
}

void TalkToEveryWindow(FllHost& host, bool hostEvent)
{
    const SubstitutedWindows& w = TestWindows();
    const HWND main = host.MainWindow();
    // SendMessageA returns only after the window's procedure has answered, which keeps the log in
    // this order.
    SendMessageA(main, WM_MOVE, 0, 0);
    SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
    SendMessageA(main, WM_ACTIVATEAPP, 0, 0);
    SendMessageA(main, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    SendMessageA(w.kept, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageA(w.kept, WM_KILLFOCUS, 0, 0);
    SendMessageA(w.kept, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(w.b1, WM_SETFOCUS, 0, 0);
    SendMessageA(w.b1, WM_KEYDOWN, 'F', 0x210001);
    SendMessageA(w.b1, WM_PAINT, 0, 0);
    PressAlt(host);
    ReleaseAlt(host);
    if (hostEvent)
        host.FireEvent(9);
}

void PutOutsideSubclassInFront(HWND window)
{
    outsideWindow = window;
    outsideSaved = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&OutsideSubclass)));
}

bool TakeOutsideSubclassOut()
{
    // If another procedure now stands in front, restoring the saved one would cut it out of the
    // chain.
    if (GetWindowLongA(outsideWindow, GWL_WNDPROC) != reinterpret_cast<LONG>(&OutsideSubclass))
        return false;
    SetWindowLongA(outsideWindow, GWL_WNDPROC, reinterpret_cast<LONG>(outsideSaved));
    // Null marks the subclass as gone; after a refused removal the handle stays set.
    outsideWindow = nullptr;
    return true;
}

bool OutsideSubclassInPlace()
{
    return outsideWindow != nullptr;
}
