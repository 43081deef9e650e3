// What every test program takes from the harness it runs in.
#include <gtest/gtest.h>

#include "tests/support/process_threads.h"

// GoogleTest's watcher of the main thread is running before the first test
// (tests/support/watcher_start.cpp), so that no test starts a thread by
// its first trace: a program that ends while such a thread is still
// starting dies inside Wine after its tests have passed.
TEST(HarnessTest, AFirstTraceStartsNoThread)
{
    const DWORD before = ThreadsOfThisProcess();
    ASSERT_NE(before, 0u) << "cannot count the threads of this process";
    {
        SCOPED_TRACE("the first trace of this test");
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before) << "the trace started a thread of GoogleTest's";
}
