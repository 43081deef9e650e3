// The shipped Trovane.fll as Windows sees it: no TLS directory, imports from
// KERNEL32 and USER32 alone, and thread notifications turned off, so that
// threads the host starts and ends never enter the library; and no
// constructor or destructor that its missing start-up code would never run.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

class LibraryImageTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        module_ = GetModuleHandleA("Trovane.fll");
        ASSERT_NE(module_, nullptr);
    }
    const uint8_t* Image() const { return reinterpret_cast<const uint8_t*>(module_); }
    const IMAGE_NT_HEADERS32& Headers() const
    {
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(Image());
        return *reinterpret_cast<const IMAGE_NT_HEADERS32*>(Image() + dos->e_lfanew);
    }
    const IMAGE_DATA_DIRECTORY& Directory(int index) const
    {
        return Headers().OptionalHeader.DataDirectory[index];
    }
    HMODULE module_ = nullptr;
};

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The entry point, replaced for a while by one that counts its calls.
LONG entryCalls;

BOOL WINAPI CountingEntry(HINSTANCE, DWORD, LPVOID)
{
    InterlockedIncrement(&entryCalls);
    return TRUE;
}

class EntryPatch {
public:
    explicit EntryPatch(uint8_t* entry) : entry_(entry)
    {
        std::memcpy(saved_, entry_, sizeof saved_);
        uint8_t jump[sizeof saved_] = {0xE9};  // jmp rel32
        const int32_t distance = static_cast<int32_t>(
            reinterpret_cast<uintptr_t>(&CountingEntry) - reinterpret_cast<uintptr_t>(entry_ + 5));
        std::memcpy(jump + 1, &distance, sizeof distance);
        Write(jump);
    }
    ~EntryPatch() { Write(saved_); }
    EntryPatch(const EntryPatch&) = delete;
    EntryPatch& operator=(const EntryPatch&) = delete;

private:
    void Write(const uint8_t (&bytes)[5])
    {
        DWORD protection;
        VirtualProtect(entry_, sizeof bytes, PAGE_EXECUTE_READWRITE, &protection);
        std::memcpy(entry_, bytes, sizeof bytes);
        VirtualProtect(entry_, sizeof bytes, protection, &protection);
        FlushInstructionCache(GetCurrentProcess(), entry_, sizeof bytes);
    }
    uint8_t* entry_;
    uint8_t saved_[5];
};

DWORD WINAPI ShortThread(void*)
{
    return 0;
}

}  // namespace

TEST_F(LibraryImageTest, HasNoTlsDirectoryAndImportsOnlyKernel32AndUser32)
{
    EXPECT_EQ(Directory(IMAGE_DIRECTORY_ENTRY_TLS).VirtualAddress, 0u);
    EXPECT_EQ(Directory(IMAGE_DIRECTORY_ENTRY_TLS).Size, 0u);

    std::vector<std::string> imported;
    const IMAGE_DATA_DIRECTORY& imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(imports.VirtualAddress, 0u);
    for (const auto* descriptor =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(Image() + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor)
        imported.push_back(Upper(reinterpret_cast<const char*>(Image() + descriptor->Name)));
    EXPECT_EQ(imported, (std::vector<std::string>{"KERNEL32.DLL", "USER32.DLL"}));
    EXPECT_EQ(Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).Size, 0u);
}

TEST_F(LibraryImageTest, ThreadsTheHostStartsAndEndsNeverEnterTheLibrary)
{
    // Only the library's own DisableThreadLibraryCalls, made by its entry at
    // load, spares it the notifications counted here; the test makes none
    // before counting.
    ASSERT_NE(Headers().OptionalHeader.AddressOfEntryPoint, 0u);
    uint8_t* entry = const_cast<uint8_t*>(Image()) + Headers().OptionalHeader.AddressOfEntryPoint;
    entryCalls = 0;
    {
        const EntryPatch patch(entry);
        for (int i = 0; i < 3; ++i) {
            HANDLE thread = CreateThread(nullptr, 0, &ShortThread, nullptr, 0, nullptr);
            ASSERT_NE(thread, nullptr);
            EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
            CloseHandle(thread);
        }
    }
    EXPECT_EQ(entryCalls, 0);
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
    // Windows refuses DisableThreadLibraryCalls to an image with TLS
    // callbacks; this one has none, so the call succeeds.
    EXPECT_TRUE(DisableThreadLibraryCalls(module_));
}

TEST_F(LibraryImageTest, HoldsNoConstructorOrDestructorThatCouldNeverRun)
{
    // The library has no start-up code: a global object's constructor, or a
    // routine registered to run at load or unload, would never run. The
    // linker makes sections of their lists (.CRT, .ctors, .dtors) ...
    std::vector<std::string> names;
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(&Headers());
    const IMAGE_SECTION_HEADER* code = nullptr;
    for (WORD i = 0; i < Headers().FileHeader.NumberOfSections; ++i) {
        const std::string name(reinterpret_cast<const char*>(sections[i].Name),
                               strnlen(reinterpret_cast<const char*>(sections[i].Name), IMAGE_SIZEOF_SHORT_NAME));
        names.push_back(name);
        if (name == ".text")
            code = &sections[i];
    }
    for (const char* forbidden : {".CRT", ".ctors", ".dtors", ".tls"})
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(forbidden)), 0) << forbidden;
    // ... except that mingw's linker folds .ctors and .dtors into the code:
    // -1, the constructors, 0, then -1, the destructors, 0. Both lists must
    // be empty.
    ASSERT_NE(code, nullptr);
    const uint8_t* begin = Image() + code->VirtualAddress;
    const uint8_t* end = begin + code->Misc.VirtualSize;
    const uint8_t emptyLists[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_NE(std::search(begin, end, std::begin(emptyLists), std::end(emptyLists)), end)
        << "the lists of constructors and destructors are not empty";
}
