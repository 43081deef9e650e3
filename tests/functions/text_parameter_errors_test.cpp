// Every function that takes text: a text whose block cannot be resized
// raises error 182 with nothing locked at that moment and nothing asked for,
// and the next call works.
#include "tests/functions/host_texts.h"
#include "tests/functions/temporary_ini_file.h"
#include "tests/support/host_fixture.h"

namespace {

using TextParameterErrorsTest = HostFixture;

struct TextFunction {
    const char* name;
    size_t texts;
};

const TextFunction kTextFunctions[] = {
    {"_TROVANE_GETWINDOWHWND", 1},
    {"_TROVANE_MOUSEINWINDOW", 1},
    {"_TROVANE_MOUSEINWINDOWSELECT", 1},
    {"_TROVANE_WRITEPRIVSTR", 4},
    {"_TROVANE_GETPRIVSTR", 3},
};

// A handle of 0 is no block at all: a text without one is no empty text
// but a text that cannot be prepared.
enum class Failure { InvalidHandle, NoHandle, UnallocatableLength };

// The service that shows a call got past its texts.
bool WentOn(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.rfind("service 113 ", 0) == 0 || line.rfind("service 11 ", 0) == 0)
            return true;
    }
    return false;
}

}  // namespace

TEST_F(TextParameterErrorsTest, AnUnresizableTextRaises182WithNothingLockedAndNoValue)
{
    const TemporaryIniFile ini;
    const std::string& file = ini.path();
    for (const TextFunction& function : kTextFunctions) {
        for (Failure failure :
             {Failure::InvalidHandle, Failure::NoHandle, Failure::UnallocatableLength}) {
            // The first text, and the last where there are several.
            std::vector<size_t> failingTexts = {1};
            if (function.texts > 1)
                failingTexts.push_back(function.texts);
            for (size_t failing : failingTexts) {
                const char* const kFailureNames[] = {" with an invalid handle",
                                                     " with handle 0 and length 0",
                                                     " with a length that cannot be had"};
                SCOPED_TRACE(std::string(function.name) + ", text " + std::to_string(failing) +
                             kFailureNames[static_cast<int>(failure)]);
                // The file name comes last; the others are harmless words.
                std::vector<std::string> words(function.texts, "Menu");
                if (function.texts > 1)
                    words.back() = file;
                HostTexts texts(host(), words);
                const uint32_t validHandle = texts[failing].handle;
                if (failure == Failure::InvalidHandle) {
                    texts[failing].handle = 0xFFFF;
                } else if (failure == Failure::NoHandle) {
                    texts[failing].handle = 0;
                    texts[failing].length = 0;
                } else {
                    texts[failing].length = 0x7FFFFFF0;
                }
                // Counted at service 83 itself: once the error has come back,
                // the unwind has released whatever was locked.
                std::vector<unsigned> locksAtError;
                host().OnService([&](const ServiceCall& call) {
                    if (call.service == kServiceRaiseError)
                        locksAtError.push_back(texts.Locks() + host().LockCount(validHandle));
                });
                host().Log().Clear();
                const CallOutcome outcome = host().Call(function.name, texts.Args());
                host().OnService(nullptr);
                EXPECT_EQ(locksAtError, std::vector<unsigned>{0});
                EXPECT_EQ(outcome.errors, std::vector<uint32_t>{182});
                EXPECT_TRUE(outcome.values.empty());
                EXPECT_SEQUENCE(log(), {"call " + std::string(function.name), "service 83 182"});
                EXPECT_EQ(texts.Locks(), 0u);
                EXPECT_EQ(host().LockCount(validHandle), 0u);
                // Texts before the failing one were resized to hold a terminator.
                for (size_t earlier = 1; earlier < failing; ++earlier) {
                    HGLOBAL block = reinterpret_cast<HGLOBAL>(
                        host().Handles()->blocks[texts[earlier].handle]);
                    EXPECT_EQ(GlobalSize(block), kBlockTagSize + texts[earlier].length + 1);
                }
                // WRITEPRIVSTR asked Windows for nothing.
                EXPECT_FALSE(ini.Exists());
                texts[failing].handle = validHandle;
                texts[failing].length = static_cast<uint32_t>(words[failing - 1].size());

                host().Log().Clear();
                host().Call(function.name, texts.Args());
                EXPECT_TRUE(WentOn(log()));
                EXPECT_EQ(texts.Locks(), 0u);
                DeleteFileA(file.c_str());
            }
        }
    }
}
