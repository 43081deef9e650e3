// Whether the host holds the library, and what keeps the library's code
// mapped once the host lets it go: the frames, the switches' tickets, the
// pin and the state of a release live here. The rest of a release's rules
// live where the work is done: what the unload row takes back and in which
// order (unload.cpp), how windows are taken back (take_back.h), and which
// links in a window's chain pin the module (chain_pin.h).
//
// The host may release the library (the unload row, then FreeLibrary) at any
// moment: from inside a command that one of the library's procedures sent
// (an Exit item of the menu), from host code that a host-callable function
// waits for (a service it asked for, a message its Windows call sent to a
// host window), even from inside a request of the unload row itself.
//
// - Frames. Every window, hook and event procedure of the library, and the
//   unload row, counts its frame while it runs, on every path. No host error
//   unwinds through them: their requests go with an empty return point.
// - What a release pins. The unload row pins the module when a frame is
//   running, or when its own request runs inside another request of the
//   library's: that code must still be there when the host returns into it.
//   It pins it when the host may still hold an event handler the library
//   cannot take back (a request to install or remove one answered with a
//   host error). A link that has to stay in a window's chain behind a
//   procedure from outside pins it too (chain_pin.h). Nothing else pins, so
//   after a plain release the module is unmapped.
// - Released. Once the unload row has taken everything back, the library
//   counts as released: no command is sent, so every frame still running
//   finishes what it holds and asks the host for nothing more.
// - Switches. Every switch-on that has something to connect (its count at
//   0, or nothing held) takes a ticket as it begins, and connects
//   nothing (no hook, no substitution, no handler announced) while an unload
//   row runs, nor when an unload row began after the switch did: so when the
//   row ends, nothing is connected that it did not take back. A switch that
//   begins after the release and connects something means a host that holds
//   the library again (a pinned module loaded anew): commands flow again.
#pragma once

#include <windows.h>

#include <cstdint>

extern LONG libraryFrames;      // frames of the library's procedures now running
extern uint32_t releaseCount;   // unload rows begun since the module was mapped
extern uint32_t unloadRowsRunning;
extern bool libraryReleased;    // true: released, and nothing connected since
extern uint32_t unsettledHandlerRequests;  // handler requests whose outcome is unknown

inline void EnterLibraryFrame()
{
    ++libraryFrames;
}
inline void LeaveLibraryFrame()
{
    --libraryFrames;
}

// What a switch-on notes as it begins, to learn later whether a release
// overtook it.
struct SwitchTicket {
    uint32_t releasesBefore;
};
inline SwitchTicket BeginSwitch()
{
    return SwitchTicket{releaseCount};
}
// False while an unload row runs, and once the host released the library
// after the switch began: the switch then connects nothing.
inline bool MayConnect(SwitchTicket ticket)
{
    return ticket.releasesBefore == releaseCount && unloadRowsRunning == 0;
}
// A switch connected something: a host holds the library.
inline void NoteConnected()
{
    libraryReleased = false;
}

inline bool MaySendCommands()
{
    return !libraryReleased;
}

// A request that installs or removes the host event handler (services 56
// and 57) begins, and is answered without a host error. A request that does
// not settle (a host error jumped over it, or answered it with no return
// point set) leaves the library unable to know whether the host holds a
// handler of its: every later unload row pins the module, so a late call of
// the handler finds code that sends nothing.
inline void BeginHostHandlerRequest()
{
    ++unsettledHandlerRequests;
}
inline void SettleHostHandlerRequest()
{
    --unsettledHandlerRequests;
}

// The unload row brackets its work with these. BeginRelease pins the module
// when library code is still on the stack below, overtakes every switch
// running (MayConnect), and counts the row's own frame: host code that
// releases the library again from inside the row's request returns into it.
// EndRelease pins the module when a handler request stayed unsettled, leaves
// the row's frame, and the library counts as released.
void BeginRelease();
void EndRelease();

// Pins the module (GET_MODULE_HANDLE_EX_FLAG_PIN) for the rest of the
// process.
void PinModule();
bool ModulePinned();
