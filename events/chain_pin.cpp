#include "events/chain_pin.h"

#include "events/release_state.h"
#include "events/window_chain.h"

void PinIfStuckBehindOutside(const ChainLink& link)
{
    if (OutsideInFront(link))
        PinModule();
}

void PinIfBehindOutside()
{
    for (ChainLink& link : chainLinks) {
        if (ModulePinned())
            return;
        // A window that is gone pins nothing.
        if (link.state != LinkState::Live || ForgetIfGone(link))
            continue;
        if (FrontOf(link.window) != link.procedure && OutsideInFront(link))
            PinModule();
    }
}
