#include "events/window_chain.h"

#include "events/chain_probe.h"
#include "events/release_state.h"

ChainLink* EntryOf(WNDPROC procedure, HWND window)
{
    ChainLink* link = EntryOfProcedure(procedure);
    if (link == nullptr || link->state == LinkState::Unused || link->window != window)
        return nullptr;
    return link;
}

WNDPROC FrontOf(HWND window)
{
    // Read through the other entry point, a procedure set with it comes back
    // as a handle of Windows' rather than as its address.
    const auto ansi = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
    if (EntryOfProcedure(ansi) != nullptr)
        return ansi;
    const auto wide = reinterpret_cast<WNDPROC>(GetWindowLongW(window, GWL_WNDPROC));
    return EntryOfProcedure(wide) != nullptr ? wide : ansi;
}

WNDPROC SetProcedure(HWND window, WNDPROC procedure, bool unicode)
{
    const LONG address = reinterpret_cast<LONG>(procedure);
    return reinterpret_cast<WNDPROC>(unicode ? SetWindowLongW(window, GWL_WNDPROC, address)
                                             : SetWindowLongA(window, GWL_WNDPROC, address));
}

namespace {

Place SeenBehindOutside(ChainLink& link, Place place, Probing probing)
{
    link.outsideSeen = true;
    if (probing == Probing::Allowed)
        PinModule();
    return place;
}

}  // namespace

Place PlaceOf(ChainLink& link, Probing probing)
{
    WNDPROC ahead = FrontOf(link.window);
    for (int hops = 0; hops < kLinkCapacity; ++hops) {
        const ChainLink* entry = EntryOf(ahead, link.window);
        if (entry == &link)
            return hops == 0 ? Place::Front : Place::BehindLibrary;
        if (entry == nullptr)
            break;
        ahead = entry->replaced;
    }
    if (probing == Probing::Forbidden)
        return SeenBehindOutside(link, Place::BehindOutside, probing);
    // No probe message at all proves nothing either.
    return SeenBehindOutside(link, ProbeAnswers(link) ? Place::BehindOutside : Place::Unproved,
                             probing);
}

void GiveBack(ChainLink& front, GiveBackTo to)
{
    const HWND window = front.window;
    WNDPROC target = front.replaced;
    bool unicode = front.unicode;
    TakeOut(front);
    // Entries taken out keep what they replaced, so the walk knows every
    // entry behind, whatever was taken out before it.
    for (int hops = 0; hops < kLinkCapacity; ++hops) {
        ChainLink* behind = EntryOf(target, window);
        if (behind == nullptr || (behind->state == LinkState::Live && to == GiveBackTo::FirstLiveOrOutside))
            break;
        target = behind->replaced;
        unicode = behind->unicode;
        TakeOut(*behind);
    }
    // Never a null procedure: it would kill the window. Written back through
    // the entry point that answered it, so a handle of Windows' stays one.
    if (target != nullptr)
        SetProcedure(window, target, unicode);
}
