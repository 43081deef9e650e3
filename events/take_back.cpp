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
        if (link.state == LinkState::Unused || ForgetIfGone(link))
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
        // or its place is gone.
        if (PlaceOf(link, probing) == Place::Gone) {
            TakeOut(link);
        } else {
            link.state = LinkState::Passing;
            stays = true;
        }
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
