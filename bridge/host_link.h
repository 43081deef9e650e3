// What operation 0 hands over: the host's service entry and its two tables.
// All three are 0 until the first operation 0 and are never cleared.
#pragma once

#include "bridge/host_records.h"

extern ServiceEntry hostCallback;   // 0: not initialised
extern HandleTable* handleTable;    // 0: not initialised
extern SlotTable* slotTable;        // 0: not initialised
