// The handler of the host's own event stream, shared with the unload entry.
#pragma once

#include <cstdint>

extern uint32_t handlerId;        // the host's id of the installed handler; 0: none
extern uint32_t menuOutsideMain;  // 1: the menu's window is not the main window; 0 after removal

// Called by the host through DispatchAPI operation 11 with the event record.
uint32_t __fastcall HostEventHandler(uint32_t value, void* eventRecord);

// Takes the handler away from the host (service 57), if one is installed.
void RemoveHostEventHandler();
