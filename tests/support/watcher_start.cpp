// Linked into every test program: GoogleTest's watcher of the main thread
// is started, and running, before the first test.
//
// On Windows GoogleTest keeps its per-thread values (the stack of
// SCOPED_TRACE messages, among others) with a watcher thread, which it
// starts for a thread at the first use of one of them there, however close
// to the end of the program that is. A program that ended while that thread
// was still starting was seen to die of a segmentation fault inside Wine (a
// signal reached the new thread before Wine had set it up), after all its
// tests had passed. So the main thread's watcher is started here, before
// any test, and the run waits until it has started: a thread has started
// once it has been through the program's thread-attach callbacks, and one
// of those (below) counts them.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/process_threads.h"

namespace {

// The threads of this process that have been through thread attach (0
// until the first has).
volatile LONG startedThreads = 0;

void NTAPI CountStartedThread(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_ATTACH)
        InterlockedIncrement(&startedThreads);
}

class MainThreadWatcherStarted : public ::testing::Environment {
public:
    void SetUp() override
    {
        const LONG startedBefore = startedThreads;
        const DWORD threadsBefore = ThreadsOfThisProcess();
        ASSERT_NE(threadsBefore, 0u) << "cannot count the threads of this process";
        {
            // The first trace on this thread starts its watcher.
            ::testing::ScopedTrace first(__FILE__, __LINE__, "");
        }
        if (ThreadsOfThisProcess() == threadsBefore)
            return;
        const DWORD deadline = GetTickCount() + 60000;
        while (startedThreads == startedBefore) {
            ASSERT_LT(static_cast<LONG>(GetTickCount() - deadline), 0)
                << "GoogleTest's watcher of the main thread did not start within a minute";
            Sleep(1);
        }
    }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new MainThreadWatcherStarted);

}  // namespace

// The loader calls the callbacks listed between the C runtime's .CRT$XLA and
// .CRT$XLZ for every thread that starts.
extern "C" __attribute__((section(".CRT$XLT"), used))
const PIMAGE_TLS_CALLBACK trovaneCountStartedThread = &CountStartedThread;
