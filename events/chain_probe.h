// Proving that a link still has its place in a window's chain when a
// procedure from outside the library stands in front of it: a private
// registered message, sent through the window, that only the link looked for
// answers. Every other procedure of the chain passes it on like any message
// it does not know; the link looked for answers it and passes it on no
// further, so the window's own procedure gets it only when the link is not
// in the chain.
//
// A probe unanswered counts as the link's place being gone (comctl32
// writing back its saved procedure, or a subclass taken out the classic way,
// dropped it). A procedure from outside that swallows messages it does not
// know would hide a link behind it; the library would then take it for gone.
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
