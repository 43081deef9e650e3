// When a link in a window's chain pins the module (release_state.h).
//
// A link that has to stay behind a procedure from outside the library (the
// host binding the window's messages) may be called for as long as that
// chain lives, and a FreeLibrary without the unload row could not take it
// out: the module is pinned as soon as that is seen. At the release itself
// it would be too late.
#pragma once

#include "events/link_table.h"

// A switch-off left `link` passing: pins when a procedure from outside
// stands in front of it.
void PinIfStuckBehindOutside(const ChainLink& link);

// Looks at every live link for a procedure from outside put in front of it.
// That costs a GetWindowLongA per link, too much for every message: the
// library looks after every command it sends and at every switch of a
// window substitution, which is where component code that subclasses runs.
// A subclass put in front at another moment (by ordinary program code) is
// seen at the next command or switch; a FreeLibrary without the unload row
// before then cannot take the link behind it out.
void PinIfBehindOutside();
