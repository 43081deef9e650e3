// The exported entry point, @DispatchAPI@4.
#pragma once

#include "bridge/host_records.h"

extern "C" int __fastcall DispatchAPI(ApiRequest* request);
