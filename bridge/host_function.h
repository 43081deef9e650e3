// The form of every host-callable function: fastcall, one argument (the
// call's parameter block, also for functions without parameters), no result.
#pragma once

#include "bridge/host_records.h"

#define HOST_FUNCTION(name) extern "C" void __fastcall name([[maybe_unused]] ParamBlock* params)

// Parameter n of a call, numbered from 1 in the order of the type string.
inline HostValue& Param(ParamBlock* params, int n)
{
    return params->params[n - 1];
}
