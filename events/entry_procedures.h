// One window procedure per entry of the table of links: entry N's procedure
// runs every message that reaches it as entry N's, so a link keeps its
// identity whatever the host, other components or comctl32 change in the
// window's chain meanwhile. The procedures are one template instantiated
// once per entry: nothing is made at run time, no memory is both writable
// and executable, and their addresses are constant data.
#pragma once

#include <windows.h>

#include "events/link_table.h"

WNDPROC ProcedureOf(const ChainLink& link);
// The entry whose procedure `procedure` is; 0 for a procedure from outside.
ChainLink* EntryOfProcedure(WNDPROC procedure);
