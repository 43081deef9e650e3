/*
 * Runs one window procedure for all the test windows and writes the messages chosen by the test to
 * the current host's log, under each window's name. The name table, the message list and the paint
 * switch are shared by the whole process, so a change to the list or the switch takes effect at
 * once for windows that already exist.
 */
#include "tests/events/recording_window.h"

#include <algorithm>
#include <map>
#include "host/window_class.h"

namespace {

const char kRecordingClass[] = "TrovaneRecordingWindow";

std::map<HWND, std::string>& Names()
{
    static std::map<HWND, std::string> names;
    return names;
}

std::vector<UINT> recorded;
bool paintFramesActive = false;

void Log(const std::string& line)
{
    if (FllHost* host = FllHost::Current())
        host->Log().Append(line);
}

}  // namespace

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent while CreateWindowExA is still running arrive before the name is stored, so
    // they are logged under the handle in hex.
    const auto named = Names().find(window);
    const std::string name = named != Names().end() ? named->second : Hex(reinterpret_cast<uint32_t>(window));
    const bool logged = std::find(recorded.begin(), recorded.end(), message) != recorded.end();
    if (logged) {
        if (FllHost* host = FllHost::Current())
            host->Log().Message(name, message, wParam, lParam);
    }
    switch (message) {
    case WM_USER:
        return kRecordedAnswer;
    case WM_PAINT:
    case WM_NCPAINT:
        if (paintFramesActive) {
            // The caption is read before WM_NCACTIVATE redraws it as active; the other way round
            // the log would lose the state found on entry.
            Log("frame " + name + (DrawnActive(window) ? " active" : " inactive"));
            DefWindowProcA(window, WM_NCACTIVATE, TRUE, 0);
        }
        if (message == WM_PAINT) {
            // BeginPaint validates the update region; without it Windows would keep generating
            // WM_PAINT.
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
        } else {
            DefWindowProcA(window, message, wParam, lParam);
        }
        return kRecordedAnswer;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateRecordingWindow(const std::string& name, DWORD style, HWND parent, int x, int y,
                           int width, int height, DWORD exStyle)
{
    RegisterWindowClass(kRecordingClass, RecordingProc);
    HWND window = CreateWindowExA(exStyle, kRecordingClass, name.c_str(), style, x, y, width, height,
                                  parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    Names()[window] = name;
    return window;
}

void RecordMessages(const std::vector<UINT>& messages)
{
    recorded = messages;
}

void PaintFramesActive(bool paint)
{
    paintFramesActive = paint;
}

bool DrawnActive(HWND window)
{
    // Read from the caption itself, right of the title: the active caption
    // colours are blue, the inactive ones grey (also along a gradient).
    RECT rect = {};
    GetWindowRect(window, &rect);
    HDC dc = GetWindowDC(window);
    // Coordinates count from the window's own corner: a width of 300 gives x = 160.
    const COLORREF colour = GetPixel(dc, (rect.right - rect.left) / 2 + 10, GetSystemMetrics(SM_CYFRAME) + 3);
    ReleaseDC(window, dc);
    // Grey (128, 128, 128) fails, as 128 is not above 168; blue (0, 0, 128) passes, as 128 is
    // above 40.
    return colour != CLR_INVALID && GetBValue(colour) > GetRValue(colour) + 40;
}

bool CaptionReadable(HWND window)
{
    HDC dc = GetWindowDC(window);
    const COLORREF colour = GetPixel(dc, 2, 2);
    ReleaseDC(window, dc);
    return colour != CLR_INVALID;
}

bool RunsOwnProcedure(HWND window)
{
    return GetWindowLongA(window, GWL_WNDPROC) == reinterpret_cast<LONG>(&RecordingProc);
}
