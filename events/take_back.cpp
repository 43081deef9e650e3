#include "events/take_back.h"

#include "events/release_state.h"
#include "events/window_chain.h"

namespace {

// Every window that runs one of the library's procedures gets the first
// procedure behind it from outside the library. True when links stay in
// chains, behind procedures from outside.
bool TakeBackEveryWindow(Probing probing)
{
    for (ChainLink& link : chainLinks) {
        if (link.state == LinkState::Unused || TakeOutIfWindowGone(link))
            continue;
        // Whatever its state: a window must not go on running the library.
        if (ChainLink* front = EntryOf(FrontOf(link.window), link.window))
            GiveBack(*front, GiveBackTo::FirstOutside);
    }
    bool stays = false;
    for (ChainLink& link : chainLinks) {
        if (!Holding(link))
            continue;
        // What is not in front now stands behind a procedure from outside,
        // or where it may be (its probe unanswered): either way it goes on
        // passing messages on, and PlaceOf pinned the module for it.
        PlaceOf(link, probing);
        link.state = LinkState::Passing;
        stays = true;
    }
    return stays;
}

}  // namespace

void TakeBackAtRelease()
{
    if (TakeBackEveryWindow(Probing::Allowed))
        PinModule();
}

void TakeBackAtDetach()
{
    TakeBackEveryWindow(Probing::Forbidden);
}
