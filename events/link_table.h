// The table of links: where the library's window procedures stand in the
// windows' procedure chains.
//
// Every substitution is a link: one of the library's procedures, the window
// it was put in front of, and the procedure it replaced there, to which it
// passes messages on. A link is in one of three states:
// - live: its switch is on, and its procedure handles the window's messages;
// - passing: switched off while something else stood in front of it, so it
//   stays in the window's chain and passes every message on, once and
//   unchanged (taking it out would drop what stands in front);
// - taken out: no longer in the window's chain, while a procedure of the
//   library still runs on that window and may yet reach it (a message in
//   flight that was read before the switch-off). It passes on, once and
//   unchanged, what reaches it, and is freed when the last frame of the
//   library on that window ends.
// A link is never freed while a frame of the library runs on its window.
// The table is fixed: no heap, no constructor.
#pragma once

#include <windows.h>

#include <cstdint>

enum class LinkState : uint8_t {
    Unused,    // a free entry of the table
    Live,
    Passing,
    TakenOut,
};

struct ChainLink {
    WNDPROC procedure;  // the library's procedure
    HWND window;        // the window whose chain holds it
    WNDPROC replaced;   // the procedure behind it, which gets every message
    LinkState state;
    uint16_t frames;    // frames of the library's procedures on `window`
                        // that found this link and are still running
};

// The room for the three substitutions and for the windows where a
// switched-off procedure had to stay behind another's.
constexpr int kLinkCapacity = 32;
extern ChainLink chainLinks[kLinkCapacity];

inline bool InChain(const ChainLink& link)
{
    return link.state == LinkState::Live || link.state == LinkState::Passing;
}

// The link of `procedure` in `window`'s chain, live or passing; 0: none.
ChainLink* FindInChain(WNDPROC procedure, HWND window);
// The link a message to `window` reaches `procedure` through: the one in the
// chain, else one taken out while that message was in flight; 0: none.
ChainLink* FindForMessage(WNDPROC procedure, HWND window);
// The live link of `procedure`; one whose window is gone is forgotten
// first. 0: none.
ChainLink* FindLive(WNDPROC procedure);

// A free entry for a new live link, or 0 when the table is full even after
// the links of windows that are gone were forgotten.
ChainLink* NewLink(WNDPROC procedure, HWND window);

// Frees a link that no frame has seen yet (a substitution that did not
// take).
void Discard(ChainLink& link);
// The link is no longer in its window's chain (given back, or the window
// ended): freed at once, or marked taken out while a frame of the library
// runs on its window.
void TakeOut(ChainLink& link);
// A window gone without its last message reaching its link (its chain no
// longer held the library's procedure, or its thread ended) is forgotten:
// its handle may name another window tomorrow, and a link of it must
// neither pin the module nor be given anything back. True when forgotten.
bool ForgetIfGone(ChainLink& link);

// A frame of one of the library's procedures on the link's window begins
// or ends; 0 (no link) does nothing. The last frame to end on a window frees
// the links taken out of that window meanwhile.
extern int takenOutLinks;  // links now taken out; 0 on nearly every message
void FreeTakenOutIfIdle(HWND window);
inline void EnterLink(ChainLink* link)
{
    if (link != nullptr)
        ++link->frames;
}
inline void LeaveLink(ChainLink* link)
{
    if (link != nullptr && --link->frames == 0 && takenOutLinks != 0)
        FreeTakenOutIfIdle(link->window);
}
