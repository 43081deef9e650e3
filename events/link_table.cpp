#include "events/link_table.h"

ChainLink chainLinks[kLinkCapacity];  // all unused while nothing is substituted
uint32_t chainClock;
RunningFrame runningFrames[kTrackedFrames];
int runningFrameDepth;

namespace {

int lastTaken = kLinkCapacity - 1;  // the free entry NewLink took last

void Free(ChainLink& link)
{
    link = ChainLink{};
}

// A frame of the library's on the link's window that began while the link
// was in the chain still runs: through whatever stood behind the frame's
// own link it may still reach this one.
bool ReachableByARunningFrame(const ChainLink& link)
{
    if (runningFrameDepth > kTrackedFrames)
        return true;
    for (int depth = 0; depth < runningFrameDepth; ++depth) {
        const RunningFrame& frame = runningFrames[depth];
        if (chainLinks[frame.link].window == link.window && frame.startedAt >= link.putInAt &&
            (link.takenOutAt == 0 || frame.startedAt < link.takenOutAt))
            return true;
    }
    return false;
}

// Another entry of the link's window passes messages on to it.
bool ForwardedToByAnother(const ChainLink& link)
{
    const WNDPROC procedure = ProcedureOf(link);
    for (const ChainLink& other : chainLinks) {
        if (&other != &link && other.state != LinkState::Unused && other.window == link.window &&
            other.replaced == procedure)
            return true;
    }
    return false;
}

bool NothingRunsIn(const ChainLink& link)
{
    return link.frames == 0 && !ReachableByARunningFrame(link);
}

// Taken out, and nothing can call it for its window any more as far as the
// library can see: nothing from outside was seen in front of it (so no
// procedure from outside saved its address), no entry of its window
// forwards to it, no frame that could reach it runs.
bool Reusable(const ChainLink& link)
{
    return link.state == LinkState::TakenOut && !link.outsideSeen && NothingRunsIn(link) &&
           !ForwardedToByAnother(link);
}

ChainLink* FindUnused(WNDPROC front)
{
    for (int step = 1; step <= kLinkCapacity; ++step) {
        const int index = (lastTaken + step) % kLinkCapacity;
        if (chainLinks[index].state == LinkState::Unused && EntryProcedure(index) != front) {
            lastTaken = index;
            return &chainLinks[index];
        }
    }
    return nullptr;
}

// The reusable entry taken out longest ago, of another window than
// `window` when `otherWindow`, else of `window` itself.
ChainLink* OldestReusable(HWND window, bool otherWindow, WNDPROC front)
{
    ChainLink* oldest = nullptr;
    for (ChainLink& link : chainLinks) {
        if ((link.window != window) == otherWindow && ProcedureOf(link) != front && Reusable(link) &&
            (oldest == nullptr || link.takenOutAt < oldest->takenOutAt))
            oldest = &link;
    }
    return oldest;
}

}  // namespace

ChainLink* FindPassing(LinkKind kind, HWND window)
{
    ChainLink* newest = nullptr;
    for (ChainLink& link : chainLinks) {
        if (link.kind == kind && link.window == window && link.state == LinkState::Passing &&
            (newest == nullptr || link.putInAt > newest->putInAt))
            newest = &link;
    }
    return newest;
}

ChainLink* FindLive(LinkKind kind)
{
    for (ChainLink& link : chainLinks) {
        if (link.kind == kind && link.state == LinkState::Live)
            return TakeOutIfWindowGone(link) ? nullptr : &link;
    }
    return nullptr;
}

ChainLink* NewLink(LinkKind kind, HWND window, WNDPROC front)
{
    ChainLink* link = FindUnused(front);
    if (link == nullptr) {
        for (ChainLink& held : chainLinks)
            TakeOutIfWindowGone(held);
        link = FindUnused(front);
    }
    // An entry of another window first: a procedure from outside that still
    // held it unseen would call it for its old window, which it no longer
    // names, and get the default handling; one of this window only when
    // nothing else is left (a window switched more often than the table has
    // entries), since such a procedure would then be linked behind it.
    if (link == nullptr)
        link = OldestReusable(window, true, front);
    if (link == nullptr)
        link = OldestReusable(window, false, front);
    if (link == nullptr)
        return nullptr;
    *link = ChainLink{window, nullptr, kind, LinkState::Live, false, false, 0, ++chainClock, 0};
    return link;
}

void Discard(ChainLink& link)
{
    Free(link);
}

void TakeOut(ChainLink& link)
{
    if (link.state == LinkState::Unused || link.state == LinkState::TakenOut)
        return;
    link.state = LinkState::TakenOut;
    link.takenOutAt = ++chainClock;
}

bool TakeOutIfWindowGone(ChainLink& link)
{
    if (link.state == LinkState::Unused || IsWindow(link.window))
        return false;
    TakeOut(link);
    if (NothingRunsIn(link))
        Free(link);
    return true;
}
