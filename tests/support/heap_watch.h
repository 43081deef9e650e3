// Checks every heap of the process with HeapValidate, on demand or after
// every request a host sends, and keeps the first heap found broken. Wine
// checks only the blocks' headers this way; a one-byte overrun shows only
// under WINEDEBUG=warn+heap, which CTest's <name>_heap runs use.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "host/fll_host.h"

class HeapWatch {
public:
    // Validates every heap now; false when one is broken.
    bool Check();
    // Checks after every request that host sends from now on.
    void WatchRequestsOf(FllHost& host);

    size_t Checks() const { return checks_; }
    bool FoundBroken() const { return !firstFailure_.empty(); }
    // Success while no check has found a broken heap; otherwise which heap,
    // and at which check.
    ::testing::AssertionResult AllValid() const;

private:
    size_t checks_ = 0;
    std::string firstFailure_;
    std::vector<HANDLE> heaps_ = std::vector<HANDLE>(64);
};
