// Proving that a link still has its place in a window's chain when a
// procedure from outside the library stands in front of it: a private
// registered message, sent through the window, that only the link looked for
// answers. Every other procedure of the chain passes it on like any message
// it does not know; the link looked for answers it and passes it on no
// further, so the window's own procedure gets it only when the link is not
// in the chain.
//
// An answered probe proves the link's place. An unanswered one proves
// nothing: the link may have been dropped (comctl32 writing back its saved
// procedure, a subclass taken out the classic way), or a procedure in front
// may answer registered messages itself and still pass the rest on to the
// link (window_chain.h says what the library does then).
#pragma once

#include <windows.h>

#include "events/link_table.h"

// Registers the probe's message once per process (before any link is in
// use; the name is the library's own).
void RegisterChainProbe();

// True for the probe that looks for `link`; its procedure answers it with
// kProbeAnswer and passes it on no further.
bool IsProbeFor(const ChainLink& link, UINT message, WPARAM wParam, LPARAM lParam);
constexpr LRESULT kProbeAnswer = 0x4C6E6B21;

// Sends the probe for `link` through its window's chain: true when `link`
// answered it. It runs every procedure in front of the link, host code
// included.
bool ProbeAnswers(const ChainLink& link);
