#include "events/link_view.h"

LRESULT PassOn(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (link.replaced == nullptr)
        return DefaultHandling(window, message, wParam, lParam);
    return link.unicode ? CallWindowProcW(link.replaced, window, message, wParam, lParam)
                        : CallWindowProcA(link.replaced, window, message, wParam, lParam);
}

LRESULT DefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                   : DefWindowProcA(window, message, wParam, lParam);
}
