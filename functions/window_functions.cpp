// Window handles, rectangles, activation, the layered style and re-parenting
// for the menu component.
#include <windows.h>

#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "functions/functions.h"

namespace {

constexpr uint32_t kFindByTitle = 0;
// The whole extended style the component wants on a menu window: layered or
// not, never notifying its parent.
constexpr LONG kLayeredStyle = WS_EX_LAYERED | WS_EX_NOPARENTNOTIFY;
constexpr LONG kPlainStyle = WS_EX_NOPARENTNOTIFY;

HWND WindowOf(const HostValue& parameter)
{
    return reinterpret_cast<HWND>(parameter.intValue);
}

// The rectangle of the window named by parameter 1; all zero when Windows
// cannot give it, so a stale window reads as an empty one at the origin.
RECT RectOfParam(ParamBlock* params)
{
    HostValue& window = Param(params, 1);
    RECT rect = {};
    HandleLock(window.handle);
    if (!GetWindowRect(WindowOf(window), &rect))
        rect = RECT{};
    HandleUnlock(window.handle);
    return rect;
}

}  // namespace

HOST_FUNCTION(_TROVANE_GETMAINHWND)
{
    ReturnInt(static_cast<int32_t>(MainWindowHandle()), kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_GETWINDOWHWND)
{
    if (!PrepareTextParams(params, 1))
        return;
    const uint32_t hostWindow = CallService(
        kServiceFindHostWindow, reinterpret_cast<uint32_t>(TextOf(Param(params, 1))), kFindByTitle);
    UnlockParams(params, 1);
    const uint32_t window = CallService(kServiceWin32Window, hostWindow);
    ReturnInt(static_cast<int32_t>(window), kWindowHandleWidth);
}

HOST_FUNCTION(_TROVANE_GETWINDOWTOP)
{
    ReturnInt(RectOfParam(params).top, kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_GETWINDOWLEFT)
{
    ReturnInt(RectOfParam(params).left, kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_GETWINDOWWIDTH)
{
    const RECT rect = RectOfParam(params);
    ReturnInt(static_cast<int32_t>(static_cast<uint32_t>(rect.right) - static_cast<uint32_t>(rect.left)),
              kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_GETWINDOWHEIGHT)
{
    const RECT rect = RectOfParam(params);
    ReturnInt(static_cast<int32_t>(static_cast<uint32_t>(rect.bottom) - static_cast<uint32_t>(rect.top)),
              kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_SETACTIVEWINDOW)
{
    HostValue& window = Param(params, 1);
    HandleLock(window.handle);
    const HWND wanted = WindowOf(window);
    // What SetActiveWindow answers does not say whether the window became
    // active: Windows leaves a child window's top-level parent active,
    // refuses the desktop, a window of another thread and a handle that
    // names no window, and from Windows 10 on does nothing for 0. So the
    // answer is read back from Windows once it is done.
    bool activated = false;
    if (wanted != GetActiveWindow()) {
        SetActiveWindow(wanted);
        activated = GetActiveWindow() == wanted;
    }
    HandleUnlock(window.handle);
    ReturnLogical(activated ? 1 : 0);
}

HOST_FUNCTION(_TROVANE_SETTRANSPARENCY)
{
    HostValue& window = Param(params, 1);
    HostValue& layered = Param(params, 2);
    HandleLock(window.handle);
    HandleLock(layered.handle);
    SetWindowLongA(WindowOf(window), GWL_EXSTYLE,
                   layered.intValue != 0 ? kLayeredStyle : kPlainStyle);
    HandleUnlock(layered.handle);
    HandleUnlock(window.handle);
}

HOST_FUNCTION(_TROVANE_SETPARENTWINDOW)
{
    HostValue& child = Param(params, 1);
    HostValue& parent = Param(params, 2);
    HandleLock(child.handle);
    HandleLock(parent.handle);
    SetParent(WindowOf(child), WindowOf(parent));
    HandleUnlock(child.handle);
    HandleUnlock(parent.handle);
}
