#include "events/substitution.h"

#include "events/chain_pin.h"
#include "events/entry_procedures.h"
#include "events/window_chain.h"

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

bool OfCallingThread(HWND window)
{
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

namespace {

// Makes a passing link live again where its place is proved. A place that
// cannot be proved is never made live again: the link is taken out, and a
// new one goes in front.
bool Revive(ChainLink& passing, SwitchTicket ticket)
{
    const Place place = PlaceOf(passing, Probing::Allowed);
    // The probe ran host code, which may have released the library or
    // switched this very link.
    if (!MayConnect(ticket) || passing.state != LinkState::Passing)
        return false;
    if (place == Place::Gone) {
        TakeOut(passing);
        return false;
    }
    passing.state = LinkState::Live;
    return true;
}

bool PutInFront(LinkKind kind, HWND window)
{
    ChainLink* link = NewLink(kind, window);
    if (link == nullptr)
        return false;
    const WNDPROC procedure = ProcedureOf(*link);
    link->unicode = IsWindowUnicode(window) != FALSE;
    link->replaced = SetProcedure(window, procedure, link->unicode);
    // The window already ran this entry's procedure (its address written
    // there by someone else): behind itself it would forward to itself.
    if (link->replaced == nullptr || link->replaced == procedure) {
        Discard(*link);
        return false;
    }
    return true;
}

}  // namespace

bool SwitchOn(LinkKind kind, HWND window, SwitchTicket ticket)
{
    if (!OfCallingThread(window) || !MayConnect(ticket))
        return false;
    ChainLink* passing = FindPassing(kind, window);
    const bool connected =
        (passing != nullptr && Revive(*passing, ticket)) || (MayConnect(ticket) && PutInFront(kind, window));
    if (!connected)
        return false;
    NoteConnected();
    PinIfLiveLinkBehindOutside();
    return true;
}

void SwitchOff(LinkKind kind)
{
    ChainLink* link = FindLive(kind);
    if (link == nullptr)
        return;
    const Place place = PlaceOf(*link, Probing::Allowed);
    // The probe ran host code, which may have switched the link already.
    if (link->state != LinkState::Live)
        return;
    switch (place) {
    case Place::Front:
        GiveBack(*link, GiveBackTo::FirstLiveOrOutside);
        break;
    case Place::BehindLibrary:
        link->state = LinkState::Passing;
        break;
    case Place::BehindOutside:
        // Messages may reach it for as long as that chain lives, and no
        // FreeLibrary could take it out.
        link->state = LinkState::Passing;
        PinModule();
        break;
    case Place::Gone:
        TakeOut(*link);
        break;
    }
    PinIfLiveLinkBehindOutside();
}

HWND LiveWindow(LinkKind kind)
{
    const ChainLink* link = FindLive(kind);
    return link != nullptr ? link->window : nullptr;
}
