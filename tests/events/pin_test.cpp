// A procedure of the library's that must stay in a window's chain behind a
// subclass from outside the library keeps the library's code mapped: left
// there by the unload row, by a switch-off, or still live when the host
// frees the library without the unload row. Each case runs in a process of
// its own, since a pinned module stays for the rest of the process.
#include "tests/events/chain_fixture.h"

namespace {

struct PinCase {
    const char* name;
    const char* switchOn;  // a step of ChainFixture
    bool onMain;           // the main window, or b1
    bool switchOffFirst;
    bool unloadRow;
    // Messages to the window while the outside subclass stands in front,
    // before anything else: a command they bring looks at the live links.
    bool messagesFirst = true;
};

const PinCase kPinCases[] = {
    /* 0 */ {"the unload row with the switch on", "H+", true, false, true},
    /* 1 */ {"a switch-off, then FreeLibrary without the unload row", "H+", true, true, false},
    /* 2 */ {"the switch on, then FreeLibrary without the unload row", "H+", true, false, false},
    /* 3 */ {"the unload row with keep-active on", "K+", false, false, true},
    /* 4 */ {"the unload row with the child switch on", "C+", false, false, true},
    // The switch-off alone sees the subclass in front: no command came.
    /* 5 */ {"a switch-off at once, then FreeLibrary without the unload row", "H+", true, true, false, false},
    /* 6 */ {"keep-active switched off at once, then FreeLibrary without the unload row", "K+", false, true, false,
             false},
};
constexpr int kPinCaseCount = sizeof kPinCases / sizeof kPinCases[0];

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
    const HWND window = c.onMain ? main : w->b1;
    Step(c.switchOn, window);
    Step("O+", window);
    if (c.messagesFirst)
        ExpectEachMessageOnce(window, "the outside subclass in front");
    if (c.switchOffFirst)
        Step(std::string(c.switchOn).substr(0, 1) + "-", window);
    if (c.unloadRow) {
        ASSERT_TRUE(host().Release());
        mainLive_ = keepLive_ = childLive_ = false;
    } else {
        // Never told of it: the library stays as it was, switches and all.
        host().FreeWithoutUnload();
    }
    // Unmapped, the subclass would call into nothing at the next message.
    ASSERT_TRUE(LibraryMapped());
    ExpectEachMessageOnce(window, "after the library was freed");
    if (c.unloadRow) {
        // Released, what stayed behind passes every message on unchanged,
        // also once a host holds the module again and commands flow.
        ASSERT_TRUE(host().Load());
        host().Call("_TROVANE_ALTACTIVATE");
        ExpectEachMessageOnce(window, "loaded again, with commands flowing");
        ASSERT_TRUE(host().Release());
    }
    TalkToEveryWindow(host(), false);
    ASSERT_TRUE(TakeOutsideSubclassOut());
    ExpectEachMessageOnce(window, "the outside subclass gone");

    // Loaded again, the same module takes the procedure out at its release.
    ASSERT_TRUE(host().Load());
    ASSERT_TRUE(host().Release());
    mainLive_ = keepLive_ = childLive_ = false;
    EXPECT_TRUE(RunsOwn(window));
    ExpectEachMessageOnce(window, "released again");
}

INSTANTIATE_TEST_SUITE_P(Cases, PinTest, ::testing::Range(0, kPinCaseCount));
