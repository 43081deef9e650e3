// The library's footprint: the size of Trovane.fll, the modules it imports
// and exports, and whether the stand-in process's private memory grows over
// a million mixed requests.
#include "bench/bench_support.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

namespace {

// Both goals are divisors for a ratio judged against 1.0, so a file of 32768 bytes scores 0.5 and
// one of 65536 bytes just meets its goal.
constexpr size_t kSizeGoal = 64 * 1024;
constexpr size_t kGrowthGoal = 64 * 1024;

// Returns an empty vector when the file cannot be opened or is read short. PeImage then finds no
// header in it, so FileScenario reports the failure through Valid.
std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Binary mode keeps line ends untranslated, so the count from fread can match the size from
    // ftell.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        bytes.clear();
    std::fclose(file);
    return bytes;
}

// The names a PE image imports from and exports, read from its file.
class PeImage {
public:
    // Takes over the bytes and sets nt_ only if the DOS header, the NT headers and both signatures
    // check out; at the first failed test it stays null. nt_ points into bytes_, so the buffer
    // must not change or move afterwards.
    explicit PeImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
    {
        if (bytes_.size() < sizeof(IMAGE_DOS_HEADER))
            return;
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes_.data());
        if (dos->e_magic != IMAGE_DOS_SIGNATURE ||
            static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS32) > bytes_.size())
            return;
        nt_ = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes_.data() + dos->e_lfanew);
        // Only the 32-bit optional header is accepted, because the 64-bit one places its data
        // directories at another offset.
        if (nt_->Signature != IMAGE_NT_SIGNATURE ||
            nt_->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
            nt_ = nullptr;
    }

    // Must be true before Imports or Exports is called, as both follow nt_ without testing it.
    bool Valid() const { return nt_ != nullptr; }

    std::vector<std::string> Imports() const
    {
        std::vector<std::string> names;
        const auto& directory = nt_->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // The import table carries no count here; a descriptor whose Name is 0 ends it. An image
        // without the directory has address 0, for which At returns null, and the list stays
        // empty.
        for (auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(directory.VirtualAddress);
             entry != nullptr && entry->Name != 0; ++entry) {
            if (const char* name = At<char>(entry->Name))
                names.push_back(name);
        }
        return names;
    }

    std::vector<std::string> Exports() const
    {
        std::vector<std::string> names;
        const auto& directory = nt_->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
        const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(directory.VirtualAddress);
        // No export directory means no exports, which FileScenario counts as a missed goal.
        if (exports == nullptr)
            return names;
        const auto* nameAddresses = At<DWORD>(exports->AddressOfNames);
        for (DWORD i = 0; nameAddresses != nullptr && i < exports->NumberOfNames; ++i) {
            if (const char* name = At<char>(nameAddresses[i]))
                names.push_back(name);
        }
        // Exports by ordinal alone have no name; count them too.
        for (DWORD i = exports->NumberOfNames; i < exports->NumberOfFunctions; ++i)
            names.push_back("(ordinal)");
        return names;
    }

private:
    // The file position of a relative virtual address, through the sections.
    template <typename T>
    const T* At(DWORD rva) const
    {
        // Address 0 marks an absent directory or table.
        if (rva == 0)
            return nullptr;
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt_);
        for (WORD i = 0; i < nt_->FileHeader.NumberOfSections; ++i, ++section) {
            // The two sizes can differ either way: raw data is padded to the file alignment, while
            // a zero-filled tail exists only in memory. The larger one covers both cases.
            const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
            if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size) {
                // For example, address 0x2010 in a section loaded at 0x2000 with its raw data at
                // 0x800 lies at file position 0x810. The check below covers one T from there, not
                // a whole array or string.
                const size_t offset = rva - section->VirtualAddress + section->PointerToRawData;
                return offset + sizeof(T) <= bytes_.size()
                           ? reinterpret_cast<const T*>(bytes_.data() + offset)
                           : nullptr;
            }
        }
        return nullptr;
    }

    std::vector<uint8_t> bytes_;
    const IMAGE_NT_HEADERS32* nt_ = nullptr;
};

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Judges size, imports and exports separately and prints all three results before combining them,
// so one miss does not hide the others.
bool FileScenario()
{
    const std::vector<uint8_t> bytes = ReadWholeFile(FllHost::DefaultLibraryPath());
    const PeImage image(bytes);
    if (!image.Valid()) {
        NotAvailable("dll_size", "Trovane.fll is not a PE32 image");
        return false;
    }
    const std::vector<std::string> imports = image.Imports();
    const std::vector<std::string> exports = image.Exports();
    Row("Trovane.fll size", Format("%zu bytes (%.1f KiB)", bytes.size(), bytes.size() / 1024.0));
    Row("imports", Joined(imports));
    Row("exports", Joined(exports));

    bool importsMet = true;
    for (const std::string& name : imports) {
        // Module names are compared without regard to case, as Windows does. A single other name
        // turns the result false for good.
        importsMet = importsMet && (_stricmp(name.c_str(), "KERNEL32.dll") == 0 ||
                                    _stricmp(name.c_str(), "USER32.dll") == 0);
    }
    // The one permitted export must also have this exact decorated name; an extra export, named or
    // by ordinal, misses the goal.
    const bool exportsMet = exports.size() == 1 && exports[0] == "@DispatchAPI@4";
    const bool sizeMet = Verdict("dll_size", static_cast<double>(bytes.size()) / kSizeGoal, 1.0,
                                 Format("(%zu bytes of at most %zu)", bytes.size(), kSizeGoal));
    std::printf("bench: dll_imports %s (%s; only KERNEL32 and USER32 allowed)\n",
                importsMet ? "met" : "MISSED", Joined(imports).c_str());
    std::printf("bench: dll_exports %s (%s)\n", exportsMet ? "met" : "MISSED",
                Joined(exports).c_str());
    return sizeMet && importsMet && exportsMet;
}

// Committed private pages, counted region by region: what PrivateUsage
// reports on Windows, where Wine leaves that counter at 0.
size_t CommittedPrivateBytes()
{
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr;
         VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        // Mapped files and loaded images have other types and are left out, as are reserved pages
        // without storage.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        // A region that ends at the top of the address space makes the next address wrap to a low
        // one: 0xFFFF0000 + 0x10000 gives 0 in 32 bits. Without this stop the walk would start
        // over.
        if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < address)
            break;
    }
    return total;
}

// Set by PrivateBytes when it falls back to another counter, and printed by MemoryScenario once
// both readings are taken.
const char* privateSource = "PrivateUsage";

// Tries three sources in order and takes the first that is not 0. The counters start zeroed, so a
// failed query also ends in the page walk. Two readings compare only if the same source served
// both.
size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(),
                         reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    if (counters.PrivateUsage != 0)
        return counters.PrivateUsage;
    if (counters.PagefileUsage != 0) {
        privateSource = "PagefileUsage (PrivateUsage reads 0 here)";
        return counters.PagefileUsage;
    }
    privateSource = "committed private pages (PrivateUsage reads 0 here)";
    return CommittedPrivateBytes();
}

// A request for a row with its parameters, made once and reused.
struct PreparedCall {
    Request request;
    void Prepare(const char* row, std::vector<HostValue> params)
    {
        request.header.op = kOpCallFunction;
        request.header.target = reinterpret_cast<uint32_t>(RowFunction(row));
        // Request has room for four parameters, so further ones are not copied.
        for (size_t i = 0; i < params.size() && i < 4; ++i)
            request.Params()->params[i] = params[i];
    }
    void Run() { Entry()(&request.header); }
};

// Holds the prepared requests and the running total. The title text belongs to this object:
// windowByTitle carries its handle on every run, so it is freed only in the destructor.
struct MixedCalls {
    PreparedCall mainWindow, windowTop, windowByTitle, failing, colour;
    uint32_t title = 0;
    uint64_t done = 0;

    MixedCalls()
    {
        HostValue window = {};
        window.intValue = static_cast<int32_t>(reinterpret_cast<uintptr_t>(Host().MainWindow()));
        HostValue text = {};
        // The length travels apart from the handle and must match the text: "Trovane host" has 12
        // characters.
        text.length = 12;
        title = Host().AllocText("Trovane host");
        text.handle = title;
        HostValue unresizable = {};
        unresizable.length = 4;  // handle 0: host error 182
        HostValue factor = {};
        factor.realValue = 0.5;
        mainWindow.Prepare("_TROVANE_GETMAINHWND", {});
        windowTop.Prepare("_TROVANE_GETWINDOWTOP", {window});
        windowByTitle.Prepare("_TROVANE_GETWINDOWHWND", {text});
        failing.Prepare("_TROVANE_GETWINDOWHWND", {unresizable});
        colour.Prepare("_TROVANE_GETGRADCOLOR", {factor});
    }
    ~MixedCalls() { Host().FreeHandle(title); }

    // Eleven requests of every kind the host sends most.
    void RunUntil(uint64_t total)
    {
        // The total is checked once per turn, so a run ends on a multiple of 11: a total of 1000
        // stops at 1001. A later call carries on from there.
        while (done < total) {
            // The handle and the slot are both released within the turn, so neither piles up over
            // the run.
            const uint32_t handle = Dispatch(kOpHandleAlloc, 32, 1);
            Dispatch(kOpHandlePointer, handle);
            Dispatch(kOpHandleFree, handle);
            const uint32_t slot = Dispatch(kOpSlotAdd, 0xC0DE);
            Dispatch(kOpSlotGet, slot);
            Dispatch(kOpSlotRemove, slot);
            mainWindow.Run();
            windowTop.Run();
            windowByTitle.Run();
            failing.Run();
            colour.Run();
            done += 11;
            // The stand-in logs every service; its log is not the library's.
            if (done % 1100 == 0)
                Host().Log().Clear();
        }
        // Empties the log before the caller reads the memory figure, so leftover entries weigh on
        // neither reading.
        Host().Log().Clear();
    }
};

// The first reading comes after about a thousand requests, so that what is set up on first use is
// already in the baseline and only continued growth counts.
bool MemoryScenario()
{
    MixedCalls calls;
    calls.RunUntil(1000);
    const size_t early = PrivateBytes();
    const double start = NowSeconds();
    calls.RunUntil(1000000);
    const double seconds = NowSeconds() - start;
    const size_t late = PrivateBytes();
    // Signed, because memory can also shrink: from 500 KiB to 480 KiB gives -20480 bytes and a
    // ratio of -0.3125, which meets the goal.
    const long long growth = static_cast<long long>(late) - static_cast<long long>(early);
    Row("private memory after 1,000 mixed requests", Format("%zu KiB", early / 1024));
    Row("private memory after 1,000,000 mixed requests", Format("%zu KiB", late / 1024));
    Row("mixed requests per second", Format("%.0f", (1000000 - 1000) / seconds));
    Row("measured as", privateSource);
    return Verdict("memory_growth", static_cast<double>(growth) / kGrowthGoal, 1.0,
                   Format("(%lld bytes of at most %zu)", growth, kGrowthGoal));
}

}  // namespace

bool FootprintScenario()
{
    Heading("5. Footprint: Trovane.fll on disk and the stand-in's private memory");
    // Both parts run before their results are combined, so a missed file goal does not skip the
    // memory figures.
    const bool file = FileScenario();
    const bool memory = MemoryScenario();
    return file && memory;
}

}  // namespace bench
