// Walking one window's procedure chain through the library's links, and
// proving where a link stands in it.
#pragma once

#include <windows.h>

#include "events/link_table.h"

// The entry of the library's whose procedure `procedure` is, when that entry
// is in use for `window`; 0 for a procedure from outside the library.
ChainLink* EntryOf(WNDPROC procedure, HWND window);

// The procedure the window runs now. A procedure of the library's comes back
// as its address, through whichever entry point (A or W) it was set with;
// anything else as GetWindowLongA answers it.
WNDPROC FrontOf(HWND window);

// Gives `window` the procedure `procedure` through the entry point of the
// character set named, and answers the procedure it replaced.
WNDPROC SetProcedure(HWND window, WNDPROC procedure, bool unicode);

// Where a link stands in its window's chain.
enum class Place {
    Front,          // the window runs it
    BehindLibrary,  // behind the library's own links only
    BehindOutside,  // behind a procedure from outside the library: proved
                    // by the probe, or assumed where no probe may run
    Unproved,       // the probe went unanswered: the link may be gone, or a
                    // procedure in front may keep the probe to itself
};
enum class Probing {
    Allowed,    // a probe may run the procedures in front (host code)
    Forbidden,  // under the loader lock: a link behind a procedure from
                // outside counts as behind it
};
// Walks from the window's front through the library's own links, at most
// one hop per entry of the table; where the walk meets a procedure from
// outside before it meets `link`, only a probe (chain_probe.h) can tell.
// A procedure from outside met in front of the link marks it (outsideSeen:
// that procedure may hold its address for as long as the window exists)
// and, where probing is allowed, pins the module (release_state.h): nothing
// the library does later could take the link out of that procedure's hands.
Place PlaceOf(ChainLink& link, Probing probing);

// How far behind a procedure taken out of its window the window's new
// procedure lies.
enum class GiveBackTo {
    FirstLiveOrOutside,  // a switch-off: the next live link stays in front
    FirstOutside,        // a release: nothing of the library stays in front
};

// Takes `front` (the window's procedure now) out of its window and gives
// the window the first procedure behind it that `to` names; the links
// skipped on the way are taken out with it.
void GiveBack(ChainLink& front, GiveBackTo to);
