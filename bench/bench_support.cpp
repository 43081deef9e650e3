/*
 * Does the common work of the benchmarks: loads the library, sends it raw requests, times batches
 * and prints the report lines. A scenario hands its batches to TimePair or TimeOne, which run a
 * warm-up and then the counted rounds, and passes the medians on to Row and Verdict. Requests go
 * through Entry, which first has Host load the library. The host, the entry address and the
 * counter period are function statics, made on first use and then kept.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

namespace {

// Sorts its own copy, so the caller's order stays as it was. An even count averages the two middle
// values: 1, 2, 3, 10 gives 2.5. The list must not be empty, so callers need at least one round.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The iteration count is the divisor and must be above 0. A batch of 200000 that takes 0.001 s
// comes to 5 ns.
double NanosecondsPerOperation(Batch batch, int iterations)
{
    const double start = NowSeconds();
    batch(iterations);
    return (NowSeconds() - start) * 1e9 / iterations;
}

HostOptions BenchOptions()
{
    HostOptions options;
    // The handle table scenario needs the largest table the host can have.
    options.handleCapacity = 65535;
    options.slotCapacity = 4096;
    return options;
}

}  // namespace

double NowSeconds()
{
    static const double period = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return 1.0 / static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * period;
}

PairTiming TimePair(Batch a, Batch b, int iterations, int rounds)
{
    // The warm-up figures are dropped, as a first run also pays for cold caches and one-time
    // setup.
    NanosecondsPerOperation(a, iterations);
    NanosecondsPerOperation(b, iterations);
    std::vector<double> timesA, timesB;
    for (int round = 0; round < rounds; ++round) {
        // Which variant goes first alternates too, so neither always runs
        // on a cache the other has just warmed.
        if (round % 2 == 0) {
            timesA.push_back(NanosecondsPerOperation(a, iterations));
            timesB.push_back(NanosecondsPerOperation(b, iterations));
        } else {
            timesB.push_back(NanosecondsPerOperation(b, iterations));
            timesA.push_back(NanosecondsPerOperation(a, iterations));
        }
    }
    PairTiming timing;
    timing.a = Median(timesA);
    timing.b = Median(timesB);
    return timing;
}

double TimeOne(Batch batch, int iterations, int rounds)
{
    NanosecondsPerOperation(batch, iterations);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(NanosecondsPerOperation(batch, iterations));
    return Median(times);
}

FllHost& Host()
{
    static FllHost* host = [] {
        // Never deleted, so its destructor does not run at exit.
        FllHost* created = new FllHost(BenchOptions());
        if (!created->Load()) {
            std::printf("cannot load %s\n", FllHost::DefaultLibraryPath().c_str());
            std::exit(2);
        }
        return created;
    }();
    return *host;
}

DispatchEntry Entry()
{
    static const DispatchEntry entry = [] {
        // GetModuleHandleA finds only a module that is already loaded, so the host must come
        // first.
        Host();
        HMODULE library = GetModuleHandleA("Trovane.fll");
        return reinterpret_cast<DispatchEntry>(
            reinterpret_cast<void*>(GetProcAddress(library, "@DispatchAPI@4")));
    }();
    return entry;
}

const void* RowFunction(const char* name)
{
    const FunctionEntry* row = Host().Find(name);
    return row != nullptr ? row->function : nullptr;
}

// header refers into this object's own bytes_, so use a Request where it was built and do not copy
// it.
Request::Request() : header(*reinterpret_cast<ApiRequest*>(bytes_))
{
    std::memset(bytes_, 0, sizeof bytes_);
}

uint32_t Dispatch(uint32_t op, uint32_t arg0, uint32_t arg1)
{
    Request request;
    request.header.op = op;
    request.header.arg0 = arg0;
    request.header.arg1 = arg1;
    Entry()(&request.header);
    return request.header.arg0;
}

std::string Format(const char* format, ...)
{
    // Longer text is cut to 511 characters plus the closing zero.
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

void Heading(const std::string& scenario)
{
    std::printf("\n%s\n", scenario.c_str());
    std::fflush(stdout);
}

void Row(const std::string& what, const std::string& figure)
{
    std::printf("  %-52s %s\n", what.c_str(), figure.c_str());
    std::fflush(stdout);
}

bool Verdict(const std::string& name, double ratio, double goal, const std::string& figures)
{
    // A ratio equal to the goal still counts as met.
    const bool met = ratio <= goal;
    std::printf("bench: %s ratio=%.3f %s goal<=%.2f %s\n", name.c_str(), ratio, figures.c_str(),
                goal, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

void NotAvailable(const std::string& name, const std::string& why)
{
    std::printf("bench: %s ratio=n/a (%s)\n", name.c_str(), why.c_str());
    std::fflush(stdout);
}

}  // namespace bench
