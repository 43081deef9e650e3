// How a switch puts one of the library's substitutions in front of a window
// and takes it out (the entry's procedure: entry_procedures.cpp).
//
// Others subclass the same windows (the host's own message binding does,
// comctl32 does, and the library's three substitutions stack on one window),
// so a link (link_table.h) is taken out only while the window runs it: then
// the window is given back what the link replaced. When anything else stands
// in front, or the link's place cannot be proved, the link stays passing
// (window_chain.h).
#pragma once

#include <windows.h>

#include "events/link_table.h"
#include "events/release_state.h"

// True for a window of the calling thread, the host's user-interface
// thread. A window of another thread would run the library's procedures
// there, touching the links unguarded and sending commands from a thread
// that is not the host's: the switches treat it as no window at all.
bool OfCallingThread(HWND window);

// Puts a new link of `kind` in front of `window`, or makes the passing link
// of `kind` there live again when its place in the chain is proved (never a
// second one in front of it). True when the kind is then live on `window`
// (also when it already was: a switch-on run by host code inside this one's
// services got there first). Nothing is connected for what is no window of
// this thread, when the kind is live on another window, when the
// substitution fails, when the table has no entry to give, or when the switch
// may not connect (MayConnect).
bool SwitchOn(LinkKind kind, HWND window, SwitchTicket ticket);
// Switches the live link of `kind` off, if there is one: given back when the
// window runs it; passing when it stands behind something or its place
// cannot be proved.
void SwitchOff(LinkKind kind);
// The window `kind` is live on; 0 when it is live nowhere.
HWND LiveWindow(LinkKind kind);
