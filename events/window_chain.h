// Walking one window's procedure chain through the library's links.
#pragma once

#include <windows.h>

#include "events/link_table.h"

// The link through which `procedure` stands in `window`'s chain when it is
// one of the library's own; 0 for a procedure from outside.
ChainLink* LibraryLinkOf(WNDPROC procedure, HWND window);

// The procedure the window runs now, read through the ANSI entry as the
// library set it: the library's own procedures come back as their
// addresses, anything else as what it is.
WNDPROC FrontOf(HWND window);

// True unless only the library's own links stand between the window's front
// and `link`, or `link` is the front itself.
bool OutsideInFront(const ChainLink& link);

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
