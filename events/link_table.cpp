#include "events/link_table.h"

#include "events/chain_probe.h"
#include "events/entry_procedures.h"

ChainLink chainLinks[kLinkCapacity];  // all unused while nothing is substituted
uint32_t chainClock;
int takenOutLinks;
RunningFrame runningFrames[kTrackedFrames];
int runningFrameDepth;

namespace {

int lastTaken = kLinkCapacity - 1;  // the entry NewLink took last

void Free(ChainLink& link)
{
    if (link.state == LinkState::TakenOut)
        --takenOutLinks;
    link = ChainLink{};
}

ChainLink* FindUnused()
{
    for (int step = 1; step <= kLinkCapacity; ++step) {
        const int index = (lastTaken + step) % kLinkCapacity;
        if (chainLinks[index].state == LinkState::Unused) {
            lastTaken = index;
            return &chainLinks[index];
        }
    }
    return nullptr;
}

// Another entry that is not free passes messages on to this one: a frame
// running in it, or one yet to come, may still reach it.
bool ForwardedToByAnother(const ChainLink& link)
{
    const WNDPROC procedure = ProcedureOf(link);
    for (const ChainLink& other : chainLinks) {
        if (&other != &link && other.state != LinkState::Unused && other.replaced == procedure)
            return true;
    }
    return false;
}

// A frame of the library's on the link's window that began while the link
// was in the chain still runs.
bool ReachableByARunningFrame(const ChainLink& link)
{
    if (runningFrameDepth > kTrackedFrames)
        return true;
    for (int depth = 0; depth < runningFrameDepth; ++depth) {
        const RunningFrame& frame = runningFrames[depth];
        if (chainLinks[frame.link].window == link.window && frame.startedAt >= link.putInAt &&
            frame.startedAt < link.takenOutAt)
            return true;
    }
    return false;
}

bool Unreachable(const ChainLink& link)
{
    return link.frames == 0 && !ForwardedToByAnother(link) && !ReachableByARunningFrame(link);
}

}  // namespace

ChainLink* FindPassing(LinkKind kind, HWND window)
{
    for (ChainLink& link : chainLinks) {
        if (link.kind == kind && link.window == window && link.state == LinkState::Passing)
            return &link;
    }
    return nullptr;
}

ChainLink* FindLive(LinkKind kind)
{
    for (ChainLink& link : chainLinks) {
        if (link.kind == kind && link.state == LinkState::Live)
            return ForgetIfGone(link) ? nullptr : &link;
    }
    return nullptr;
}

ChainLink* NewLink(LinkKind kind, HWND window)
{
    ChainLink* link = FindUnused();
    if (link == nullptr) {
        for (ChainLink& held : chainLinks)
            ForgetIfGone(held);
        link = FindUnused();
    }
    if (link == nullptr)
        return nullptr;
    // Registered before the entry can receive anything, so that every
    // procedure of a link in use knows the probe.
    RegisterChainProbe();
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
    ++takenOutLinks;
    FreeWhatNothingReaches();
}

bool ForgetIfGone(ChainLink& link)
{
    if (link.state == LinkState::Unused || IsWindow(link.window))
        return false;
    TakeOut(link);
    return true;
}

void FreeWhatNothingReaches()
{
    // Freeing one link may leave the one it forwarded to unreachable in its
    // turn; each pass frees at least one, so the passes are bounded.
    for (int pass = 0; pass < kLinkCapacity && takenOutLinks != 0; ++pass) {
        bool freed = false;
        for (ChainLink& link : chainLinks) {
            if (link.state == LinkState::TakenOut && Unreachable(link)) {
                Free(link);
                freed = true;
            }
        }
        if (!freed)
            return;
    }
}
