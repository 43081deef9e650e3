// The table of host-callable functions that operation 0 publishes.
#pragma once

#include "bridge/host_records.h"

// Writable static data: the host writes the header's `next`. The rows, names
// and type strings are constant.
extern FunctionTable functionTable;
