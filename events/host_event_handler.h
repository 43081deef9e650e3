// The handler of the host's own event stream and its switches.
#pragma once

#include <cstdint>

#include "bridge/host_function.h"

// Called by the host through DispatchAPI operation 11 with the event record.
uint32_t __fastcall HostEventHandler(uint32_t value, void* eventRecord);

// Not counted: one handler at most; the window given to the activation that
// installed it decides for as long as it stays.
HOST_FUNCTION(_TROVANE_MOUSEACTIVATE);
HOST_FUNCTION(_TROVANE_MOUSEDEACTIVATE);

// Takes the handler away from the host (service 57), if one is installed.
// The id is forgotten before the request: host code that the request runs
// may release the library again, and that unload row finds nothing left to
// remove. Its outcome, when the host answers with a host error, stays
// unsettled (release_state.h).
void RemoveHostEventHandler();
