// Test windows whose own procedure records, in the current host's log, the
// messages it receives: "message <name> <MSG> <wParam> <lParam>". Once the
// library puts a substitute in front of such a window, the log shows exactly
// what the substitute passed on to the window's own procedure.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/fll_host.h"

// The window's own procedure; it answers kRecordedAnswer to WM_USER,
// WM_PAINT and WM_NCPAINT, and what DefWindowProcA answers to the rest.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
constexpr LRESULT kRecordedAnswer = 0x600D;

HWND CreateRecordingWindow(const std::string& name, DWORD style, HWND parent, int x, int y,
                           int width, int height, DWORD exStyle = 0);

// The messages every recording window logs from now on (all others pass
// silently); set at the start of each test.
void RecordMessages(const std::vector<UINT>& messages);
// When set, a recording window paints its frame active while it handles
// WM_PAINT and WM_NCPAINT, and logs "frame <name> active|inactive" as it
// found the frame on entry.
void PaintFramesActive(bool paint);

// True when the window's caption is drawn in the active colours. Read from
// the pixels: Wine's GetWindowInfo reports WS_ACTIVECAPTION for the active
// window only, whatever its frame shows. Under Wine without a window manager
// the frame of a decorated top-level window is left to the (absent) manager
// and cannot be read back (see CaptionReadable); child windows and tool
// windows (WS_EX_TOOLWINDOW) have their frames drawn by Wine itself.
bool DrawnActive(HWND window);
bool CaptionReadable(HWND window);
// True when the window runs its recording procedure (nothing in front).
bool RunsOwnProcedure(HWND window);
