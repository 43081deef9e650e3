// Commands that window, hook and event procedures send to the menu component.
#pragma once

// Asks the host to run `command` (service 54) from a window, hook or event
// procedure. A host error answering it is ignored rather than followed: the
// procedure may be running inside a Windows call made by a host-callable
// function, and jumping back to that function's DispatchAPI would tear
// through Windows' own frames of the message dispatch; and every such
// procedure must finish its frame (release_state.h). Once the host has
// released the library nothing is sent.
void SendEventCommand(const char* command);
