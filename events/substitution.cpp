#include "events/substitution.h"

#include "events/chain_pin.h"
#include "events/chain_probe.h"
#include "events/window_chain.h"

bool OfCallingThread(HWND window)
{
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

namespace {

// Makes a passing link live again where its place is proved. A place that
// cannot be proved is left as it is, passing: a new link goes in front.
bool Revive(ChainLink& passing, SwitchTicket ticket)
{
    const Place place = PlaceOf(passing, Probing::Allowed);
    // The probe ran host code, which may have released the library or
    // switched this very link.
    if (!MayConnect(ticket) || passing.state != LinkState::Passing || place == Place::Unproved)
        return false;
    passing.state = LinkState::Live;
    return true;
}

bool PutInFront(LinkKind kind, HWND window)
{
    ChainLink* link = NewLink(kind, window, FrontOf(window));
    if (link == nullptr)
        return false;
    // Registered before the entry can receive anything, so that every
    // procedure of a link in use knows the probe.
    RegisterChainProbe();
    link->unicode = IsWindowUnicode(window) != FALSE;
    link->replaced = SetProcedure(window, ProcedureOf(*link), link->unicode);
    if (link->replaced == nullptr) {
        Discard(*link);
        return false;
    }
    return true;
}

// The kind's live link, when there is one: on `window` a switch-on has
// nothing more to do; elsewhere it may not put a second one in.
bool LiveAlready(LinkKind kind, HWND window, bool& onWindow)
{
    const ChainLink* live = FindLive(kind);
    onWindow = live != nullptr && live->window == window;
    return live != nullptr;
}

}  // namespace

bool SwitchOn(LinkKind kind, HWND window, SwitchTicket ticket)
{
    if (!OfCallingThread(window) || !MayConnect(ticket))
        return false;
    bool onWindow = false;
    if (LiveAlready(kind, window, onWindow))
        return onWindow;
    ChainLink* passing = FindPassing(kind, window);
    bool connected = passing != nullptr && Revive(*passing, ticket);
    // Host code that the probe ran may have switched the kind on meanwhile.
    if (!connected && LiveAlready(kind, window, onWindow))
        return onWindow;
    connected = connected || (MayConnect(ticket) && PutInFront(kind, window));
    if (!connected)
        return false;
    NoteConnected();
    ProbeLiveLinks();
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
    if (place == Place::Front)
        GiveBack(*link, GiveBackTo::FirstLiveOrOutside);
    else
        // Behind the library's own links, behind a procedure from outside
        // (PlaceOf pinned the module then), or where it may be: it goes on
        // passing every message on.
        link->state = LinkState::Passing;
    ProbeLiveLinks();
}

HWND LiveWindow(LinkKind kind)
{
    const ChainLink* link = FindLive(kind);
    return link != nullptr ? link->window : nullptr;
}
