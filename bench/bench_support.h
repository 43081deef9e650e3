// Shared pieces of the benchmark program: the library loaded in the host
// stand-in, raw requests to its entry point, paired timing and the report.
//
// Timings pair two variants of one operation (A, the library's way, and B, the
// baseline) and run them alternately in one process, many rounds each, so
// that drift of the machine hits both alike; the figure of each variant is
// the median of its rounds, in nanoseconds per operation.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/fll_host.h"

namespace bench {

// Runs one variant `iterations` times.
typedef void (*Batch)(int iterations);

struct PairTiming {
    double a = 0;  // median nanoseconds per operation of variant A
    double b = 0;  // the same for variant B
    double Ratio() const { return b > 0 ? a / b : 0; }
};

// Both variants, alternated, `rounds` times each after one warm-up round.
PairTiming TimePair(Batch a, Batch b, int iterations, int rounds);
// One variant alone: median nanoseconds per operation.
double TimeOne(Batch batch, int iterations, int rounds);

double NowSeconds();

// The loaded library's entry point, called without the stand-in in between.
DispatchEntry Entry();
// The code address of a row of the function table, or 0.
const void* RowFunction(const char* name);

// A request with room for four parameters, as the host builds one.
struct Request {
    Request();
    ApiRequest& header;
    ParamBlock* Params() { return reinterpret_cast<ParamBlock*>(header.payload); }

private:
    alignas(8) uint8_t bytes_[sizeof(ApiRequest) + 2 + 4 * sizeof(HostValue) + 64];
};

// A request without parameters; returns arg0 as the library left it.
uint32_t Dispatch(uint32_t op, uint32_t arg0 = 0, uint32_t arg1 = 0);

// The host every scenario shares (one host is active at a time).
FllHost& Host();

// The report: one table row per measurement, then the scenario's line
// "bench: <name> ratio=<x> ..." with its goal and whether it is met.
void Heading(const std::string& scenario);
void Row(const std::string& what, const std::string& figure);
// Prints the scenario line and returns whether the goal was met.
bool Verdict(const std::string& name, double ratio, double goal, const std::string& figures);
// A scenario whose figure cannot be had yet.
void NotAvailable(const std::string& name, const std::string& why);
std::string Format(const char* format, ...);

// Scenarios, one family per file. Each returns whether its goals are met.
bool DispatchScenario();
bool MainWindowScenario();
bool KeyboardScenario();
bool HandleTableScenario();
bool FootprintScenario();

}  // namespace bench
