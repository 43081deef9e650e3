// Profile strings written and read back through real INI files.
#include "tests/functions/host_texts.h"
#include "tests/functions/import_patch.h"
#include "tests/functions/temporary_ini_file.h"
#include "tests/support/host_fixture.h"

namespace {

class ProfileFunctionsTest : public HostFixture {
protected:
    CallOutcome Write(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& file)
    {
        HostTexts texts(host(), {section, key, value, file});
        const CallOutcome outcome = host().Call("_TROVANE_WRITEPRIVSTR", texts.Args());
        EXPECT_EQ(texts.Locks(), 0u);
        return outcome;
    }
    CallOutcome Read(const std::string& section, const std::string& key, const std::string& file)
    {
        HostTexts texts(host(), {section, key, file});
        const CallOutcome outcome = host().Call("_TROVANE_GETPRIVSTR", texts.Args());
        EXPECT_EQ(texts.Locks(), 0u);
        return outcome;
    }
    std::string ReadText(const std::string& section, const std::string& key, const std::string& file)
    {
        const CallOutcome outcome = Read(section, key, file);
        EXPECT_TRUE(outcome.HasValue());
        if (!outcome.HasValue())
            return "(no value)";
        EXPECT_EQ(outcome.Value().type, 'H');
        EXPECT_EQ(outcome.Value().length, outcome.Value().text.size());
        return outcome.Value().text;
    }

    TemporaryIniFile ini_;
};

}  // namespace

TEST_F(ProfileFunctionsTest, AWrittenStringIsReadBack)
{
    EXPECT_TRUE(Write("Menu", "Colour", "Blue", ini_.path()).Value().IsTrue());
    Read("Menu", "Colour", ini_.path());
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_WRITEPRIVSTR",
        "service 11 logical .T.",
        "call _TROVANE_GETPRIVSTR",
        "service 11 text \"Blue\"",
    });
    EXPECT_EQ(ini_.Bytes(), "[Menu]\r\nColour=Blue\r\n");
}

TEST_F(ProfileFunctionsTest, AnythingMissingOrEmptyReadsAsTheEmptyText)
{
    TemporaryIniFile missing;
    ASSERT_TRUE(Write("Menu", "Colour", "Blue", ini_.path()).Value().IsTrue());
    // An empty string keeps its key, with nothing after the equals sign.
    ASSERT_TRUE(Write("Menu", "Empty", "", ini_.path()).Value().IsTrue());
    EXPECT_EQ(ini_.Bytes(), "[Menu]\r\nColour=Blue\r\nEmpty=\r\n");
    struct Case {
        const char* what;
        std::string section, key, file;
    };
    const Case cases[] = {
        {"a missing file", "Menu", "Colour", missing.path()},
        {"a missing section", "Bands", "Colour", ini_.path()},
        {"a missing key", "Menu", "Size", ini_.path()},
        {"an empty value", "Menu", "Empty", ini_.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host().Log().Clear();
        EXPECT_EQ(ReadText(c.section, c.key, c.file), "");
        EXPECT_SEQUENCE(log(), {"call _TROVANE_GETPRIVSTR", "service 11 text \"\""});
    }
    EXPECT_FALSE(missing.Exists());
}

TEST_F(ProfileFunctionsTest, ALongValueIsCutToTheBuffer)
{
    std::string value;
    for (int i = 0; i < 600; ++i)
        value += static_cast<char>('a' + i % 26);
    struct Case {
        size_t length;
        size_t expected;
    };
    for (const Case& c : {Case{498, 498}, Case{499, 499}, Case{500, 499}, Case{600, 499}}) {
        SCOPED_TRACE("value of " + std::to_string(c.length));
        ASSERT_TRUE(Write("Long", "Value", value.substr(0, c.length), ini_.path()).Value().IsTrue());
        EXPECT_EQ(ReadText("Long", "Value", ini_.path()), value.substr(0, c.expected));
    }
}

TEST_F(ProfileFunctionsTest, TextsGoToWindowsByteForByte)
{
    TemporaryIniFile accented("trovane \xE9t\xE9");
    const std::string section = "Main menu \xC4";
    const std::string key = "Band colour \xFC";
    const std::string value = "light blue \xE9\xE8\xA7 and more";
    ASSERT_TRUE(Write(section, key, value, accented.path()).Value().IsTrue());
    EXPECT_TRUE(accented.Exists());
    EXPECT_EQ(accented.Bytes(), "[" + section + "]\r\n" + key + "=" + value + "\r\n");
    EXPECT_EQ(ReadText(section, key, accented.path()), value);
}

TEST_F(ProfileFunctionsTest, AFailedWriteIsReportedAsFalse)
{
    EXPECT_FALSE(Write("Menu", "Colour", "Blue", "C:\\no such directory\\trovane.ini").Value().IsTrue());
    EXPECT_SEQUENCE(log(), {"call _TROVANE_WRITEPRIVSTR", "service 11 logical .F."});
}

namespace {

// A handle table with room for the three parameters and nothing more.
class FullHandleTableTest : public ProfileFunctionsTest {
protected:
    HostOptions Options() const override { return HostOptions{4}; }
};

}  // namespace

TEST_F(FullHandleTableTest, WithNoHandleForTheValueNothingIsReturnedAndAllIsUnlocked)
{
    ASSERT_TRUE(WritePrivateProfileStringA("Menu", "Colour", "Blue", ini_.path().c_str()));
    HostTexts texts(host(), {"Menu", "Colour", ini_.path()});
    ASSERT_NE(texts[3].handle, 0u);
    const CallOutcome outcome = host().Call("_TROVANE_GETPRIVSTR", texts.Args());
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_EQ(texts.Locks(), 0u);
    EXPECT_SEQUENCE(log(), {"call _TROVANE_GETPRIVSTR"});
}

namespace {

// A file name of exactly `length` characters in the temporary directory,
// deleted at the end whatever was written.
class IniPathOfLength {
public:
    explicit IniPathOfLength(size_t length)
    {
        char directory[MAX_PATH];
        GetTempPathA(sizeof directory, directory);
        prefix_ = std::string(directory) + "trovane limit " + std::to_string(GetCurrentProcessId());
        path_ = prefix_;
        path_.resize(length - 4, 'x');
        path_ += ".ini";
    }
    ~IniPathOfLength() { DeleteFileA(path_.c_str()); }
    IniPathOfLength(const IniPathOfLength&) = delete;
    IniPathOfLength& operator=(const IniPathOfLength&) = delete;

    const std::string& path() const { return path_; }
    // Whether any file of this test's names exists (the long one cannot be
    // looked at through its own name).
    bool AnyExists() const
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((prefix_ + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return false;
        FindClose(search);
        return true;
    }

private:
    std::string prefix_;
    std::string path_;
};

}  // namespace

namespace {

// The profile calls the library makes, counted through its import table: at
// 260 characters Wine 8 refuses a file name by itself, so only the count
// tells whether the library refused it first.
struct ProfileCalls {
    int writes = 0;
    int reads = 0;
};
ProfileCalls profileCalls;

BOOL WINAPI CountedWrite(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    ++profileCalls.writes;
    return WritePrivateProfileStringA(section, key, value, file);
}

DWORD WINAPI CountedRead(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                         LPCSTR file)
{
    ++profileCalls.reads;
    return GetPrivateProfileStringA(section, key, fallback, buffer, size, file);
}

// The library's two profile calls counted in profileCalls for as long as it
// lives.
class CountedProfileCalls {
public:
    CountedProfileCalls()
        : write_(GetModuleHandleA("Trovane.fll"), "KERNEL32.dll", "WritePrivateProfileStringA",
                 reinterpret_cast<const void*>(&CountedWrite)),
          read_(GetModuleHandleA("Trovane.fll"), "KERNEL32.dll", "GetPrivateProfileStringA",
                reinterpret_cast<const void*>(&CountedRead))
    {
    }
    bool Applied() const { return write_.Applied() && read_.Applied(); }

private:
    const ImportPatch write_;
    const ImportPatch read_;
};

}  // namespace

TEST_F(ProfileFunctionsTest, TextsWindowsCannotTakeWholeAreRefusedBeforeWindowsIsAsked)
{
    const CountedProfileCalls counted;
    ASSERT_TRUE(counted.Applied());
    // File names from MAX_PATH (260) characters, and sections, keys and
    // values from 32,767 characters, are refused: writing answers .F. and
    // writes nothing, reading answers the empty text. Just below, every text
    // is written and read back whole.
    enum Part { kSection, kKey, kValue, kFile };
    struct Case {
        Part part;
        size_t length;
        bool refused;
    };
    const Case cases[] = {
        {kFile, 259, false},     {kFile, 260, true},
        {kSection, 32766, false}, {kSection, 32767, true}, {kSection, 40000, true},
        {kKey, 32766, false},     {kKey, 32767, true},
        {kValue, 32766, false},   {kValue, 32767, true},   {kValue, 70000, true},
    };
    const char* const kPartNames[] = {"section", "key", "value", "file name"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kPartNames[c.part]) + " of " + std::to_string(c.length));
        IniPathOfLength longFile(c.part == kFile ? c.length : 20);
        TemporaryIniFile shortFile;
        const std::string text(c.length, 'k');
        const std::string section = c.part == kSection ? text : "Menu";
        const std::string key = c.part == kKey ? text : "Colour";
        const std::string value = c.part == kValue ? text : "Blue";
        const std::string file = c.part == kFile ? longFile.path() : shortFile.path();

        host().Log().Clear();
        profileCalls = ProfileCalls();
        const CallOutcome written = Write(section, key, value, file);
        ASSERT_TRUE(written.HasValue());
        EXPECT_EQ(written.Value().IsTrue(), !c.refused);
        const CallOutcome read = Read(section, key, file);
        ASSERT_TRUE(read.HasValue());
        // The read takes no value: a value too long refuses only the write.
        EXPECT_EQ(profileCalls.writes, c.refused ? 0 : 1);
        EXPECT_EQ(profileCalls.reads, c.refused && c.part != kValue ? 0 : 1);
        if (c.refused) {
            EXPECT_FALSE(c.part == kFile ? longFile.AnyExists() : shortFile.Exists());
            EXPECT_EQ(read.Value().text, "");
        } else if (c.part == kValue) {
            // More than a read can hand back: the file holds it whole.
            EXPECT_EQ(shortFile.Bytes(), "[Menu]\r\nColour=" + value + "\r\n");
            EXPECT_EQ(read.Value().text, value.substr(0, 499));
        } else {
            EXPECT_EQ(read.Value().text, "Blue");
        }
    }
}

TEST_F(ProfileFunctionsTest, OverlongFileNamesWithoutABackslashAreRefused)
{
    // Such names made the profile code of Wine fault, and the host hang in
    // a crash debugger or die.
    for (size_t length : {1000, 5000}) {
        SCOPED_TRACE("file name of " + std::to_string(length));
        const std::string file(length, 'f');
        host().Log().Clear();
        EXPECT_FALSE(Write("Menu", "Colour", "Blue", file).Value().IsTrue());
        EXPECT_EQ(ReadText("Menu", "Colour", file), "");
        EXPECT_SEQUENCE(log(), {"call _TROVANE_WRITEPRIVSTR", "service 11 logical .F.",
                                "call _TROVANE_GETPRIVSTR", "service 11 text \"\""});
    }
}

TEST_F(ProfileFunctionsTest, EveryParameterStaysLockedWhileTheValueIsHandedBack)
{
    struct Case {
        const char* function;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"_TROVANE_WRITEPRIVSTR", {"Menu", "Colour", "Blue", ini_.path()}},
        {"_TROVANE_GETPRIVSTR", {"Menu", "Colour", ini_.path()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        HostTexts texts(host(), c.texts);
        std::vector<unsigned> locksAtValue;
        host().OnService([&](const ServiceCall& call) {
            if (call.service == kServiceReturnValue)
                locksAtValue.push_back(texts.Locks());
        });
        host().Call(c.function, texts.Args());
        host().OnService(nullptr);
        EXPECT_EQ(locksAtValue, std::vector<unsigned>{static_cast<unsigned>(c.texts.size())});
        EXPECT_EQ(texts.Locks(), 0u);
    }
}

TEST_F(ProfileFunctionsTest, OneHandleForTwoTextsIsSizedForTheLongerOne)
{
    // A host may pass one handle for two texts of a call, at any two
    // positions. Its block holds the longer text; both terminators go into
    // it, so both texts read as the shorter one. Here the block holds the
    // file name and more after it, and the shorter length is the file
    // name's, so both texts of the pair read as the file name: the file name
    // itself too, which comes last, where it is the longer of the two in
    // half of the cases.
    const std::string& file = ini_.path();
    const std::string longer = file + " and more";
    struct Function {
        const char* name;
        std::vector<std::string> texts;
    };
    const Function functions[] = {
        {"_TROVANE_WRITEPRIVSTR", {"Menu", "Colour", "Blue", file}},
        {"_TROVANE_GETPRIVSTR", {"Menu", "Colour", file}},
    };
    for (const Function& function : functions) {
        const size_t count = function.texts.size();
        const bool writes = count == 4;
        for (size_t first = 1; first <= count; ++first) {
            for (size_t second = first + 1; second <= count; ++second) {
                for (bool secondLonger : {false, true}) {
                    SCOPED_TRACE(std::string(function.name) + ", texts " + std::to_string(first) +
                                 " and " + std::to_string(second) + ", the " +
                                 (secondLonger ? "second" : "first") + " longer");
                    std::vector<std::string> given = function.texts;
                    given[first - 1] = longer;
                    std::vector<std::string> seen = function.texts;
                    seen[first - 1] = seen[second - 1] = file;
                    if (!writes) {
                        ASSERT_TRUE(WritePrivateProfileStringA(seen[0].c_str(), seen[1].c_str(),
                                                               "Found", file.c_str()));
                    }
                    HostTexts texts(host(), given);
                    const uint32_t own = texts[second].handle;
                    const uint32_t handle = texts[first].handle;
                    texts[second].handle = handle;
                    const uint32_t fileLength = static_cast<uint32_t>(file.size());
                    const uint32_t longerLength = static_cast<uint32_t>(longer.size());
                    texts[first].length = secondLonger ? fileLength : longerLength;
                    texts[second].length = secondLonger ? longerLength : fileLength;
                    auto blockSize = [&] {
                        return GlobalSize(reinterpret_cast<HGLOBAL>(host().Handles()->blocks[handle]));
                    };
                    SIZE_T sizeAtValue = 0;
                    unsigned locksAtValue = 0;
                    host().OnService([&](const ServiceCall& call) {
                        if (call.service == kServiceReturnValue) {
                            sizeAtValue = blockSize();
                            locksAtValue = host().LockCount(handle);
                        }
                    });
                    host().Log().Clear();
                    host().Call(function.name, texts.Args());
                    host().OnService(nullptr);
                    EXPECT_SEQUENCE(log(), {"call " + std::string(function.name),
                                            writes ? "service 11 logical .T."
                                                   : "service 11 text \"Found\""});
                    EXPECT_GE(sizeAtValue, kBlockTagSize + longerLength + 1);
                    EXPECT_EQ(locksAtValue, 2u);  // once for each parameter that names it
                    EXPECT_EQ(host().LockCount(handle), 0u);
                    EXPECT_EQ(texts.Locks(), 0u);
                    if (writes) {
                        EXPECT_EQ(ini_.Bytes(),
                                  "[" + seen[0] + "]\r\n" + seen[1] + "=" + seen[2] + "\r\n");
                    }
                    texts[second].handle = own;
                    DeleteFileA(file.c_str());
                }
            }
        }
    }
}

TEST_F(ProfileFunctionsTest, SectionsAndKeysThatNameNothingAreRefusedBeforeWindowsIsAsked)
{
    const CountedProfileCalls counted;
    ASSERT_TRUE(counted.Applied());
    // Windows NT's profile code faults on an empty section or key in a
    // write, so neither reaches it: the write answers .F. and writes nothing,
    // the read answers the empty text. The profile code strips blanks around
    // a name, so a name of blanks only is refused too; a text whose first
    // character is a NUL is empty to Windows. The host's empty text is a
    // block of no data bytes ("" below), which the library sizes for its
    // terminator. An empty or blank value, and a name with blanks around
    // something, are written as ever; what each reads back is the value
    // without the blanks around it, or the empty text when refused.
    struct Case {
        const char* what;
        std::string section, key, value;
        bool refused;
        std::string readBack;
    };
    const Case cases[] = {
        {"an empty section", "", "Colour", "Blue", true, ""},
        {"an empty key", "Menu", "", "Blue", true, ""},
        {"both empty", "", "", "Blue", true, ""},
        {"a section of one blank", " ", "Colour", "Blue", true, ""},
        {"a key of blanks and tabs", "Menu", " \t  ", "Blue", true, ""},
        {"a key of a line break", "Menu", "\r\n", "Blue", true, ""},
        // 0x1A, the old end-of-file mark, is stripped around names as a blank.
        {"a section of blanks and 0x1A", " \x1A\t", "Colour", "Blue", true, ""},
        {"a section that starts with a NUL", std::string("\0Menu", 5), "Colour", "Blue", true, ""},
        {"an empty value", "Menu", "Colour", "", false, ""},
        {"a value of one blank", "Menu", "Colour", " ", false, ""},
        {"a one-letter section and key", "M", "C", "Blue", false, "Blue"},
        {"a section and key with blanks around them", " Menu ", "\tColour ", "Blue", false, "Blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryIniFile file;
        ASSERT_TRUE(WritePrivateProfileStringA("Other", "Key", "Kept", file.path().c_str()));
        const std::string before = file.Bytes();
        host().Log().Clear();
        profileCalls = ProfileCalls();
        Write(c.section, c.key, c.value, file.path());
        const CallOutcome read = Read(c.section, c.key, file.path());
        ASSERT_TRUE(read.HasValue());
        EXPECT_EQ(profileCalls.writes, c.refused ? 0 : 1);
        EXPECT_EQ(profileCalls.reads, c.refused ? 0 : 1);
        EXPECT_SEQUENCE(log(), {"call _TROVANE_WRITEPRIVSTR",
                                c.refused ? "service 11 logical .F." : "service 11 logical .T.",
                                "call _TROVANE_GETPRIVSTR",
                                "service 11 text \"" + c.readBack + "\""});
        if (c.refused)
            EXPECT_EQ(file.Bytes(), before);
        else
            EXPECT_NE(file.Bytes(), before);
    }
}
