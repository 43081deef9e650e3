#include "events/chain_pin.h"

#include "events/window_chain.h"

void ProbeLiveLinks()
{
    for (ChainLink& link : chainLinks) {
        // A window that is gone pins nothing; a link already seen behind a
        // procedure from outside has pinned the module already.
        if (link.state != LinkState::Live || link.outsideSeen || TakeOutIfWindowGone(link))
            continue;
        PlaceOf(link, Probing::Allowed);
    }
}
