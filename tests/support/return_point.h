// Whether the library's return point is empty, seen from outside: a host
// error raised by library code that no DispatchAPI runs comes back to its
// caller. A point left leading into a finished DispatchAPI would send it into
// a frame that no longer exists.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "host/fll_host.h"
#include "tests/support/sequence.h"

inline void ExpectEmptyReturnPointAt(const char* file, int line, FllHost& host)
{
    SCOPED_TRACE(::testing::Message() << "return point checked at " << file << ":" << line);
    const FunctionEntry* entry = host.Find("_TROVANE_GETWINDOWHWND");
    ASSERT_NE(entry, nullptr);
    // A title whose handle names no block: the function raises 182 at once.
    HostValue title = {};
    title.type = 'C';
    title.length = 4;
    alignas(4) uint8_t bytes[sizeof(ParamBlock) + sizeof(HostValue)] = {};
    ParamBlock* block = reinterpret_cast<ParamBlock*>(bytes);
    block->count = 1;
    std::memcpy(block->params, &title, sizeof title);
    host.Log().Clear();
    reinterpret_cast<HostFunction>(const_cast<void*>(entry->function))(block);
    host.Log().Note("came back");
    EXPECT_SEQUENCE(host.Log().Lines(), {"service 83 182", "note came back"});
}

#define EXPECT_EMPTY_RETURN_POINT(host) ExpectEmptyReturnPointAt(__FILE__, __LINE__, (host))
