// The table of links: where the library's window procedures stand in the
// windows' procedure chains.
//
// Every substitution is a link, an entry of one fixed table (link_record.h),
// and every entry has a window procedure of its own (entry_stubs.h): a
// message that arrives at entry N's procedure belongs to entry N, whatever
// else changed in the window's chain since. An entry holds its kind, the
// window it was put in front of, the procedure it replaced there (to which it
// passes messages on, through the entry points it was put in with) and its
// state:
// - live: its switch is on, and it handles the window's messages;
// - passing: switched off while something stood in front of it, or while
//   its place could not be proved, so it stays where it may be and passes
//   every message on, once and unchanged, to exactly what it replaced;
// - taken out: no longer in the window's chain as far as the library knows
//   (given back, skipped in a give-back, its window ended). Whatever still
//   reaches it for its window (a message read before, forwarded now by a
//   procedure that saved its address) it passes on, once and unchanged, to
//   exactly what it replaced.
// An entry keeps forwarding for its window for as long as that window
// exists: nothing frees it then. It is given to another link only when that
// is safe (NewLink): its window is gone, or nothing from outside the library
// was ever seen in front of it, no entry of its window passes messages on to
// it, and no frame that could reach it runs; and then to a link of another
// window before one of its own window. Live and passing entries hold a place in
// the window's chain as far as the library knows; only a walk or a probe
// (window_chain.h) proves that the place is still there, since others change
// the chain behind the library's back. The table is fixed: no heap, no
// constructor.
#pragma once

#include <windows.h>

#include <cstdint>

#include "events/entry_stubs.h"
#include "events/link_record.h"

// Moves at every link put in and every link taken out. A frame that began
// while a link was in its window's chain may still reach that link, through
// anything that stood behind the frame's own link (a subclass from outside
// included); a frame of the library's that began before the link was put in
// cannot, since a link is only ever put in at the window's front.
extern uint32_t chainClock;

extern ChainLink chainLinks[kLinkCapacity];

inline int IndexOf(const ChainLink& link)
{
    return static_cast<int>(&link - chainLinks);
}
inline WNDPROC ProcedureOf(const ChainLink& link)
{
    return EntryProcedure(IndexOf(link));
}
// The entry whose procedure `procedure` is; 0 for a procedure from outside.
inline ChainLink* EntryOfProcedure(WNDPROC procedure)
{
    const int index = EntryIndexOf(procedure);
    return index >= 0 && index < kLinkCapacity ? &chainLinks[index] : nullptr;
}

// Live or passing: the link holds a place in its window's chain, as far as
// the library knows.
inline bool Holding(const ChainLink& link)
{
    return link.state == LinkState::Live || link.state == LinkState::Passing;
}

// The passing link of `kind` on `window` put in last; 0: none.
ChainLink* FindPassing(LinkKind kind, HWND window);
// The live link of `kind`; one whose window is gone is taken out first.
// 0: none.
ChainLink* FindLive(LinkKind kind);

// An entry for a new live link of `kind` on `window`, whose procedure now is
// `front`, or 0 when none may be taken. Free entries are taken first, in
// turn, the one after the entry taken last first; then the entries of
// windows that are gone; then, the one taken out longest ago first, an entry
// taken out that nothing can call for its window any more as far as the
// library can see (this file's opening), another window's before this
// window's own. So an entry just taken out is the last to be used again.
// Never the entry whose procedure `front` is (its address copied onto the
// window): behind itself it would forward to itself.
ChainLink* NewLink(LinkKind kind, HWND window, WNDPROC front);

// Frees a new link whose substitution did not take: the window never ran its
// procedure, so nothing can have its address.
void Discard(ChainLink& link);
// The link is no longer in its window's chain; its entry keeps passing on
// whatever reaches it for its window.
void TakeOut(ChainLink& link);
// A window gone without its last message reaching its link (its chain no
// longer held the link, or its thread ended): its handle may name another
// window tomorrow, and a link of it must neither pin the module nor be given
// anything back. The link is taken out, and its entry freed unless a frame
// that could reach it still runs. True when the window is gone.
bool TakeOutIfWindowGone(ChainLink& link);

// The frames of the links' procedures now running, innermost last: they
// nest, since all run on the host's user-interface thread. The first
// kTrackedFrames are noted with the link and the time each began; deeper
// ones are only counted, and while any runs no entry taken out is reused.
struct RunningFrame {
    int link;            // index of the link whose procedure runs it
    uint32_t startedAt;  // chainClock when it began
};
constexpr int kTrackedFrames = 64;
extern RunningFrame runningFrames[kTrackedFrames];
extern int runningFrameDepth;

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
}
