// One entry of the table of links, as it lies in memory. The table is the
// library's own, but its layout is fixed here, in a header of its own, so
// that a program that reads the table from outside (a test printing every
// entry when a chain goes wrong) reads exactly these bytes: packed, and every
// field's offset checked.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "events/link_capacity.h"

enum class LinkState : uint8_t {
    Unused,    // a free entry of the table
    Live,      // its switch is on, and it handles the window's messages
    Passing,   // switched off, still standing in the chain: passes everything on
    TakenOut,  // out of the chain as far as the library knows; still passes
               // on whatever reaches it for its window
};

// Which substitution an entry is; each kind has at most one live entry.
enum class LinkKind : uint8_t {
    MainWindow,
    KeepActive,
    Child,
};

#pragma pack(push, 1)
struct ChainLink {
    HWND window;        // the window whose chain it was put in
    WNDPROC replaced;   // what it passes every message on to
    LinkKind kind;
    LinkState state;
    bool unicode;       // put in with SetWindowLongW: passed on with CallWindowProcW
    // A procedure from outside the library was seen in front of it, or its
    // place could not be proved: someone else may hold its address for as
    // long as its window exists.
    bool outsideSeen;
    uint32_t frames;    // frames of its own procedure now running
    // Times on the chain clock (link_table.h): when it was put in and taken
    // out (0 while in).
    uint32_t putInAt;
    uint32_t takenOutAt;
};
#pragma pack(pop)
static_assert(sizeof(void*) == 4, "a 32-bit library");
static_assert(sizeof(ChainLink) == 24, "ChainLink");
static_assert(offsetof(ChainLink, window) == 0, "ChainLink.window");
static_assert(offsetof(ChainLink, replaced) == 4, "ChainLink.replaced");
static_assert(offsetof(ChainLink, kind) == 8, "ChainLink.kind");
static_assert(offsetof(ChainLink, state) == 9, "ChainLink.state");
static_assert(offsetof(ChainLink, unicode) == 10, "ChainLink.unicode");
static_assert(offsetof(ChainLink, outsideSeen) == 11, "ChainLink.outsideSeen");
static_assert(offsetof(ChainLink, frames) == 12, "ChainLink.frames");
static_assert(offsetof(ChainLink, putInAt) == 16, "ChainLink.putInAt");
static_assert(offsetof(ChainLink, takenOutAt) == 20, "ChainLink.takenOutAt");

// The entries of the table (the array `chainLinks`, link_table.h).
constexpr int kLinkCapacity = LINK_CAPACITY;
