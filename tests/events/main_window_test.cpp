// The host main window under MainWindowProc: real moves, resizes and
// activation, and sent notifications, each compared with what the window's
// own procedure (the stand-in's, which logs "message main ...") saw and the
// commands the host was asked to run, in one ordered log.
#include "tests/support/host_fixture.h"
#include "tests/support/keyboard.h"

namespace {

// SetUp reads ownProcedure before any switch-on, so it is the baseline for every later comparison.
// A test that installs a procedure of its own must compare with that one instead.
class MainWindowTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        main = host().MainWindow();
        ownProcedure = GetWindowLongA(main, GWL_WNDPROC);
        // WM_USER is in the list although no command belongs to it: it shows a message that is
        // passed on with nothing added.
        host().LogMainWindowMessages({WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SYSCOLORCHANGE,
                                      WM_SETTINGCHANGE, WM_ACTIVATEAPP, WM_NCLBUTTONDOWN,
                                      WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN, WM_USER});
    }
    void SwitchOn() { host().Call("_TROVANE_ACTIVATEHOOK"); }
    // Tells only that the window runs something other than what SetUp read, not whose procedure it
    // is.
    bool Substituted() { return GetWindowLongA(main, GWL_WNDPROC) != ownProcedure; }
    // The log lines one sent message produced.
    std::vector<std::string> Send(UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        // The size is taken before the message goes out. SendMessageA returns only when the window
        // procedure is through, so the slice holds the commands asked for before the window's own
        // handling as well as those after it.
        const size_t from = host().Log().Size();
        SendMessageA(main, message, wParam, lParam);
        return host().Log().Since(from);
    }
    std::vector<std::string> Commands(const std::vector<std::string>& lines)
    {
        std::vector<std::string> commands;
        for (const std::string& line : lines) {
            // With position 0, rfind tests for a prefix. The blank after 54 keeps longer service
            // numbers out.
            if (line.rfind("service 54 ", 0) == 0)
                commands.push_back(line);
        }
        return commands;
    }

    HWND main = nullptr;
    LONG ownProcedure = 0;
};

// Another shown window to take activation; it lives as long as the process.
HWND OtherWindow()
{
    static HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        300, 400, 200, 100, nullptr, nullptr, nullptr, nullptr);
    return other;
}

// What AnsweringProc passes messages on to. A plain window procedure has no fixture to ask, so
// this stands at namespace scope, and it must be set before AnsweringProc is put on a window.
WNDPROC standIn;

LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The former procedure runs for every message, also when its answer is replaced below, so
    // logging and default handling go on as before.
    const LRESULT own = CallWindowProcA(standIn, window, message, wParam, lParam);
    // Adding wParam makes the answer depend on the message sent: WM_USER with 1 answers
    // 0x5eed0001. A fixed or mixed-up result would not match.
    return message == WM_USER || message == WM_MOVE || message == WM_NCLBUTTONDOWN
               ? static_cast<LRESULT>(0x5eed0000 + wParam)
               : own;
}

}  // namespace

TEST_F(MainWindowTest, RealMovesAndResizesReachTheWindowFirstThenTellTheComponent)
{
    SwitchOn();
    const size_t from = host().Log().Size();
    // SWP_NOSIZE limits this call to WM_MOVE, and SWP_NOMOVE limits the next to WM_SIZE, so each
    // group of commands has one cause. The notes mark where each call returned: commands logged
    // before them ran inside the call, not later.
    SetWindowPos(main, nullptr, 130, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    host().Log().Note("moved");
    SetWindowPos(main, nullptr, 0, 0, 600, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    host().Log().Note("resized");
    EXPECT_SEQUENCE(host().Log().Since(from), {
        "message main WM_MOVE 0x0 *",
        "service 54 _Trovane_HideAllBands()",
        "service 54 _Trovane_MoveScreen()",
        "note moved",
        "message main WM_SIZE 0x0 *",
        "service 54 _Trovane_HideAllBands()",
        "service 54 _Trovane_ResizeScreen()",
        "note resized",
    });
}

TEST_F(MainWindowTest, EachNotificationSendsItsCommandsInItsOrder)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        std::vector<std::string> expected;
    };
    // Cases 3 and 7 are near misses. Case 3 is 0x10001, WA_ACTIVE with the high word Windows sets
    // for a minimized window, and brings no command. Case 7 shares the low word 0x2a with case 5,
    // but as a whole it is 0x1002a, so the colour command stays away and only the bands are
    // hidden. Cases 10 to 12 expect the same command on both sides of the window's own message;
    // elsewhere commands come after it.
    const std::vector<Case> cases = {
        /* 0 */ {WM_ACTIVATE, WA_ACTIVE,
                 {"message main WM_ACTIVATE 0x1 0x0", "service 54 _Trovane_ActivateScreen()"}},
        /* 1 */ {WM_ACTIVATE, WA_CLICKACTIVE,
                 {"message main WM_ACTIVATE 0x2 0x0", "service 54 _Trovane_ActivateScreen()"}},
        /* 2 */ {WM_ACTIVATE, WA_INACTIVE, {"message main WM_ACTIVATE 0x0 0x0"}},
        /* 3 */ {WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), {"message main WM_ACTIVATE 0x10001 0x0"}},
        /* 4 */ {WM_SYSCOLORCHANGE, 0,
                 {"message main WM_SYSCOLORCHANGE 0x0 0x0", "service 54 _Trovane_HideAllBands()",
                  "service 54 _Trovane_ChangeSystemColor()"}},
        /* 5 */ {WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS,
                 {"message main WM_SETTINGCHANGE 0x2a 0x0", "service 54 _Trovane_HideAllBands()",
                  "service 54 _Trovane_ChangeSystemColor()"}},
        /* 6 */ {WM_SETTINGCHANGE, 0,
                 {"message main WM_SETTINGCHANGE 0x0 0x0", "service 54 _Trovane_HideAllBands()"}},
        /* 7 */ {WM_SETTINGCHANGE, 0x1002a,
                 {"message main WM_SETTINGCHANGE 0x1002a 0x0", "service 54 _Trovane_HideAllBands()"}},
        /* 8 */ {WM_ACTIVATEAPP, 0,
                 {"message main WM_ACTIVATEAPP 0x0 0x0", "service 54 _Trovane_HideAllBands()"}},
        /* 9 */ {WM_ACTIVATEAPP, 1, {"message main WM_ACTIVATEAPP 0x1 0x0"}},
        /* 10 */ {WM_NCLBUTTONDOWN, HTNOWHERE,
                  {"service 54 _Trovane_HideAllBands(1)", "message main WM_NCLBUTTONDOWN 0x0 0x0",
                   "service 54 _Trovane_HideAllBands(1)"}},
        /* 11 */ {WM_NCRBUTTONDOWN, HTNOWHERE,
                  {"service 54 _Trovane_HideAllBands(1)", "message main WM_NCRBUTTONDOWN 0x0 0x0",
                   "service 54 _Trovane_HideAllBands(1)"}},
        /* 12 */ {WM_NCMBUTTONDOWN, HTNOWHERE,
                  {"service 54 _Trovane_HideAllBands(1)", "message main WM_NCMBUTTONDOWN 0x0 0x0",
                   "service 54 _Trovane_HideAllBands(1)"}},
        /* 13 */ {WM_USER, 5, {"message main WM_USER 0x5 0x0"}},
    };
    // One switch-on serves all the cases, which run in turn on the same window; Send cuts out the
    // lines of each.
    SwitchOn();
    for (size_t i = 0; i < cases.size(); ++i) {
        // Every case fails at the same source line, so only the index tells them apart.
        SCOPED_TRACE("case " + std::to_string(i));
        ExpectSequenceAt(__FILE__, __LINE__, Send(cases[i].message, cases[i].wParam),
                         cases[i].expected);
    }
}

TEST_F(MainWindowTest, RealActivationTellsTheComponentOnlyWhenTheWindowIsActivated)
{
    SwitchOn();
    // The window is brought to the front before the mark, so that this first activation is not
    // counted. After it, leaving gives WM_ACTIVATE 0 without a command and coming back gives 1
    // with one.
    ASSERT_TRUE(MakeForeground(host(), main));
    const size_t from = host().Log().Size();
    ASSERT_TRUE(MakeForeground(host(), OtherWindow()));
    ASSERT_TRUE(MakeForeground(host(), main));
    EXPECT_SEQUENCE(host().Log().Since(from), {
        "message main WM_ACTIVATE 0x0 *",
        "message main WM_ACTIVATE 0x1 *",
        "service 54 _Trovane_ActivateScreen()",
    });
}

TEST_F(MainWindowTest, TheWindowsOwnAnswerIsReturnedUnchanged)
{
    // A procedure of the test's own stands in front of the stand-in's, so
    // the window's procedure answers something of its own choosing.
    standIn = reinterpret_cast<WNDPROC>(GetWindowLongA(main, GWL_WNDPROC));
    const WNDPROC answering = AnsweringProc;
    SetWindowLongA(main, GWL_WNDPROC, reinterpret_cast<LONG>(answering));
    // Comes after AnsweringProc is in place, so that the library's procedure stands in front of it
    // and has its answers to hand back.
    SwitchOn();
    EXPECT_EQ(SendMessageA(main, WM_USER, 1, 0), 0x5eed0001);
    EXPECT_EQ(SendMessageA(main, WM_MOVE, 2, 0), 0x5eed0002);
    // HTNOWHERE is 0, hence 0x5eed0000. A command follows the window's own handling of this
    // message, so the answer has to survive that command.
    EXPECT_EQ(SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0), 0x5eed0000);
    host().Call("_TROVANE_DEACTIVATEHOOK");
    EXPECT_EQ(GetWindowLongA(main, GWL_WNDPROC), reinterpret_cast<LONG>(answering));
}

TEST_F(MainWindowTest, TheSubstitutionIsCountedAndLooksTheWindowUpOnlyWhenItSubstitutes)
{
    // The count runs 1, 2, 1, 0, -1, 0, 1 through this test. Only the steps from 0 to 1 and from 1
    // to 0 change the window's procedure.
    SwitchOn();
    SwitchOn();
    host().Call("_TROVANE_DEACTIVATEHOOK");
    EXPECT_TRUE(Substituted()) << "count 1: still on";
    // Two commands, hiding the bands and moving the screen, and not four: a second switch-on adds
    // no second substitution.
    EXPECT_EQ(Commands(Send(WM_MOVE, 0)).size(), 2u);
    host().Call("_TROVANE_DEACTIVATEHOOK");
    EXPECT_FALSE(Substituted()) << "count 0: off";
    EXPECT_EQ(Commands(Send(WM_MOVE, 0)).size(), 0u);
    // One switch-off too many is remembered as -1, not held at 0, so the next switch-on only makes
    // up for it.
    host().Call("_TROVANE_DEACTIVATEHOOK");
    SwitchOn();
    EXPECT_FALSE(Substituted()) << "count back to 0 from -1: still off";
    SwitchOn();
    EXPECT_TRUE(Substituted()) << "count 1: on again";
    // Services 113 and 112, the window lookup, follow only two of the four switch-ons, the first
    // and the last, which are those that reach 1.
    EXPECT_SEQUENCE(host().Log().Filtered({"call", "service 11", "service 112", "service 113"}), {
        "call _TROVANE_ACTIVATEHOOK", "service 113 0x0 1", "service 112 0x7001",
        "call _TROVANE_ACTIVATEHOOK",
        "call _TROVANE_DEACTIVATEHOOK",
        // The switch-off gives back the window it substituted, remembered.
        "call _TROVANE_DEACTIVATEHOOK",
        "call _TROVANE_DEACTIVATEHOOK",
        "call _TROVANE_ACTIVATEHOOK",
        "call _TROVANE_ACTIVATEHOOK", "service 113 0x0 1", "service 112 0x7001",
    });
}

namespace {

// A host whose lookup of the main window answers no window at first.
class MainWindowLookupTest : public HostFixture {
protected:
    HostOptions Options() const override
    {
        HostOptions options;
        // Without a main window of its own, this host has nothing to substitute until a test
        // creates a second host.
        options.createMainWindow = false;
        return options;
    }
};

}  // namespace

TEST_F(MainWindowLookupTest, ASubstitutionThatNeverTookPlaceIsNeverUndoneIntoANullProcedure)
{
    // Nothing can be substituted while the lookup finds no window (saved 0).
    host().Call("_TROVANE_ACTIVATEHOOK");
    host().Call("_TROVANE_ACTIVATEHOOK");
    {
        // A host with a main window answers the services from now on, so
        // the switch-off would find a real window to give a null procedure.
        FllHost withWindow;
        const HWND main = withWindow.MainWindow();
        // Read before the switch-offs, so that any write to the window's procedure would show as a
        // difference.
        const LONG own = GetWindowLongA(main, GWL_WNDPROC);
        host().Call("_TROVANE_DEACTIVATEHOOK");
        host().Call("_TROVANE_DEACTIVATEHOOK");  // count 0: the restore step
        EXPECT_EQ(GetWindowLongA(main, GWL_WNDPROC), own);
        // An empty sequence: the switch-offs ask this host for no service, so they do not even
        // look up a window to restore.
        EXPECT_SEQUENCE(withWindow.Log().Filtered({"service"}), {});
    }
    // The second host ended with its block, so this switch-on finds no window again.
    host().Call("_TROVANE_ACTIVATEHOOK");  // count 1, nothing substituted again
    {
        FllHost withWindow;
        const HWND main = withWindow.MainWindow();
        const LONG own = GetWindowLongA(main, GWL_WNDPROC);
        withWindow.LogMainWindowMessages({WM_USER});
        ASSERT_TRUE(host().Release());  // the unload's restore step
        EXPECT_EQ(GetWindowLongA(main, GWL_WNDPROC), own);
        // An equal address is not the only proof: the message must also arrive at the window's own
        // procedure. The filter keeps service lines too, so the release may not have asked for
        // any.
        SendMessageA(main, WM_USER, 1, 2);
        EXPECT_SEQUENCE(withWindow.Log().Filtered({"service", "message"}), {
            "message main WM_USER 0x1 0x2",
        });
    }
}

TEST_F(MainWindowTest, ApplicationActivationForgetsAPendingAltPress)
{
    host().Call("_TROVANE_ALTACTIVATE");
    SwitchOn();
    ASSERT_TRUE(MakeForeground(host(), main));
    // A control run: Alt pressed and released with nothing in between does open the menu. Without
    // it, the loop below would also pass if Alt never had any effect.
    const size_t control = host().Log().Size();
    PressAlt(host());
    ReleaseAlt(host());
    EXPECT_SEQUENCE(Commands(host().Log().Since(control)), {"service 54 _Trovane_ActiMenu(1)"});

    // Both directions must drop the press, being activated (1) as well as being deactivated (0).
    for (WPARAM activating : {WPARAM{1}, WPARAM{0}}) {
        SCOPED_TRACE("WM_ACTIVATEAPP " + std::to_string(activating));
        const size_t from = host().Log().Size();
        PressAlt(host());
        SendMessageA(main, WM_ACTIVATEAPP, activating, 0);
        ReleaseAlt(host());
        // The value 0 also hides the bands, so the commands need not be empty; only the menu
        // command is ruled out.
        for (const std::string& command : Commands(host().Log().Since(from)))
            EXPECT_NE(command, "service 54 _Trovane_ActiMenu(1)");
    }
}

TEST_F(MainWindowTest, TheComponentMaySwitchTheSubstitutionOffFromInsideACommand)
{
    bool once = true;
    // The click asks for this command twice. The flag limits the switch-off to the first time, as
    // a second would take the count to -1.
    host().OnCommand("_Trovane_HideAllBands(1)", [this, &once] {
        if (once) {
            once = false;
            host().Call("_TROVANE_DEACTIVATEHOOK");
        }
    });
    SwitchOn();
    // The switch-off comes while the click is still being handled. That click is finished as it
    // began, with the window's own procedure and then the second command; only the next message
    // goes without commands.
    EXPECT_SEQUENCE(Send(WM_NCLBUTTONDOWN, HTNOWHERE), {
        "service 54 _Trovane_HideAllBands(1)",
        "call _TROVANE_DEACTIVATEHOOK",
        "message main WM_NCLBUTTONDOWN 0x0 0x0",
        "service 54 _Trovane_HideAllBands(1)",
    });
    EXPECT_FALSE(Substituted());
    EXPECT_SEQUENCE(Send(WM_MOVE, 0), {"message main WM_MOVE 0x0 0x0"});
}

TEST_F(MainWindowTest, AHostErrorAnsweringACommandNeverTearsThroughWindows)
{
    // The notification arrives inside a Windows call that a host-callable
    // function makes: the error must not abandon that function from inside
    // the window procedure; the function carries on and answers.
    SwitchOn();
    // Another window must be in front first, or making main active would change nothing and no
    // WM_ACTIVATE would arrive inside the call.
    ASSERT_TRUE(MakeForeground(host(), OtherWindow()));
    host().FailCommandsWithError(true);
    const size_t from = host().Log().Size();
    const CallOutcome outcome =
        host().Call("_TROVANE_SETACTIVEWINDOW", {Arg::Int(reinterpret_cast<int32_t>(main))});
    // Turned off before anything is checked, so that only the one call meets failing commands.
    host().FailCommandsWithError(false);
    EXPECT_TRUE(outcome.HasValue());
    // Keeps just the activation, the command and the function's answer. Their order is the point:
    // service 11 with .T. comes after the command that failed.
    std::vector<std::string> seen;
    for (const std::string& line : host().Log().Since(from)) {
        if (line.rfind("service 54 ", 0) == 0 || line.rfind("service 11 ", 0) == 0 ||
            line.rfind("message main WM_ACTIVATE ", 0) == 0)
            seen.push_back(line);
    }
    EXPECT_SEQUENCE(seen, {
        "message main WM_ACTIVATE 0x1 *",
        "service 54 _Trovane_ActivateScreen()",
        "service 11 logical .T.",
    });
    // And the library still answers later calls normally.
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
}
