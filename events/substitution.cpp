#include "events/substitution.h"

#include "events/chain_pin.h"
#include "events/window_chain.h"

LRESULT PassOn(const LinkView& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return link.replaced != nullptr ? CallWindowProcA(link.replaced, window, message, wParam, lParam)
                                    : DefWindowProcA(window, message, wParam, lParam);
}

bool OfCallingThread(HWND window)
{
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void SwitchOn(WNDPROC procedure, HWND window, SwitchTicket ticket)
{
    if (!OfCallingThread(window) || !MayConnect(ticket))
        return;
    if (ChainLink* passing = FindInChain(procedure, window)) {
        passing->state = LinkState::Live;
        NoteConnected();
        PinIfBehindOutside();
        return;
    }
    ChainLink* link = NewLink(procedure, window);
    if (link == nullptr)
        return;
    link->replaced = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    // The window already ran this procedure without a link (its address
    // copied there by someone else): behind itself it would forward to
    // itself for ever.
    if (link->replaced == nullptr || link->replaced == procedure) {
        Discard(*link);
        return;
    }
    NoteConnected();
    PinIfBehindOutside();
}

void SwitchOff(WNDPROC procedure)
{
    ChainLink* link = FindLive(procedure);
    if (link == nullptr)
        return;
    if (FrontOf(link->window) == procedure) {
        GiveBack(*link, GiveBackTo::FirstLiveOrOutside);
    } else {
        link->state = LinkState::Passing;
        PinIfStuckBehindOutside(*link);
    }
    PinIfBehindOutside();
}

HWND LiveWindow(WNDPROC procedure)
{
    const ChainLink* link = FindLive(procedure);
    return link != nullptr ? link->window : nullptr;
}
