#include "tests/events/link_table_dump.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "events/entry_stubs.h"
#include "events/link_table.h"
#include "tests/support/library_path.h"

namespace {

// Every global symbol the map names, with its address at the linked image
// base.
using Symbols = std::map<std::string, uintptr_t>;

// GNU ld's map names a symbol on a line of its own: its address, then its
// name, and nothing else.
Symbols ReadMap(const std::string& path)
{
    Symbols symbols;
    std::ifstream map(path);
    std::string line;
    while (std::getline(map, line)) {
        std::istringstream words(line);
        std::string address, name, rest;
        if (!(words >> address >> name) || (words >> rest))
            continue;
        if (address.compare(0, 2, "0x") != 0 || name.empty() || name[0] == '0' || name == ".")
            continue;
        symbols[name] = static_cast<uintptr_t>(std::strtoull(address.c_str(), nullptr, 16));
    }
    return symbols;
}

// The image base the DLL file was linked at, read from the file itself (the
// loaded image's header may name where it was loaded instead).
uintptr_t LinkedImageBase(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char*>(&dos), sizeof dos);
    IMAGE_NT_HEADERS32 nt{};
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&nt), sizeof nt);
    return file ? nt.OptionalHeader.ImageBase : 0;
}

class Library {
public:
    Library(HMODULE module, const Symbols& symbols, uintptr_t linkedBase)
        : module_(reinterpret_cast<uintptr_t>(module)), symbols_(symbols), linkedBase_(linkedBase)
    {
    }

    template <typename T>
    const T* Find(const char* name) const
    {
        // PE maps may or may not show the leading underscore of C names.
        for (const std::string& spelling : {std::string(name), "_" + std::string(name)}) {
            const auto found = symbols_.find(spelling);
            if (found != symbols_.end())
                return reinterpret_cast<const T*>(found->second - linkedBase_ + module_);
        }
        return nullptr;
    }

    // An address in words: an entry's procedure, elsewhere in the library,
    // or outside it. (The map names only the library's global symbols.)
    std::string Name(uintptr_t address) const
    {
        char text[64];
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module_);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(module_ + dos->e_lfanew);
        const auto* stubs = Find<unsigned char>("entryStubs");
        const uintptr_t first = reinterpret_cast<uintptr_t>(stubs);
        if (stubs != nullptr && address >= first && address < first + kLinkCapacity * kEntryStubSize &&
            (address - first) % kEntryStubSize == 0)
            std::snprintf(text, sizeof text, "0x%08x (entry %d's procedure)", static_cast<unsigned>(address),
                          static_cast<int>((address - first) / kEntryStubSize));
        else if (address >= module_ && address < module_ + nt->OptionalHeader.SizeOfImage)
            std::snprintf(text, sizeof text, "0x%08x (the library's, +0x%x)", static_cast<unsigned>(address),
                          static_cast<unsigned>(address - module_));
        else
            std::snprintf(text, sizeof text, "0x%08x (from outside)", static_cast<unsigned>(address));
        return text;
    }

private:
    uintptr_t module_;
    const Symbols& symbols_;
    uintptr_t linkedBase_;
};

const char* StateName(LinkState state)
{
    switch (state) {
    case LinkState::Unused:
        return "unused";
    case LinkState::Live:
        return "live";
    case LinkState::Passing:
        return "passing";
    case LinkState::TakenOut:
        return "taken out";
    }
    return "state ?";
}

const char* KindName(LinkKind kind)
{
    switch (kind) {
    case LinkKind::MainWindow:
        return "main window";
    case LinkKind::KeepActive:
        return "keep-active";
    case LinkKind::Child:
        return "child";
    }
    return "kind ?";
}

std::string Describe(const Library& library)
{
    const auto* links = library.Find<ChainLink>("chainLinks");
    const auto* clock = library.Find<uint32_t>("chainClock");
    const auto* depth = library.Find<int>("runningFrameDepth");
    const auto* frames = library.Find<RunningFrame>("runningFrames");
    if (links == nullptr || clock == nullptr || depth == nullptr || frames == nullptr)
        return "the map names no link table\n";
    std::ostringstream text;
    text << "the library's link table (chain clock " << *clock << ", " << *depth << " frames running):\n";
    int used = 0;
    for (int index = 0; index < kLinkCapacity; ++index) {
        const ChainLink& link = links[index];
        if (link.state == LinkState::Unused)
            continue;
        ++used;
        char window[16];
        std::snprintf(window, sizeof window, "0x%08x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(link.window)));
        text << "  entry " << index << ": " << StateName(link.state) << ", " << KindName(link.kind) << ", window "
             << window << (IsWindow(link.window) ? "" : " (gone)") << ", replaced "
             << library.Name(reinterpret_cast<uintptr_t>(link.replaced)) << (link.unicode ? ", unicode" : "")
             << (link.outsideSeen ? ", someone outside may hold it" : "")
             << ", frames " << link.frames << ", put in at " << link.putInAt << ", taken out at "
             << link.takenOutAt << "\n";
    }
    if (used == 0)
        text << "  every entry unused\n";
    for (int at = 0; at < *depth && at < kTrackedFrames; ++at)
        text << "  frame " << at << ": entry " << frames[at].link << ", began at " << frames[at].startedAt << "\n";
    return text.str();
}

// Prints the table at the first failure of each test.
class DumpAtFirstFailure : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { dumped_ = false; }
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed() || dumped_)
            return;
        dumped_ = true;
        std::printf("%s", DescribeLinkTable().c_str());
        std::fflush(stdout);
    }
    bool dumped_ = false;
};

const bool kDumpListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DumpAtFirstFailure);
    return true;
}();

}  // namespace

std::string DescribeLinkTable()
{
    const std::string path = TestLibraryPath();
    const HMODULE module = GetModuleHandleA(path.c_str());
    if (module == nullptr)
        return "the library is not loaded: no link table to show\n";
    const std::string mapPath = path.substr(0, path.size() - std::string(".fll").size()) + ".map";
    const Symbols symbols = ReadMap(mapPath);
    const uintptr_t base = LinkedImageBase(path);
    if (symbols.empty() || base == 0)
        return "no map of the library at " + mapPath + ": no link table to show\n";
    return Describe(Library(module, symbols, base));
}
