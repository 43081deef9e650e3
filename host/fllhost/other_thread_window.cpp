/*
 * Runs a window on a thread that has its own message loop and hands its handle back to the caller.
 * The caller allocates a Start, the new thread fills in its handle, and the caller pumps messages
 * until the handle appears or two seconds pass. Both sides touch that field through interlocked
 * calls.
 */
#include "host/fllhost/other_thread_window.h"

#include "host/window_class.h"

namespace {

// What the thread is given: kept as long as the process, since the thread
// may still write the window into it after a wait that gave up.
struct Start {
    OtherThreadWindow window;
    HWND created;
};

DWORD WINAPI OtherThread(LPVOID parameter)
{
    Start* start = static_cast<Start*>(parameter);
    const OtherThreadWindow& wanted = start->window;
    RegisterWindowClass(wanted.className, wanted.procedure);
    HWND window = CreateWindowExA(wanted.exStyle, wanted.className, wanted.title, wanted.style,
                                  wanted.place.left, wanted.place.top,
                                  wanted.place.right - wanted.place.left,
                                  wanted.place.bottom - wanted.place.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Published after ShowWindow, so a caller that sees the handle finds the window already shown.
    InterlockedExchangePointer(reinterpret_cast<PVOID*>(&start->created), window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

HWND CreatedBy(Start* start)
{
    // Exchanging null for null changes nothing; it is an atomic read.
    return static_cast<HWND>(
        InterlockedCompareExchangePointer(reinterpret_cast<PVOID*>(&start->created), nullptr, nullptr));
}

}  // namespace

HWND StartOtherThreadWindow(FllHost& host, const OtherThreadWindow& window)
{
    Start* start = new Start{window, nullptr};
    HANDLE thread = CreateThread(nullptr, 0, OtherThread, start, 0, nullptr);
    // Without a thread nobody else holds the Start, so it can be freed here.
    if (thread == nullptr) {
        delete start;
        return nullptr;
    }
    CloseHandle(thread);
    host.PumpUntil([start] { return CreatedBy(start) != nullptr; }, 2000);
    return CreatedBy(start);
}
