// Probe.fll: a small FLL built on the library's own host bridge whose
// functions hand back exactly the value they are asked for (every kind and
// width), raise a chosen host error, or ask the host to run a command. The
// fllhost tests use it to check how fllhost prints, reports and nests,
// independently of what Trovane.fll's functions answer.
#include <cstring>

#include "bridge/function_table.h"
#include "bridge/handle_table.h"
#include "bridge/host_function.h"
#include "bridge/host_services.h"

namespace {

HOST_FUNCTION(_PROBE_INT)
{
    ReturnInt(Param(params, 1).intValue, static_cast<int16_t>(Param(params, 2).intValue));
}

HOST_FUNCTION(_PROBE_NUMBER)
{
    ReturnFloat(Param(params, 1).realValue, static_cast<int16_t>(Param(params, 2).intValue),
                static_cast<uint32_t>(Param(params, 3).intValue));
}

HOST_FUNCTION(_PROBE_LOGICAL)
{
    ReturnLogical(static_cast<uint32_t>(Param(params, 1).intValue));
}

HOST_FUNCTION(_PROBE_INTEGER)
{
    ReturnInt(Param(params, 1).intValue, 10);
}

HOST_FUNCTION(_PROBE_TEXT)
{
    if (!PrepareTextParams(params, 1))
        return;
    ReturnText(TextOf(Param(params, 1)));
    UnlockParams(params, 1);
}

HOST_FUNCTION(_PROBE_NOTHING) {}

HOST_FUNCTION(_PROBE_ERROR)
{
    RaiseError(static_cast<uint32_t>(Param(params, 1).intValue));
}

// Runs the command, then answers .T.: the command's procedure may call
// this library again, nested.
HOST_FUNCTION(_PROBE_COMMAND)
{
    char command[256];
    if (!PrepareTextParams(params, 1))
        return;
    std::strncpy(command, TextOf(Param(params, 1)), sizeof command - 1);
    command[sizeof command - 1] = 0;
    UnlockParams(params, 1);
    ExecuteCommand(command);
    ReturnLogical(1);
}

// Writes to an address no process has mapped: an access violation inside
// the library, for the host's crash handling.
HOST_FUNCTION(_PROBE_FAULT)
{
    static volatile uintptr_t unmapped = 16;
    *reinterpret_cast<volatile uint32_t*>(unmapped) = 1;
}

HOST_FUNCTION(_PROBE_UNLOAD)
{
    ExecuteCommand("Probe_Unloaded()");
}

#define ROW(name, count, types) {#name, reinterpret_cast<const void*>(&name), count, types}

const FunctionEntry rows[] = {
    ROW(_PROBE_INT, 2, "N,N"),
    ROW(_PROBE_NUMBER, 3, "N,N,N"),
    ROW(_PROBE_LOGICAL, 1, "N"),
    ROW(_PROBE_INTEGER, 1, "I"),
    ROW(_PROBE_TEXT, 1, "C"),
    ROW(_PROBE_NOTHING, 0, ""),
    ROW(_PROBE_ERROR, 1, "N"),
    ROW(_PROBE_COMMAND, 1, "C"),
    ROW(_PROBE_FAULT, 0, ""),
    ROW(_PROBE_UNLOAD, -3, ""),
};

}  // namespace

FunctionTable functionTable = {0, sizeof rows / sizeof rows[0], rows};
