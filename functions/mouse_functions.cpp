// The mouse as the host sees it, hit tests against host windows, and
// synthetic mouse input.
#include <windows.h>

#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "functions/functions.h"
#include "functions/truncation.h"

namespace {

constexpr uint32_t kFindByTitle = 0;
// The fixed arguments with which the host is asked for its current window
// and to select one.
constexpr uint32_t kCurrentWindowKind = 1;
constexpr uint32_t kSelectFirstArgument = 4;
constexpr uint32_t kSelectSecondArgument = 7;
constexpr uint32_t kSelectSecondFlag = 1;

uint32_t Address(const void* pointer)
{
    return reinterpret_cast<uint32_t>(pointer);
}

HostPoint MousePosition()
{
    HostPoint point = {0, 0};
    CallService(kServiceMousePosition, Address(&point), 0);
    return point;
}

// Asks which host window lies under the point, writing it into *window.
// The host gets a copy of the point, so it cannot change the caller's.
uint32_t FindWindowAtPoint(uint32_t* window, HostPoint point)
{
    return CallService(kServiceHostWindowAtPoint, Address(window), Address(&point), 0);
}

// The mouse position, in the local coordinates of the host window under it
// when there is one.
HostPoint LocalMousePosition()
{
    HostPoint point = MousePosition();
    uint32_t window = 0;
    if (FindWindowAtPoint(&window, point) != 0)
        CallService(kServicePointToWindow, Address(&point), window, 0);
    return point;
}

struct TitleTest {
    uint32_t titled;       // the host window with the title of parameter 1
    uint32_t underMouse;   // the host window the hit test wrote, or 0
};

// The title's window is looked up before the mouse is read. Whatever the hit
// test answers, the window it wrote (or the 0 it left) is what is compared.
// false when the title could not be prepared: the function stops.
bool TestTitleUnderMouse(ParamBlock* params, TitleTest* test)
{
    *test = TitleTest{0, 0};
    if (!PrepareTextParams(params, 1))
        return false;
    const char* title = TextOf(Param(params, 1));
    test->titled = CallService(kServiceFindHostWindow, Address(title), kFindByTitle);
    UnlockParams(params, 1);
    FindWindowAtPoint(&test->underMouse, MousePosition());
    return true;
}

}  // namespace

HOST_FUNCTION(_TROVANE_MOUSEPOSHOR)
{
    ReturnInt(MousePosition().horizontal, kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_MOUSEPOSVER)
{
    ReturnInt(MousePosition().vertical, kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_MOUSEPOSLOCHOR)
{
    ReturnInt(LocalMousePosition().horizontal, kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_MOUSEPOSLOCVER)
{
    ReturnInt(LocalMousePosition().vertical, kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_MOUSEINWINDOW)
{
    TitleTest test;
    if (!TestTitleUnderMouse(params, &test))
        return;
    ReturnLogical(test.titled == test.underMouse ? 1 : 0);
}

HOST_FUNCTION(_TROVANE_MOUSEINWINDOWSELECT)
{
    TitleTest test;
    if (!TestTitleUnderMouse(params, &test))
        return;
    if (test.titled != test.underMouse)
        return;
    if (CallService(kServiceCurrentHostWindow, kCurrentWindowKind) == test.titled)
        return;
    CallService(kServiceSelectWindowFirst, test.titled, kSelectFirstArgument);
    CallService(kServiceSelectWindowSecond, test.titled, kSelectSecondArgument, kSelectSecondFlag);
}

HOST_FUNCTION(_TROVANE_SETMOUSEEVENT)
{
    HostValue& flags = Param(params, 1);
    HostValue& horizontal = Param(params, 2);
    HostValue& vertical = Param(params, 3);
    HandleLock(flags.handle);
    HandleLock(horizontal.handle);
    HandleLock(vertical.handle);
    const int32_t dx = TruncateToInt32(horizontal.realValue);
    const int32_t dy = TruncateToInt32(vertical.realValue);
    mouse_event(static_cast<DWORD>(flags.intValue), static_cast<DWORD>(dx), static_cast<DWORD>(dy),
                0, 0);
    HandleUnlock(flags.handle);
    HandleUnlock(horizontal.handle);
    HandleUnlock(vertical.handle);
}
