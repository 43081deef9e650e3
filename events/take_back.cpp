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
        const WNDPROC front = FrontOf(link.window);
        if (ChainLink* frontLink = IsLibraryProcedure(front) ? FindInChain(front, link.window) : nullptr)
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
