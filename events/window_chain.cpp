#include "events/window_chain.h"

#include "events/child_window_proc.h"
#include "events/keep_active_proc.h"
#include "events/main_window_proc.h"

namespace {

bool IsLibraryProcedure(WNDPROC procedure)
{
    return procedure == &MainWindowProc || procedure == &KeepActiveProc ||
           procedure == &ChildWindowProc;
}

}  // namespace

ChainLink* LibraryLinkOf(WNDPROC procedure, HWND window)
{
    return IsLibraryProcedure(procedure) ? FindInChain(procedure, window) : nullptr;
}

WNDPROC FrontOf(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
}

bool OutsideInFront(const ChainLink& link)
{
    WNDPROC ahead = FrontOf(link.window);
    for (int hops = 0; hops <= kLinkCapacity; ++hops) {
        if (ahead == link.procedure)
            return false;
        const ChainLink* libraryLink = LibraryLinkOf(ahead, link.window);
        if (libraryLink == nullptr)
            return true;
        ahead = libraryLink->replaced;
    }
    return true;
}

void GiveBack(ChainLink& front, GiveBackTo to)
{
    const HWND window = front.window;
    WNDPROC target = front.replaced;
    TakeOut(front);
    for (int hops = 0; hops < kLinkCapacity; ++hops) {
        ChainLink* behind = LibraryLinkOf(target, window);
        if (behind == nullptr || (behind->state == LinkState::Live && to == GiveBackTo::FirstLiveOrOutside))
            break;
        target = behind->replaced;
        TakeOut(*behind);
    }
    // Never a null procedure: it would kill the window.
    if (target != nullptr)
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(target));
}
