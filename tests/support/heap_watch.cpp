/*
 * Walks the process's heaps and remembers the first broken one, which AllValid later turns into a
 * test result.
 */
#include "tests/support/heap_watch.h"

#include <cstdio>

bool HeapWatch::Check()
{
    ++checks_;
    DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps_.size()), heaps_.data());
    // A count above the buffer size means the buffer was too small, so it grows and asks again.
    if (count > heaps_.size()) {
        heaps_.resize(count);
        count = GetProcessHeaps(count, heaps_.data());
    }
    for (DWORD i = 0; i < count && i < heaps_.size(); ++i) {
        if (HeapValidate(heaps_[i], 0, nullptr))
            continue;
        if (firstFailure_.empty()) {
            char text[96];
            std::snprintf(text, sizeof text, "heap %p (of %lu) is broken at check %zu", heaps_[i],
                          count, checks_);
            firstFailure_ = text;
        }
        return false;
    }
    return true;
}

void HeapWatch::WatchRequestsOf(FllHost& host)
{
    // The callback holds this pointer, so the watch must outlive the host's requests.
    host.AfterEachRequest([this] { Check(); });
}

::testing::AssertionResult HeapWatch::AllValid() const
{
    if (firstFailure_.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << firstFailure_;
}
