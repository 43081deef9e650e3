// An inner window of a chosen window (the topmost child of its last child)
// stays drawn inactive and never hears that it got the keyboard focus, nor
// of any key going down or up, until switched off.
#include "events/child_window_proc.h"

#include "events/focus_keeping.h"
#include "events/substitution.h"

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

// The topmost child of the last child. Without a last child nothing is
// picked: GetTopWindow(0) would answer the top-level window heading the
// desktop, possibly another program's.
HWND TopChildOfLastChild(HWND given)
{
    const HWND lastChild = LastChildOf(given);
    return lastChild != nullptr ? GetTopWindow(lastChild) : nullptr;
}

}  // namespace

LRESULT PaintInactiveIgnoreFocusAndKeys(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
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
        const LRESULT result = PassOn(link, window, message, wParam, lParam);
        DrawInactiveFrame(window);
        return result;
    }
    default:
        return PassOn(link, window, message, wParam, lParam);
    }
}

HOST_FUNCTION(_TROVANE_ACTIVATECHILDWINPROC)
{
    SwitchOnFocusKeeping(LinkKind::Child, params, &TopChildOfLastChild, FrameDrawn::Inactive);
}

HOST_FUNCTION(_TROVANE_DEACTIVATECHILDWINPROC)
{
    SwitchOff(LinkKind::Child);
}
