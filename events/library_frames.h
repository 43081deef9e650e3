// The library's own frames on the stack in its window, hook and event
// procedures, and whether the host has let the library go.
//
// The host may release the library from inside a command that one of these
// procedures sent (an Exit item of the menu, say): the unload row and then
// FreeLibrary run while the procedure waits for the command to end. The
// unload row therefore pins the module while any such frame is running, and
// from then on those frames finish forwarding what they hold and ask the
// host for nothing more.
#pragma once

#include <windows.h>

extern LONG libraryFrames;    // frames of those procedures now running; 0: none
extern bool libraryReleased;  // true: the unload row ran and no switch was turned on since

// Every window, hook and event procedure of the library brackets its work
// with these, on every path. No host error unwinds through them: their
// commands go through SendEventCommand.
inline void EnterLibraryFrame()
{
    ++libraryFrames;
}
inline void LeaveLibraryFrame()
{
    --libraryFrames;
}

// A switch turned on means a host that holds the library again (a pinned
// module loaded anew): its procedures may ask it for commands.
inline void NoteSwitchedOn()
{
    libraryReleased = false;
}
