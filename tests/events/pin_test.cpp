// A procedure of the library's that must stay in a window's chain behind a
// subclass from outside the library keeps the library's code mapped: left
// there by the unload row, by a switch-off, or still live when the host
// frees the library without the unload row. Each case runs in a process of
// its own, since a pinned module stays for the rest of the process.
#include "tests/events/chain_fixture.h"

namespace {

struct PinCase {
    const char* name;
    bool switchOffFirst;
    bool unloadRow;
};

const PinCase kPinCases[] = {
    /* 0 */ {"the unload row with the switch on", false, true},
    /* 1 */ {"a switch-off, then FreeLibrary without the unload row", true, false},
    /* 2 */ {"the switch on, then FreeLibrary without the unload row", false, false},
};

class PinTest : public ChainFixture, public ::testing::WithParamInterface<int> {};

bool LibraryMapped()
{
    return GetModuleHandleA(FllHost::DefaultLibraryPath().c_str()) != nullptr;
}

}  // namespace

TEST_P(PinTest, WhatStaysBehindTheOutsideSubclassOutlivesTheRelease)
{
    const PinCase& c = kPinCases[GetParam()];
    SCOPED_TRACE(c.name);
    Step("H+", main);
    Step("O+", main);
    ExpectEachMessageOnce(main, "the outside subclass in front");
    if (c.switchOffFirst)
        Step("H-", main);
    if (c.unloadRow) {
        ASSERT_TRUE(host().Release());
        mainLive_ = false;
    } else {
        // Never told of it: the library stays as it was, switches and all.
        host().FreeWithoutUnload();
    }
    EXPECT_TRUE(LibraryMapped());
    ExpectEachMessageOnce(main, "after the library was freed");
    TalkToEveryWindow(host(), false);
    ASSERT_TRUE(TakeOutsideSubclassOut());
    ExpectEachMessageOnce(main, "the outside subclass gone");

    // Loaded again, the same module takes the procedure out at its release.
    ASSERT_TRUE(host().Load());
    ASSERT_TRUE(host().Release());
    mainLive_ = false;
    EXPECT_TRUE(RunsOwn(main));
    ExpectEachMessageOnce(main, "released again");
}

INSTANTIATE_TEST_SUITE_P(Cases, PinTest, ::testing::Range(0, 3));
