// The table of links: where the library's window procedures stand in the
// windows' procedure chains.
//
// Every substitution is a link, an entry of one fixed table, and every entry
// has a window procedure of its own (entry_procedures.h): a message that
// arrives at entry N's procedure belongs to entry N, whatever else changed in
// the window's chain since. An entry holds its kind (which of the three
// substitutions it is), the window it was put in front of, the procedure it
// replaced there (to which it passes messages on, through the entry points
// it was put in with) and its state:
// - live: its switch is on, and it handles the window's messages;
// - passing: switched off while something stood in front of it, so it stays
//   in the chain and passes every message on, once and unchanged, to exactly
//   what it replaced (taking it out would drop what stands in front);
// - taken out: no longer in the window's chain (given back, skipped in a
//   give-back, its window ended, or found no longer in the chain). Whatever
//   still reaches it (a message read before, forwarded now) it passes on,
//   once and unchanged, to exactly what it replaced. It is freed as soon as
//   nothing can reach it any more: no frame runs in it, no other entry
//   forwards to it, and no frame of the library's on its window that began
//   while it was in the chain still runs.
// Live and passing entries hold a place in the window's chain as far as the
// library knows; only a walk or a probe (window_chain.h) proves that the
// place is still there, since others change the chain behind the library's
// back. The table is fixed: no heap, no constructor.
#pragma once

#include <windows.h>

#include <cstdint>

#include "events/link_record.h"

// Moves at every link put in and every link taken out. A frame that began
// while a link was in its window's chain may still reach that link, through
// anything that stood behind the frame's own link (a subclass from outside
// included); a frame that began before the link was put in cannot, since a
// link is only ever put in at the window's front.
extern uint32_t chainClock;

extern ChainLink chainLinks[kLinkCapacity];

inline int IndexOf(const ChainLink& link)
{
    return static_cast<int>(&link - chainLinks);
}

// Live or passing: the link holds a place in its window's chain, as far as
// the library knows.
inline bool Holding(const ChainLink& link)
{
    return link.state == LinkState::Live || link.state == LinkState::Passing;
}

// The passing link of `kind` on `window`; 0: none.
ChainLink* FindPassing(LinkKind kind, HWND window);
// The live link of `kind`; one whose window is gone is forgotten first.
// 0: none.
ChainLink* FindLive(LinkKind kind);

// A free entry for a new live link, or 0 when the table is full even after
// the links of windows that are gone were forgotten. Entries are taken in
// turn, the one after the entry taken last first, so an entry just freed is
// the last to be used again.
ChainLink* NewLink(LinkKind kind, HWND window);

// Frees a new link whose substitution did not take: its procedure was never
// in a chain, so nothing can reach it.
void Discard(ChainLink& link);
// The link is no longer in its window's chain: freed at once, or marked
// taken out while anything may still reach it.
void TakeOut(ChainLink& link);
// A window gone without its last message reaching its link (its chain no
// longer held the link, or its thread ended) is forgotten: its handle may
// name another window tomorrow, and a link of it must neither pin the module
// nor be given anything back. True when forgotten.
bool ForgetIfGone(ChainLink& link);

// Frees every taken-out link that nothing can reach any more, and the links
// that only those reached.
extern int takenOutLinks;  // links now taken out; 0 on nearly every message
void FreeWhatNothingReaches();

// The frames of the links' procedures now running, innermost last: they
// nest, since all run on the host's user-interface thread. The first
// kTrackedFrames are noted with the link and the time each began; deeper
// ones are only counted, and while any runs every link taken out is kept.
struct RunningFrame {
    int link;            // index of the link whose procedure runs it
    uint32_t startedAt;  // chainClock when it began
};
constexpr int kTrackedFrames = 64;
extern RunningFrame runningFrames[kTrackedFrames];
extern int runningFrameDepth;

// A frame of the link's own procedure begins or ends; every frame that ends
// while links are taken out looks for what nothing reaches any more.
inline void EnterLink(ChainLink& link)
{
    if (runningFrameDepth < kTrackedFrames)
        runningFrames[runningFrameDepth] = RunningFrame{IndexOf(link), chainClock};
    ++runningFrameDepth;
    ++link.frames;
}
inline void LeaveLink(ChainLink& link)
{
    --runningFrameDepth;
    --link.frames;
    if (takenOutLinks != 0)
        FreeWhatNothingReaches();
}
