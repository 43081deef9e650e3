#include "events/link_table.h"

ChainLink chainLinks[kLinkCapacity];  // all unused while nothing is substituted
int takenOutLinks;

namespace {

bool FramesRunningOn(HWND window)
{
    for (const ChainLink& link : chainLinks) {
        if (link.window == window && link.frames != 0)
            return true;
    }
    return false;
}

void Free(ChainLink& link)
{
    if (link.state == LinkState::TakenOut)
        --takenOutLinks;
    link = ChainLink{};
}

ChainLink* FindUnused()
{
    for (ChainLink& link : chainLinks) {
        if (link.state == LinkState::Unused)
            return &link;
    }
    return nullptr;
}

}  // namespace

ChainLink* FindInChain(WNDPROC procedure, HWND window)
{
    for (ChainLink& link : chainLinks) {
        if (link.procedure == procedure && link.window == window && InChain(link))
            return &link;
    }
    return nullptr;
}

ChainLink* FindForMessage(WNDPROC procedure, HWND window)
{
    // A procedure switched on again where it was just taken out has both; a
    // message reaching it from the window's front belongs to the new one.
    ChainLink* takenOut = nullptr;
    for (ChainLink& link : chainLinks) {
        if (link.procedure != procedure || link.window != window)
            continue;
        if (link.state != LinkState::TakenOut)
            return &link;
        takenOut = &link;
    }
    return takenOut;
}

ChainLink* FindLive(WNDPROC procedure)
{
    for (ChainLink& link : chainLinks) {
        if (link.procedure == procedure && link.state == LinkState::Live)
            return ForgetIfGone(link) ? nullptr : &link;
    }
    return nullptr;
}

ChainLink* NewLink(WNDPROC procedure, HWND window)
{
    ChainLink* link = FindUnused();
    if (link == nullptr) {
        for (ChainLink& held : chainLinks)
            ForgetIfGone(held);
        link = FindUnused();
    }
    if (link != nullptr)
        *link = ChainLink{procedure, window, nullptr, LinkState::Live, 0};
    return link;
}

void Discard(ChainLink& link)
{
    Free(link);
}

void TakeOut(ChainLink& link)
{
    if (link.state == LinkState::TakenOut)
        return;
    if (FramesRunningOn(link.window)) {
        link.state = LinkState::TakenOut;
        ++takenOutLinks;
    } else {
        Free(link);
    }
}

bool ForgetIfGone(ChainLink& link)
{
    if (link.state == LinkState::Unused || IsWindow(link.window))
        return false;
    TakeOut(link);
    return true;
}

void FreeTakenOutIfIdle(HWND window)
{
    if (FramesRunningOn(window))
        return;
    for (ChainLink& link : chainLinks) {
        if (link.window == window && link.state == LinkState::TakenOut)
            Free(link);
    }
}
