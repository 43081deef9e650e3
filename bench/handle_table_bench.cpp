// Allocate and free cycles on a handle table of 65535 entries at 1%, 50% and
// 99% fill (operations 2 and 4 through DispatchAPI), and what a text value
// handed back with ReturnText costs (through _TROVANE_GETPRIVSTR).
#include "bench/bench_support.h"

#include <cstdio>
#include <vector>

namespace bench {

namespace {

constexpr uint32_t kBlockSize = 16;

std::vector<uint32_t> live;  // the handles the scenario holds
uint32_t randomState = 0x2545F491;
uint64_t searchSteps;
uint64_t allocations;

uint32_t NextRandom()
{
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState;
}

// One handle allocated; counts the entries the search stepped over.
uint32_t Allocate()
{
    const uint32_t searchFrom = Host().Handles()->nextFree;
    const uint32_t handle = Dispatch(kOpHandleAlloc, kBlockSize, 7);
    if (handle >= searchFrom)
        searchSteps += handle - searchFrom;
    ++allocations;
    return handle;
}

// The newest handle freed again at once: the search never moves.
void AllocateThenFree(int iterations)
{
    for (int i = 0; i < iterations; ++i)
        Dispatch(kOpHandleFree, Allocate());
}

// A handle anywhere in the table freed, then one allocated: the search
// starts at the lowest freed entry and steps over what was filled since.
void FreeAnyThenAllocate(int iterations)
{
    for (int i = 0; i < iterations; ++i) {
        uint32_t& slot = live[NextRandom() % live.size()];
        Dispatch(kOpHandleFree, slot);
        slot = Allocate();
    }
}

void FillTo(size_t count)
{
    while (live.size() < count)
        live.push_back(Dispatch(kOpHandleAlloc, kBlockSize, 7));
}

void FreeAll()
{
    for (uint32_t handle : live)
        Dispatch(kOpHandleFree, handle);
    live.clear();
}

size_t OccupiedEntries()
{
    const HandleTable* table = Host().Handles();
    size_t occupied = 0;
    for (uint32_t i = 1; i < table->capacity; ++i)
        occupied += table->blocks[i] != 0 ? 1 : 0;
    return occupied;
}

double MeanSearch()
{
    const double mean = allocations != 0 ? static_cast<double>(searchSteps) / allocations : 0;
    searchSteps = 0;
    allocations = 0;
    return mean;
}

// _TROVANE_GETPRIVSTR reading one short value, through the raw entry.
Request* readRequest;

void ReadProfileValue(int iterations)
{
    const DispatchEntry entry = Entry();
    for (int i = 0; i < iterations; ++i)
        entry(&readRequest->header);
    // The host logs every value it is handed; the log is not what is measured.
    Host().Log().Clear();
}

HostValue TextParam(const std::string& text)
{
    HostValue value = {};
    value.type = 'C';
    value.length = static_cast<uint32_t>(text.size());
    value.handle = Host().AllocText(text);
    return value;
}

void ReturnTextCost()
{
    char directory[MAX_PATH];
    GetTempPathA(sizeof directory, directory);
    const std::string file = std::string(directory) + "trovane_bench.ini";
    WritePrivateProfileStringA("menu", "colour", "0x6A240A", file.c_str());

    const CallOutcome probe = Host().Call(
        "_TROVANE_GETPRIVSTR", {Arg::Text("menu"), Arg::Text("colour"), Arg::Text(file)});
    if (!probe.HasValue() || probe.Value().text != "0x6A240A") {
        Row("ReturnText through _TROVANE_GETPRIVSTR", "n/a (the function is not built yet)");
        NotAvailable("returntext", "_TROVANE_GETPRIVSTR is not built yet");
        DeleteFileA(file.c_str());
        return;
    }
    Request request;
    request.header.op = kOpCallFunction;
    request.header.target = reinterpret_cast<uint32_t>(RowFunction("_TROVANE_GETPRIVSTR"));
    const HostValue params[] = {TextParam("menu"), TextParam("colour"), TextParam(file)};
    for (int i = 0; i < 3; ++i)
        request.Params()->params[i] = params[i];
    readRequest = &request;
    double figures[2] = {};
    const double fills[2] = {0.01, 0.99};
    for (int i = 0; i < 2; ++i) {
        FillTo(static_cast<size_t>(fills[i] * (Host().Handles()->capacity - 1)) - 3);
        figures[i] = TimeOne(ReadProfileValue, 500, 11);
        Row(Format("_TROVANE_GETPRIVSTR with ReturnText, %2.0f%% fill", fills[i] * 100),
            Format("%.0f calls/s (%.1f us)", 1e9 / figures[i], figures[i] / 1000));
        FreeAll();
    }
    // The profile read itself, without the library, for comparison.
    char value[500];
    const double start = NowSeconds();
    for (int i = 0; i < 500; ++i)
        GetPrivateProfileStringA("menu", "colour", "", value, sizeof value, file.c_str());
    const double profileRead = (NowSeconds() - start) * 1e9 / 500;
    Row("GetPrivateProfileStringA alone", Format("%.1f us", profileRead / 1000));
    for (const HostValue& param : params)
        Host().FreeHandle(param.handle);
    std::printf("bench: returntext ratio=n/a (_TROVANE_GETPRIVSTR %.1f us at 1%% fill, %.1f us at "
                "99%% fill; GetPrivateProfileStringA alone %.1f us; information)\n",
                figures[0] / 1000, figures[1] / 1000, profileRead / 1000);
    DeleteFileA(file.c_str());
}

}  // namespace

bool HandleTableScenario()
{
    Heading("4. Handle table: allocate and free cycles on 65535 entries (operations 2 and 4)");
    const HandleTable* table = Host().Handles();
    Row("table capacity", Format("%u entries, %zu occupied before", table->capacity,
                                 OccupiedEntries()));
    const uint32_t usable = table->capacity - 1u;
    for (double fill : {0.01, 0.50, 0.99}) {
        FillTo(static_cast<size_t>(fill * usable));
        MeanSearch();
        const double lifo = TimeOne(AllocateThenFree, 20000, 11);
        const double lifoSearch = MeanSearch();
        const double scattered = TimeOne(FreeAnyThenAllocate, 20000, 11);
        const double scatteredSearch = MeanSearch();
        // Two operations per cycle.
        Row(Format("%2.0f%% fill, allocate then free the same", fill * 100),
            Format("%.2f M ops/s, search %.1f entries", 2e3 / lifo, lifoSearch));
        Row(Format("%2.0f%% fill, free any then allocate", fill * 100),
            Format("%.2f M ops/s, search %.1f entries", 2e3 / scattered, scatteredSearch));
        std::printf("bench: handles_%02.0f ratio=n/a (%.2f M ops/s search %.1f; scattered %.2f M "
                    "ops/s search %.1f)\n",
                    fill * 100, 2e3 / lifo, lifoSearch, 2e3 / scattered, scatteredSearch);
        FreeAll();
    }
    ReturnTextCost();
    Row("table occupied after", Format("%zu entries", OccupiedEntries()));
    return OccupiedEntries() == 0;
}

}  // namespace bench
