// Commands that window and hook procedures send to the menu component.
#pragma once

// Asks the host to run `command` (service 54) from a window or hook
// procedure. A host error answering it is ignored rather than followed: the
// procedure may be running inside a Windows call made by a host-callable
// function, and jumping back to that function's DispatchAPI would tear
// through Windows' own frames of the message dispatch.
void SendEventCommand(const char* command);
