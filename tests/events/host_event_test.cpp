// The host event handler: installed through service 56, reached through
// DispatchAPI operation 11 with each event record the host fires, and taken
// away through service 57.
#include "tests/support/host_fixture.h"

namespace {

// The tests compare the host's log text line by line and in order, so a service call that is
// extra, absent or out of turn fails them just as a wrong answer does.
class HostEventTest : public HostFixture {
protected:
    void Activate(int32_t window) { host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(window)}); }
    // The cast compiles only where a pointer fits in 32 bits, so these tests need a 32-bit build.
    int32_t MainHandle() { return reinterpret_cast<int32_t>(host().MainWindow()); }
    // The lines one event produced.
    std::vector<std::string> Fire(uint16_t code)
    {
        // The mark is taken before firing, so the returned lines start with the event's own line
        // and leave out whatever earlier calls logged.
        const size_t from = host().Log().Size();
        host().FireEvent(code);
        return host().Log().Since(from);
    }
    std::vector<std::string> Since(size_t from) { return host().Log().Since(from); }
};

}  // namespace

TEST_F(HostEventTest, ActivationAnnouncesTheHandlerWithTheEntryPoint)
{
    Activate(MainHandle());
    // The whole log is compared here, not a slice of it, so nothing may be logged in this test
    // before the activation. Services 113 and 112 must come before the handler is installed
    // through 56.
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_MOUSEACTIVATE",
        "service 113 0x0 1",
        "service 112 0x7001",
        "service 56 * 1 DispatchAPI",
    });
    EXPECT_EQ(host().EventHandlerCount(), 1u);
}

TEST_F(HostEventTest, EachEventCodeSendsItsCommandAndGivesItsResult)
{
    struct Case {
        uint16_t code;
        const char* command;  // nullptr: none
        uint32_t result;
    };
    const Case cases[] = {
        {0, nullptr, 0}, {1, nullptr, 0}, {2, nullptr, 1}, {3, nullptr, 0},
        {8, nullptr, 0}, {9, "_Trovane_HideAllBands(1)", 0}, {10, nullptr, 0},
        {11, "_Trovane_HideAllBands(1)", 0}, {12, nullptr, 0},
        {13, "_Trovane_HideAllBands(1)", 0}, {14, nullptr, 0},
        {15, nullptr, 0},  // activated with the main window
        {16, nullptr, 0}, {17, "_Trovane_HideAllBands(2)", 0}, {18, nullptr, 0},
        {0x102, nullptr, 0},  // low byte 2: the code is read as all 16 bits
        {65535, nullptr, 0},
    };
    // One activation serves the whole table, so no event may leave behind anything that changes
    // the outcome of the next.
    Activate(MainHandle());
    for (const Case& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.code));
        std::vector<std::string> expected = {"event " + std::to_string(c.code)};
        // Code 9 expects three lines: event 9, service 54 with its command, event 9 answered 0.
        // Code 3 has no command and expects two, so a command sent for it by mistake fails the
        // case.
        if (c.command != nullptr)
            expected.push_back(std::string("service 54 ") + c.command);
        expected.push_back("event " + std::to_string(c.code) + " answered " + std::to_string(c.result));
        ExpectSequenceAt(__FILE__, __LINE__, Fire(c.code), expected);
    }
}

TEST_F(HostEventTest, EventFifteenFollowsTheMouseOnlyForAWindowOtherThanTheMain)
{
    static HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                                        nullptr, nullptr, nullptr, nullptr);
    // The last value differs from the main window's handle in bit 16 alone: 0x20046 would become
    // 0x30046. A comparison of just the low 16 bits would take it for the main window.
    const int32_t cases[] = {reinterpret_cast<int32_t>(other), 0, MainHandle() ^ 0x10000};
    for (int32_t window : cases) {
        SCOPED_TRACE("window " + Hex(static_cast<uint32_t>(window)));
        Activate(window);
        EXPECT_SEQUENCE(Fire(15), {"event 15", "service 54 _Trovane_MouseInParentWindow()",
                                   "event 15 answered 0"});
        // Fired a second time because the first event must not use up the choice made at
        // activation.
        EXPECT_SEQUENCE(Fire(15), {"event 15", "service 54 _Trovane_MouseInParentWindow()",
                                   "event 15 answered 0"});
        // An activation does not read its window while a handler is installed. Without this
        // removal the next case, and the main window after the loop, would be ignored.
        host().Call("_TROVANE_MOUSEDEACTIVATE");
    }
    Activate(MainHandle());
    EXPECT_SEQUENCE(Fire(15), {"event 15", "event 15 answered 0"});
}

TEST_F(HostEventTest, ASecondActivationChangesNothingAndOneRemovalEndsIt)
{
    Activate(MainHandle());
    const size_t from = host().Log().Size();
    Activate(0);  // another window: not even read
    EXPECT_SEQUENCE(Since(from), {"call _TROVANE_MOUSEACTIVATE"});
    // Silence shows that the main window is still the one remembered. Had the 0 been taken over,
    // event 15 would send its mouse command.
    EXPECT_SEQUENCE(Fire(15), {"event 15", "event 15 answered 0"});
    EXPECT_EQ(host().EventHandlerCount(), 1u);

    const size_t removal = host().Log().Size();
    host().Call("_TROVANE_MOUSEDEACTIVATE");
    host().Call("_TROVANE_MOUSEDEACTIVATE");  // none left: the host is asked nothing
    EXPECT_SEQUENCE(Since(removal), {
        "call _TROVANE_MOUSEDEACTIVATE",
        "service 57 1",
        "call _TROVANE_MOUSEDEACTIVATE",
    });
    EXPECT_EQ(host().EventHandlerCount(), 0u);
    // Installed again with the next activation, under a new id.
    Activate(0);
    EXPECT_SEQUENCE(Fire(15), {"event 15", "service 54 _Trovane_MouseInParentWindow()",
                               "event 15 answered 0"});
    host().Call("_TROVANE_MOUSEDEACTIVATE");
    EXPECT_EQ(log().back(), "service 57 2");
}

TEST_F(HostEventTest, AHandlerTheHostRefusesIsAskedForAgainAndNeverRemoved)
{
    host().RefuseEventHandlers(true);
    Activate(0);
    Activate(MainHandle());
    host().Call("_TROVANE_MOUSEDEACTIVATE");
    host().RefuseEventHandlers(false);
    Activate(0);
    // The filter leaves out the window lookups. Two refused activations each ask through service
    // 56, and the removal between them and the third logs no service 57, since no handler was ever
    // granted.
    EXPECT_SEQUENCE(host().Log().Filtered({"call", "service 56", "service 57"}), {
        "call _TROVANE_MOUSEACTIVATE",
        "service 56 * 1 DispatchAPI",
        "call _TROVANE_MOUSEACTIVATE",
        "service 56 * 1 DispatchAPI",
        "call _TROVANE_MOUSEDEACTIVATE",
        "call _TROVANE_MOUSEACTIVATE",
        "service 56 * 1 DispatchAPI",
    });
    EXPECT_EQ(host().EventHandlerCount(), 1u);
}

TEST_F(HostEventTest, TheCommandMayRemoveTheHandlerWithoutChangingTheEventsAnswer)
{
    // This runs while event 15 is still being handled, so the handler is removed and replaced from
    // inside its own call. The new service lines therefore land between the event and its answer.
    host().OnCommand("_Trovane_MouseInParentWindow()", [this] {
        host().Call("_TROVANE_MOUSEDEACTIVATE");
        host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(MainHandle())});
    });
    Activate(0);
    EXPECT_SEQUENCE(Fire(15), {
        "event 15",
        "service 54 _Trovane_MouseInParentWindow()",
        "call _TROVANE_MOUSEDEACTIVATE",
        "service 57 1",
        "call _TROVANE_MOUSEACTIVATE",
        "service 113 0x0 1",
        "service 112 0x7001",
        "service 56 * 1 DispatchAPI",
        "event 15 answered 0",
    });
    // The new handler was installed with the main window.
    EXPECT_SEQUENCE(Fire(15), {"event 15", "event 15 answered 0"});
}

TEST_F(HostEventTest, AHostErrorAnsweringTheCommandEndsOnlyThatEvent)
{
    Activate(MainHandle());
    host().FailCommandsWithError(true);
    EXPECT_SEQUENCE(Fire(9), {"event 9", "service 54 _Trovane_HideAllBands(1)", "event 9 answered 0"});
    host().FailCommandsWithError(false);
    // Event 2 sends no command and is the one code answered with 1, so this answer can only come
    // from a handler that is still installed and working.
    EXPECT_SEQUENCE(Fire(2), {"event 2", "event 2 answered 1"});
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
}

TEST_F(HostEventTest, TheWindowParametersBlockIsLockedOnlyAroundItsUse)
{
    const uint32_t handle = host().AllocText("x");
    // The parameter is a number that also carries a memory handle, which lets the test watch the
    // lock count of that block.
    HostValue window = {};
    window.type = kValueNumber;
    window.intValue = MainHandle();
    window.handle = handle;
    // Starting from 0 makes the check for 1 fail as well if the lookup service is never called.
    unsigned lockedDuringLookup = 0;
    host().OnService([&](const ServiceCall& call) {
        if (call.service == kServiceFindHostWindow)
            lockedDuringLookup = host().LockCount(handle);
    });
    host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Raw(window)});
    // The callback holds references to this test's locals, so it is dropped before they go out of
    // scope and before a later call could overwrite the sample.
    host().OnService(nullptr);
    EXPECT_EQ(lockedDuringLookup, 1u);
    EXPECT_EQ(host().LockCount(handle), 0u);
    EXPECT_SEQUENCE(Fire(15), {"event 15", "event 15 answered 0"});
    host().FreeHandle(handle);
}
