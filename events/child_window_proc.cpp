// An inner window of a chosen window (the topmost child of its last child)
// stays drawn inactive and never hears that it got the keyboard focus, nor
// of any key going down or up, until switched off.
#include "bridge/handle_table.h"
#include "events/events.h"
#include "events/focus_keeping.h"
#include "events/procedure_chain.h"

namespace {

void DrawInactiveFrame(HWND window)
{
    DefWindowProcA(window, WM_NCACTIVATE, FALSE, 0);
}

// The given window's last (bottom-most) direct child, or 0. A given window
// of 0 has none: Windows would walk the desktop's top-level windows instead,
// which may belong to other programs or be host windows nobody chose.
HWND LastChildOf(HWND given)
{
    if (given == nullptr)
        return nullptr;
    HWND last = nullptr;
    for (HWND child = FindWindowExA(given, nullptr, nullptr, nullptr); child != nullptr;
         child = FindWindowExA(given, child, nullptr, nullptr))
        last = child;
    return last;
}

LRESULT KeepInactive(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
        return 0;
    case WM_PAINT:
    case WM_NCPAINT: {
        // Whatever the window's own painting draws, its frame ends inactive.
        DrawInactiveFrame(window);
        const LRESULT result = PassOn(&ChildWindowProc, link, window, message, wParam, lParam);
        DrawInactiveFrame(window);
        return result;
    }
    default:
        return PassOn(&ChildWindowProc, link, window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunSubstitute<&KeepInactive>(&ChildWindowProc, window, message, wParam, lParam);
}

HOST_FUNCTION(_TROVANE_ACTIVATECHILDWINPROC)
{
    if (LiveWindow(&ChildWindowProc) != nullptr)
        return;
    HostValue& given = Param(params, 1);
    HandleLock(given.handle);
    const HWND lastChild = LastChildOf(reinterpret_cast<HWND>(given.intValue));
    HandleUnlock(given.handle);
    // Without a last child nothing is picked: GetTopWindow(0) would answer
    // the top-level window heading the desktop, possibly another program's.
    if (lastChild == nullptr)
        return;
    const HWND picked = GetTopWindow(lastChild);
    if (picked == nullptr)
        return;
    DrawInactiveFrame(picked);
    SwitchOn(&ChildWindowProc, picked);
}

HOST_FUNCTION(_TROVANE_DEACTIVATECHILDWINPROC)
{
    SwitchOff(&ChildWindowProc);
}
