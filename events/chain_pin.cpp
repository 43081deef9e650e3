#include "events/chain_pin.h"

#include "events/release_state.h"
#include "events/window_chain.h"

void PinIfLiveLinkBehindOutside()
{
    for (ChainLink& link : chainLinks) {
        if (ModulePinned())
            return;
        // A window that is gone pins nothing; nor does a link whose place
        // is gone (dropped by someone else: nothing reaches it).
        if (link.state != LinkState::Live || ForgetIfGone(link))
            continue;
        if (PlaceOf(link, Probing::Allowed) == Place::BehindOutside)
            PinModule();
    }
}
