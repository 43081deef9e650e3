// The table of host-callable functions that operation 0 publishes.
#pragma once

#include "bridge/host_records.h"

extern const FunctionTable functionTable;
