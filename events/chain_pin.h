// Looking for procedures from outside in front of the live links.
//
// A link that stands behind a procedure from outside the library (the host
// binding the window's messages, comctl32) may be called for as long as that
// chain lives, and neither its switch-off nor a FreeLibrary without the
// unload row could take it out: the module is pinned as soon as that is
// seen (PlaceOf, window_chain.h), and the link is never given to another
// window's link while its window exists. At the release it would be too
// late to look.
#pragma once

// Walks every live link's chain that has not yet shown a procedure from
// outside in front, and probes it (chain_probe.h) where the library's own
// links do not tell: so it runs host code, the procedures in front. That
// costs a GetWindowLong or two per link, and a message sent through the
// chain where a procedure from outside stands in front: too much for every
// message. The library looks after every command it sends and at every
// switch of a window substitution, which is where component code that
// subclasses runs. A subclass put in front at another moment (by ordinary
// program code) is seen at the next command or switch.
void ProbeLiveLinks();
