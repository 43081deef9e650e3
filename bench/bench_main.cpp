// The benchmark program: each scenario measures the library's way against
// its baseline in this one run and prints its goal and whether it is met.
// Run through ./bench.sh; never part of the test suite.
#include <cstdio>
#include <cstring>

#include "bench/bench_support.h"

int main(int argc, char** argv)
{
    struct Scenario {
        const char* name;
        bool (*run)();
    };
    const Scenario scenarios[] = {
        {"dispatch", bench::DispatchScenario},
        {"mainwindow", bench::MainWindowScenario},
        {"keyboard", bench::KeyboardScenario},
        {"handles", bench::HandleTableScenario},
        {"footprint", bench::FootprintScenario},
    };
    // Rounds run at the highest priority the process may have, so that the
    // display server and the Wine server interrupt them as little as they can.
    SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    std::printf("Trovane.fll benchmarks (medians of alternated rounds, QueryPerformanceCounter)\n");
    bench::Host();
    int missed = 0;
    for (const Scenario& scenario : scenarios) {
        // Names on the command line pick scenarios; none runs them all.
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], scenario.name) == 0;
        if (wanted && !scenario.run())
            ++missed;
    }
    std::printf("\n%d scenario(s) with a goal missed\n", missed);
    return 0;
}
