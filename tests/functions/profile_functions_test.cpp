// Profile strings written and read back through real INI files.
#include "tests/functions/host_texts.h"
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
