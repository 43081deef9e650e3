// Calls a DispatchAPI-shaped entry with the stack pointer `offset` bytes
// below a 16-byte boundary at the call, so that a test can show the library
// copes with the 4-byte alignment that Windows and the host guarantee.
#pragma once

#include "bridge/host_records.h"

extern "C" int __fastcall CallWithStackOffset(DispatchEntry entry, ApiRequest* request,
                                              uint32_t offset);
