// When a live link in a window's chain pins the module (release_state.h).
//
// A link that stands behind a procedure from outside the library (the host
// binding the window's messages, comctl32) may be called for as long as that
// chain lives, and neither its switch-off nor a FreeLibrary without the
// unload row could take it out: the module is pinned as soon as that is
// seen. At the release itself it would be too late. (A switch-off that
// leaves a link passing there pins at once: substitution.cpp.)
#pragma once

// Looks at every live link for a procedure from outside put in front of it,
// proved by a probe (chain_probe.h) where the library's own links do not
// tell. That costs a GetWindowLong or two per link, and a message sent
// through the chain where a procedure from outside stands in front: too much
// for every message. The library looks after every command it sends and at
// every switch of a window substitution, which is where component code that
// subclasses runs.
// A subclass put in front at another moment (by ordinary program code) is
// seen at the next command or switch; a FreeLibrary without the unload row
// before then cannot take the link behind it out.
void PinIfLiveLinkBehindOutside();
