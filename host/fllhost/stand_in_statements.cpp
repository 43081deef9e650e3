#include "host/fllhost/stand_in.h"

#include <cmath>
#include <cstddef>

#include "host/fllhost/other_thread_window.h"
#include "host/fllhost/script_error.h"
#include "host/real_input.h"

namespace {

constexpr WORD kAltScanCode = 0x38;
constexpr WORD kFScanCode = 0x21;
// Presses of a key held down past the keyboard's delay: the first press
// and this many repeats.
constexpr int kAltRepeats = 3;
// Messages that follow real input arrive through the queue a little later;
// a pump ends once the queue has been quiet this long.
constexpr DWORD kQuietMs = 40;

enum Form {
    kPressAltF,  // before PRESS ALT, whose words begin its own
    kPressAlt,
    kPressRightAlt,
    kMoveMain,
    kResizeMain,
    kClickMainFrame,
    kActivateMain,
    kDeactivateMain,
    kFireEvent,
    kFillHandleTable,
    kEmptyHandleTable,
    kHoldAlt,
    kRightClickMainFrame,
    kMiddleClickMainFrame,
    kMinimizeMain,
    kRestoreMain,
    kClickOtherApplication,
    kChangeSystemColours,
    kChangeSystemSetting,
    kChangeNonclientMetrics,
};

int Whole(double value)
{
    if (!(std::fabs(value) < 2147483648.0))
        return 0;
    return static_cast<int>(value);
}

// "Another application": a window of a thread of its own, so that
// activating it deactivates the stand-in's application. Made once.
HWND otherApplication;

}  // namespace

const std::vector<StandInForm>& StandInForms()
{
    // Indexed by Form.
    static const std::vector<StandInForm> forms = {
        {{"PRESS", "ALT", "F"}, 0, "Alt+F for real: Alt down, F down and up, Alt up (SendInput)"},
        {{"PRESS", "ALT"}, 0, "left Alt pressed and released for real (SendInput)"},
        {{"PRESS", "RIGHT", "ALT"}, 0, "right Alt pressed and released for real"},
        {{"MOVE", "MAIN", "TO"}, 2, "moves the main window to x, y (SetWindowPos)"},
        {{"RESIZE", "MAIN", "TO"}, 2, "resizes the main window to width, height"},
        {{"CLICK", "MAIN", "FRAME"}, 0, "a left click on the main window's frame (WM_NCLBUTTONDOWN)"},
        {{"ACTIVATE", "MAIN"}, 0, "brings the main window to the foreground"},
        {{"DEACTIVATE", "MAIN"}, 0, "brings another application's window to the foreground"},
        {{"FIRE", "EVENT"}, 1, "hands a host event code to the installed event handlers"},
        {{"FILL", "HANDLE", "TABLE"}, 0, "takes every free handle, as a host out of memory"},
        {{"EMPTY", "HANDLE", "TABLE"}, 0, "gives back the handles FILL HANDLE TABLE took"},
        {{"HOLD", "ALT"}, 0, "left Alt held down until it repeats, then released (SendInput)"},
        {{"RIGHT", "CLICK", "MAIN", "FRAME"}, 0, "a real right click on the main window's left border"},
        {{"MIDDLE", "CLICK", "MAIN", "FRAME"}, 0, "a real middle click on the main window's left border"},
        {{"MINIMIZE", "MAIN"}, 0, "minimizes the main window (ShowWindow SW_MINIMIZE)"},
        {{"RESTORE", "MAIN"}, 0, "restores it (ShowWindow SW_RESTORE)"},
        {{"CLICK", "OTHER", "APPLICATION"}, 0, "a real left click on another application's window"},
        {{"CHANGE", "SYSTEM", "COLOURS"}, 0, "sets a system colour to its own value (SetSysColors)"},
        {{"CHANGE", "SYSTEM", "SETTING"}, 0, "sets the beep setting to its own value, SPIF_SENDCHANGE"},
        {{"CHANGE", "NONCLIENT", "METRICS"}, 0, "SPI_SETNONCLIENTMETRICS with their own values, SPIF_SENDCHANGE"},
    };
    return forms;
}

StandIn::~StandIn()
{
    EmptyHandleTable();
}

void StandIn::Run(int form, const std::vector<double>& arguments)
{
    switch (form) {
    case kPressAltF:
        PressAltF();
        break;
    case kHoldAlt:
        HoldAlt();
        break;
    case kRightClickMainFrame:
        ClickMainFrameWith(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        break;
    case kMiddleClickMainFrame:
        ClickMainFrameWith(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
        break;
    case kMinimizeMain:
        MinimizeMain();
        break;
    case kRestoreMain:
        RestoreMain();
        break;
    case kClickOtherApplication:
        ClickOtherApplication();
        break;
    case kChangeSystemColours:
        ChangeSystemColours();
        break;
    case kChangeSystemSetting:
        ChangeSystemSetting();
        break;
    case kChangeNonclientMetrics:
        ChangeNonclientMetrics();
        break;
    case kPressAlt:
    case kPressRightAlt:
        PressAlt(form == kPressRightAlt);
        break;
    case kMoveMain:
        MoveMain(Whole(arguments.at(0)), Whole(arguments.at(1)));
        break;
    case kResizeMain:
        ResizeMain(Whole(arguments.at(0)), Whole(arguments.at(1)));
        break;
    case kClickMainFrame:
        ClickMainFrame();
        break;
    case kActivateMain:
        ActivateMain();
        break;
    case kDeactivateMain:
        DeactivateMain();
        break;
    case kFireEvent:
        FireEvent(arguments.at(0));
        break;
    case kFillHandleTable:
        FillHandleTable();
        break;
    case kEmptyHandleTable:
        EmptyHandleTable();
        break;
    default:
        break;
    }
}

void StandIn::Pump(DWORD limitMs)
{
    if (onPump_)
        onPump_();
    const DWORD start = GetTickCount();
    DWORD lastMessage = start;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            lastMessage = GetTickCount();
        }
        const DWORD now = GetTickCount();
        if (now - lastMessage >= kQuietMs || now - start >= limitMs)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void StandIn::WaitForMainInForeground()
{
    HWND main = host_.MainWindow();
    if (main == nullptr)
        return;
    host_.PumpUntil([main] { return GetForegroundWindow() == main; }, 1000);
}

void StandIn::PumpUntilForeground(HWND window)
{
    host_.PumpUntil([window] { return GetForegroundWindow() == window; }, 1000);
    Pump();
}

void StandIn::PressAlt(bool right)
{
    // Typed into whichever window has the keyboard, as a user would.
    SendKey(VK_MENU, kAltScanCode, false, right);
    Pump();
    SendKey(VK_MENU, kAltScanCode, true, right);
    Pump();
}

void StandIn::PressAltF()
{
    SendKey(VK_MENU, kAltScanCode, false);
    Pump();
    SendKey('F', kFScanCode, false);
    Pump();
    SendKey('F', kFScanCode, true);
    Pump();
    SendKey(VK_MENU, kAltScanCode, true);
    Pump();
}

void StandIn::HoldAlt()
{
    // A held key goes on sending presses, each after the first marked as a
    // repeat (the key was down already).
    for (int press = 0; press <= kAltRepeats; ++press) {
        SendKey(VK_MENU, kAltScanCode, false);
        Pump();
    }
    SendKey(VK_MENU, kAltScanCode, true);
    Pump();
}

void StandIn::MoveMain(int x, int y)
{
    SetWindowPos(host_.MainWindow(), nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

void StandIn::ResizeMain(int width, int height)
{
    SetWindowPos(host_.MainWindow(), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

void StandIn::ClickMainFrame()
{
    // The frame's border, where a click starts neither a move nor a resize
    // (each would run a modal loop until the button comes up).
    HWND main = host_.MainWindow();
    RECT frame = {};
    GetWindowRect(main, &frame);
    PostMessageA(main, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(frame.left, frame.top));
    Pump();
}

void StandIn::ClickMainFrameWith(DWORD downFlag, DWORD upFlag)
{
    // Inside the middle of the left border: neither the caption, where a
    // right click opens the window menu, nor the client area. (Wine without
    // a window manager routes such a click to the frame only when it draws
    // the frame itself: the prefix turns "Decorated" off for fllhost.exe.)
    RECT frame = {};
    GetWindowRect(host_.MainWindow(), &frame);
    ClickAt({frame.left + 2, (frame.top + frame.bottom) / 2}, downFlag, upFlag);
    Pump();
}

void StandIn::ClickAt(POINT at, DWORD downFlag, DWORD upFlag)
{
    SetCursorPos(at.x, at.y);
    Pump();
    SendClick(downFlag, upFlag);
}

void StandIn::MinimizeMain()
{
    ShowWindow(host_.MainWindow(), SW_MINIMIZE);
    Pump();
}

void StandIn::MaximizeMain()
{
    HWND main = host_.MainWindow();
    ShowWindow(main, SW_MAXIMIZE);
    PumpUntilForeground(main);
}

void StandIn::RestoreMain()
{
    HWND main = host_.MainWindow();
    ShowWindow(main, SW_RESTORE);
    PumpUntilForeground(main);
}

void StandIn::ClickOtherApplication()
{
    HWND other = OtherApplicationWindow();
    if (other == nullptr)
        return;
    RECT client = {};
    GetClientRect(other, &client);
    POINT middle = {client.right / 2, client.bottom / 2};
    ClientToScreen(other, &middle);
    ClickAt(middle, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    PumpUntilForeground(other);
}

void StandIn::ChangeSystemColours()
{
    // Windows tells every top-level window of a change of system colours
    // (WM_SYSCOLORCHANGE), also when the value is the one it had.
    const INT element = COLOR_WINDOW;
    const COLORREF colour = GetSysColor(element);
    SetSysColors(1, &element, &colour);
    Pump();
}

void StandIn::ChangeSystemSetting()
{
    // A setting other than the non-client metrics, written back as it is;
    // SPIF_SENDCHANGE broadcasts WM_SETTINGCHANGE with its number.
    BOOL beep = FALSE;
    SystemParametersInfoA(SPI_GETBEEP, 0, &beep, 0);
    SystemParametersInfoA(SPI_SETBEEP, beep, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    Pump();
}

void StandIn::ChangeNonclientMetrics()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // Systems before Vista know the record without its last field.
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    }
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, metrics.cbSize, &metrics,
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    Pump();
}

void StandIn::ActivateMain()
{
    HWND main = host_.MainWindow();
    SetForegroundWindow(main);
    PumpUntilForeground(main);
}

void StandIn::DeactivateMain()
{
    HWND other = OtherApplicationWindow();
    if (other == nullptr)
        return;
    SetForegroundWindow(other);
    PumpUntilForeground(other);
}

HWND StandIn::OtherApplicationWindow()
{
    if (otherApplication != nullptr)
        return otherApplication;
    otherApplication = StartOtherThreadWindow(
        host_, {"TrovaneOtherApplication", DefWindowProcA, "Another application", 0,
                WS_OVERLAPPEDWINDOW, {820, 80, 1120, 280}});
    Pump();
    return otherApplication;
}

void StandIn::FireEvent(double code)
{
    if (!(code >= 0 && code <= 65535))
        throw ScriptError{kErrorBadArgument, "host event codes are 0 to 65535"};
    host_.FireEvent(static_cast<uint16_t>(Whole(code)));
    Pump();
}

void StandIn::FillHandleTable()
{
    if (!host_.HasLibrary())
        return;
    for (;;) {
        const uint32_t handle = host_.Request(kOpHandleAlloc, 1, 0);
        if (handle == 0)
            return;
        fillers_.push_back(handle);
    }
}

void StandIn::EmptyHandleTable()
{
    if (!host_.HasLibrary()) {
        fillers_.clear();
        return;
    }
    for (uint32_t handle : fillers_)
        host_.FreeHandle(handle);
    fillers_.clear();
}
