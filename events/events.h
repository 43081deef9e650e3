// The host-callable functions of the event-forwarding subsystem, for the
// function table: each procedure's header declares it with its switches.
#pragma once

#include "events/alt_key_hook.h"
#include "events/child_window_proc.h"
#include "events/host_event_handler.h"
#include "events/keep_active_proc.h"
#include "events/main_window_proc.h"
#include "events/unload.h"
