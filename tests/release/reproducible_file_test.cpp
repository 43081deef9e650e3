// The parts of Trovane.fll that would differ between two builds of one
// commit if the build let them: the time stamps of the PE headers, of the
// export directory and of the resource directory, debug data, and the
// folders the build ran in. And the version resource states the version
// that the file VERSION holds. And fllhost.exe, which the package holds too,
// needs nothing but what every Windows has.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/fll_host.h"
#include "trovane_version.h"

namespace {

class LibraryFile {
public:
    explicit LibraryFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    bool IsPe32() const
    {
        if (bytes_.size() < sizeof(IMAGE_DOS_HEADER))
            return false;
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE)
            return false;
        const auto* nt = Nt();
        return nt != nullptr && nt->Signature == IMAGE_NT_SIGNATURE &&
               nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC;
    }
    const IMAGE_NT_HEADERS32* Nt() const
    {
        return At<IMAGE_NT_HEADERS32>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
    }
    const IMAGE_DATA_DIRECTORY& Directory(int index) const
    {
        return Nt()->OptionalHeader.DataDirectory[index];
    }
    // The record at a relative virtual address, found through the section
    // that holds it; null when no section does.
    template <typename Record>
    const Record* AtRva(DWORD rva) const
    {
        const IMAGE_NT_HEADERS32* nt = Nt();
        const auto* sections = At<IMAGE_SECTION_HEADER>(
            At<IMAGE_DOS_HEADER>(0)->e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
            nt->FileHeader.SizeOfOptionalHeader);
        for (WORD i = 0; sections != nullptr && i < nt->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& section = sections[i];
            if (rva >= section.VirtualAddress &&
                rva < section.VirtualAddress + section.SizeOfRawData)
                return At<Record>(section.PointerToRawData + (rva - section.VirtualAddress));
        }
        return nullptr;
    }
    bool Contains(const std::string& text) const
    {
        return std::search(bytes_.begin(), bytes_.end(), text.begin(), text.end()) != bytes_.end();
    }

private:
    template <typename Record>
    const Record* At(size_t offset) const
    {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(Record))
            return nullptr;
        return reinterpret_cast<const Record*>(bytes_.data() + offset);
    }

    std::vector<char> bytes_;
};

class ReleasedLibrary : public ::testing::Test {
protected:
    ReleasedLibrary() : path_(FllHost::DefaultLibraryPath()), file_(path_) {}
    void SetUp() override { ASSERT_TRUE(file_.IsPe32()) << path_ << " is no PE32 file"; }

    std::string path_;
    LibraryFile file_;
};

TEST_F(ReleasedLibrary, HeadersCarryNoLinkTime)
{
    EXPECT_EQ(file_.Nt()->FileHeader.TimeDateStamp, 0u);
}

TEST_F(ReleasedLibrary, ExportDirectoryCarriesNoTime)
{
    const IMAGE_DATA_DIRECTORY& entry = file_.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    const auto* exports = file_.AtRva<IMAGE_EXPORT_DIRECTORY>(entry.VirtualAddress);
    ASSERT_NE(exports, nullptr);
    EXPECT_EQ(exports->TimeDateStamp, 0u);
}

TEST_F(ReleasedLibrary, ResourceDirectoryCarriesNoTime)
{
    const IMAGE_DATA_DIRECTORY& entry = file_.Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
    const auto* resources = file_.AtRva<IMAGE_RESOURCE_DIRECTORY>(entry.VirtualAddress);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->TimeDateStamp, 0u);
}

// Debug data would name the object files' folders, and a CodeView record
// carries a time and a random signature of its own.
TEST_F(ReleasedLibrary, HoldsNoDebugData)
{
    EXPECT_EQ(file_.Directory(IMAGE_DIRECTORY_ENTRY_DEBUG).Size, 0u);
    EXPECT_EQ(file_.Nt()->FileHeader.Characteristics & IMAGE_FILE_DEBUG_STRIPPED,
              IMAGE_FILE_DEBUG_STRIPPED);
}

TEST_F(ReleasedLibrary, NamesNeitherTheSourceNorTheBuildFolder)
{
    EXPECT_FALSE(file_.Contains(TROVANE_SOURCE_DIR)) << TROVANE_SOURCE_DIR;
    EXPECT_FALSE(file_.Contains(TROVANE_BINARY_DIR)) << TROVANE_BINARY_DIR;
}

TEST_F(ReleasedLibrary, VersionResourceStatesTheOneVersion)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path_.c_str(), &ignored);
    ASSERT_NE(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS,
              static_cast<DWORD>(TROVANE_VERSION_MAJOR << 16 | TROVANE_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(TROVANE_VERSION_PATCH << 16));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    for (const char* name : {"FileVersion", "ProductVersion"}) {
        char* text = nullptr;
        const std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
        ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&text),
                                   &length))
            << name;
        EXPECT_STREQ(text, TROVANE_VERSION_TEXT) << name;
    }
}

// fllhost.exe goes into the package, so that the library can be tried and
// the self-test run on Windows without the host: it may import only system
// libraries that every Windows has (its C and C++ runtime are linked in),
// and nothing that only Wine has.
TEST(PackagedFllhost, ImportsOnlySystemLibrariesAndNothingOfWine)
{
    const std::string path = FllHost::DefaultLibraryPath().substr(
                                 0, FllHost::DefaultLibraryPath().size() - strlen("Trovane.fll")) +
                             "fllhost.exe";
    const LibraryFile file(path);
    ASSERT_TRUE(file.IsPe32()) << path << " is no PE32 file";

    std::vector<std::string> libraries;
    std::vector<std::string> wineFunctions;
    const IMAGE_DATA_DIRECTORY& entry = file.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (const auto* descriptor = file.AtRva<IMAGE_IMPORT_DESCRIPTOR>(entry.VirtualAddress);
         descriptor != nullptr && descriptor->Name != 0; ++descriptor) {
        const char* name = file.AtRva<char>(descriptor->Name);
        ASSERT_NE(name, nullptr);
        std::string library(name);
        for (char& c : library)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        libraries.push_back(library);
        for (const auto* thunk = file.AtRva<IMAGE_THUNK_DATA32>(descriptor->OriginalFirstThunk);
             thunk != nullptr && thunk->u1.AddressOfData != 0; ++thunk) {
            if (IMAGE_SNAP_BY_ORDINAL32(thunk->u1.Ordinal))
                continue;
            const auto* byName = file.AtRva<IMAGE_IMPORT_BY_NAME>(thunk->u1.AddressOfData);
            ASSERT_NE(byName, nullptr);
            const std::string function(reinterpret_cast<const char*>(byName->Name));
            if (function.compare(0, 5, "wine_") == 0 || function.compare(0, 6, "__wine") == 0)
                wineFunctions.push_back(library + " " + function);
        }
    }
    std::sort(libraries.begin(), libraries.end());
    EXPECT_EQ(libraries,
              (std::vector<std::string>{"KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL", "VERSION.DLL"}));
    EXPECT_EQ(wineFunctions, std::vector<std::string>{});
    EXPECT_EQ(file.Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).Size, 0u);
}

}  // namespace
