#include "events/take_back.h"

#include "events/release_state.h"
#include "events/window_chain.h"

namespace {

// True when links stay in chains, behind procedures from outside.
bool TakeBackEveryWindow()
{
    for (ChainLink& link : chainLinks) {
        if (!InChain(link) || ForgetIfGone(link))
            continue;
        if (ChainLink* frontLink = LibraryLinkOf(FrontOf(link.window), link.window))
            GiveBack(*frontLink, GiveBackTo::FirstOutside);
    }
    bool stays = false;
    for (ChainLink& link : chainLinks) {
        if (InChain(link)) {
            link.state = LinkState::Passing;
            stays = true;
        }
    }
    return stays;
}

}  // namespace

void TakeBackAtRelease()
{
    if (TakeBackEveryWindow())
        PinModule();
}

void TakeBackAtDetach()
{
    TakeBackEveryWindow();
}
