// The unload entry, run by the host before it frees the library: it takes
// back the handler, the keyboard hook, the main window's substitution and
// both focus-keeping substitutions, in that order, so that nothing runs
// released code afterwards.
#include <functional>

#include "tests/events/substituted_windows_test.h"
#include "tests/support/keyboard.h"

namespace {

class UnloadTest : public SubstitutedWindowsTest {
protected:
    void SetUp() override
    {
        SubstitutedWindowsTest::SetUp();
        RecordMessages({WM_ACTIVATE, WM_KILLFOCUS, WM_NCACTIVATE, WM_SETFOCUS, WM_KEYDOWN,
                        WM_PAINT});
        host().LogMainWindowMessages({WM_MOVE, WM_NCLBUTTONDOWN, WM_ACTIVATEAPP, WM_SETTINGCHANGE});
    }
    void TearDown() override
    {
        host().OnService(nullptr);
        SubstitutedWindowsTest::TearDown();
    }
    bool MainSubstituted() { return GetWindowLongA(main, GWL_WNDPROC) != mainOwn; }
    // Whether the Alt hook still answers, by pressing Alt for real.
    bool AltAnswers()
    {
        const size_t from = host().Log().Size();
        PressAlt(host());
        ReleaseAlt(host());
        for (const std::string& line : host().Log().Since(from)) {
            if (line == "service 54 _Trovane_ActiMenu(1)")
                return true;
        }
        return false;
    }
    std::string State()
    {
        auto on = [](bool held) { return held ? std::string(" on") : std::string(" off"); };
        return "alt" + on(AltAnswers()) + " main" + on(MainSubstituted()) + " kept" +
               on(!RunsOwnProcedure(w->kept)) + " child" + on(!RunsOwnProcedure(w->b1));
    }
};

}  // namespace

TEST_F(UnloadTest, EverythingLeftOnIsTakenBackInOrderAndNothingRunsReleasedCode)
{
    ASSERT_TRUE(MakeForeground(host(), main));
    for (int i = 0; i < 3; ++i)
        host().Call("_TROVANE_ALTACTIVATE");
    host().Call("_TROVANE_ACTIVATEHOOK");
    host().Call("_TROVANE_ACTIVATEHOOK");
    host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(w->kept))});
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
    ASSERT_EQ(State(), "alt on main on kept on child on");

    // What is still connected when the host is asked to remove the handler.
    // The windows are given back without asking the host: the library
    // remembers the windows it substituted.
    bool probing = false;
    host().OnService([&](const ServiceCall& call) {
        if (probing || call.service != kServiceRemoveEventHandler)
            return;
        probing = true;
        host().Log().Append("probe " + std::to_string(call.service) + " " + State());
        probing = false;
    });
    host().Log().Clear();
    ASSERT_TRUE(host().Release());
    host().OnService(nullptr);
    EXPECT_SEQUENCE(log(), {
        "unload _TROVANE_DEACTIVATEALLHOOK",
        "service 54 _Trovane_ActiMenu(1)",  // the probe's Alt press
        "probe 57 alt on main on kept on child on",
        "service 57 1",
    });
    EXPECT_EQ(State(), "alt off main off kept off child off");

    // Every window answers through its own procedure, and faults (none
    // allowed) would show in the fixture's recorder.
    host().Log().Clear();
    TalkToEveryWindow(host());
    EXPECT_SEQUENCE(log(), {
        "message main WM_MOVE 0x0 0x0",
        "message main WM_NCLBUTTONDOWN 0x0 0x0",
        "message main WM_ACTIVATEAPP 0x0 0x0",
        "message main WM_SETTINGCHANGE 0x2a 0x0",
        "message kept WM_ACTIVATE 0x0 0x0",
        "message kept WM_KILLFOCUS 0x0 0x0",
        "message kept WM_NCACTIVATE 0x0 0x0",
        "message b1 WM_SETFOCUS 0x0 0x0",
        "message b1 WM_KEYDOWN 0x46 0x210001",
        "message b1 WM_PAINT 0x0 0x0",
        "event 9",
    });
    EXPECT_EQ(host().EventHandlerCount(), 0u);
}

TEST_F(UnloadTest, SubstitutionsStackedOnOneWindowAreUnwoundToItsOwnProcedure)
{
    // Either order leaves one substitute holding the other's address.
    const std::vector<std::vector<std::string>> orders = {
        {"_TROVANE_ACTIVATEHOOK", "_TROVANE_ACTIVATEWINPROC"},
        {"_TROVANE_ACTIVATEWINPROC", "_TROVANE_ACTIVATEHOOK"},
    };
    for (const std::vector<std::string>& order : orders) {
        SCOPED_TRACE(order[0] + " first");
        if (!host().HasLibrary()) {
            ASSERT_TRUE(host().Load(TestLibraryPath()));
        }
        for (const std::string& name : order)
            host().Call(name, {Arg::Int(Handle(main))});
        ASSERT_TRUE(MainSubstituted());
        ASSERT_TRUE(host().Release());
        EXPECT_FALSE(MainSubstituted());
        const size_t from = host().Log().Size();
        SendMessageA(main, WM_MOVE, 0, 0);
        EXPECT_SEQUENCE(host().Log().Since(from), {"message main WM_MOVE 0x0 0x0"});
    }
}

TEST_F(UnloadTest, NothingSwitchedOnAsksForNothing)
{
    ASSERT_TRUE(host().Release());
    EXPECT_SEQUENCE(log(), {"unload _TROVANE_DEACTIVATEALLHOOK"});
}

TEST_F(UnloadTest, CountsBelowZeroAreLeftAsTheyAre)
{
    ASSERT_TRUE(MakeForeground(host(), main));
    host().Call("_TROVANE_ALTDEACTIVATE");
    host().Call("_TROVANE_DEACTIVATEHOOK");
    const size_t from = host().Log().Size();
    host().Call("_TROVANE_DEACTIVATEALLHOOK");  // as the host runs it, without freeing
    EXPECT_SEQUENCE(host().Log().Since(from), {"call _TROVANE_DEACTIVATEALLHOOK"});
    // Both counts still -1: the next activations only bring them to 0 ...
    host().Call("_TROVANE_ALTACTIVATE");
    host().Call("_TROVANE_ACTIVATEHOOK");
    EXPECT_EQ(State(), "alt off main off kept off child off");
    // ... and the ones after that switch them on.
    host().Call("_TROVANE_ALTACTIVATE");
    host().Call("_TROVANE_ACTIVATEHOOK");
    EXPECT_EQ(State(), "alt on main on kept off child off");
}

TEST_F(UnloadTest, AHostErrorAnsweringTheHandlersRemovalStillTakesEverythingBack)
{
    // The handler is removed first; a host that answers that request with an
    // error must not leave the hook and the windows connected to the code it
    // is about to free. The row is run alone here, so that what it took back
    // is seen before FreeLibrary takes back the rest.
    ASSERT_TRUE(MakeForeground(host(), main));
    host().Call("_TROVANE_ALTACTIVATE");
    host().Call("_TROVANE_ACTIVATEHOOK");
    host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(w->kept))});
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
    host().RaiseErrorAtService(kServiceRemoveEventHandler);
    host().Log().Clear();
    host().Call("_TROVANE_DEACTIVATEALLHOOK");
    host().RaiseErrorAtService(0);
    EXPECT_SEQUENCE(host().Log().Filtered({"service 57", "host error"}), {
        "service 57 1",
        "host error 84",
    });
    EXPECT_EQ(State(), "alt off main off kept off child off");
    ASSERT_TRUE(host().Release());
    EXPECT_EQ(faults_->Count(), 0u) << faults_->Describe();
}

TEST_F(UnloadTest, ASwitchTurnedOnAfterAnUnloadRowWithoutAFreeLetsCommandsFlowAgain)
{
    // The host runs the unload row without freeing the library: nothing is
    // sent from then on. A switch turned on afterwards means a host that
    // holds the library again.
    ASSERT_TRUE(MakeForeground(host(), main));
    host().Call("_TROVANE_ALTACTIVATE");
    host().Call("_TROVANE_DEACTIVATEALLHOOK");
    host().Call("_TROVANE_ALTACTIVATE");
    EXPECT_TRUE(AltAnswers()) << "Alt alone opens the menu again";
    host().Call("_TROVANE_DEACTIVATEALLHOOK");

    // Every switch alike: the row runs inside the first command of a frame
    // click, the switch is turned on after it, and the click's second
    // command is then sent.
    struct SwitchCase {
        const char* name;
        std::function<void(FllHost&)> on;
    };
    const SwitchCase switches[] = {
        {"nothing", [](FllHost&) {}},
        {"the Alt key", [](FllHost& h) { h.Call("_TROVANE_ALTACTIVATE"); }},
        {"the main window", [](FllHost& h) { h.Call("_TROVANE_ACTIVATEHOOK"); }},
        {"the host event handler", [](FllHost& h) { h.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)}); }},
        {"keep-active", [](FllHost& h) { h.Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(TestWindows().kept))}); }},
        {"the child switch", [](FllHost& h) { h.Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(TestWindows().frame))}); }},
    };
    for (const SwitchCase& s : switches) {
        SCOPED_TRACE(s.name);
        if (!host().HasLibrary()) {
            ASSERT_TRUE(host().Load(TestLibraryPath()));
        }
        host().Call("_TROVANE_ACTIVATEHOOK");
        bool ran = false;
        host().OnCommand("_Trovane_HideAllBands(1)", [&] {
            if (ran)
                return;
            ran = true;
            host().Call("_TROVANE_DEACTIVATEALLHOOK");
            s.on(host());
        });
        host().Log().Clear();
        SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
        host().OnCommand("_Trovane_HideAllBands(1)", [] {});
        std::vector<std::string> expected = {"service 54 _Trovane_HideAllBands(1)"};
        if (std::string(s.name) != "nothing")
            expected.push_back("service 54 _Trovane_HideAllBands(1)");
        ExpectSequenceAt(__FILE__, __LINE__, host().Log().Filtered({"service 54"}), expected);
        ASSERT_TRUE(host().Release());
    }
}
