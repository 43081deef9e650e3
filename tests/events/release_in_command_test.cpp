// The host releases the library (the unload row, then FreeLibrary) from
// inside a command that a procedure of the library's caused, while that
// procedure waits for the command to end, or from host code that a
// host-callable function waits for (a service it asked for, a message its
// Windows call sent): the procedure or function finishes in the code that
// outlives the release and asks the host for nothing more, a switch
// interrupted so connects nothing, and traffic to every window afterwards
// reaches released code nowhere. Each case runs in a process of its own,
// since the release pins the module for the rest of the process.
#include <functional>

#include "tests/events/recording_window.h"
#include "tests/events/substituted_windows.h"
#include "tests/support/host_fixture.h"
#include "tests/support/keyboard.h"

namespace {

// A window's own procedure as host code bound to the window may run it: at
// one message it releases the library, then handles the message as ever.
HWND releasingWindow;
WNDPROC releasingOwn;
UINT releaseAtMessage;  // 0: none

LRESULT CALLBACK ReleasingAtMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == releaseAtMessage && releaseAtMessage != 0) {
        releaseAtMessage = 0;
        if (FllHost* host = FllHost::Current())
            host->Release();
    }
    return CallWindowProcA(releasingOwn, window, message, wParam, lParam);
}

struct ReleaseCase {
    const char* procedure;
    // Switches on what the case needs and arranges the release.
    std::function<void(FllHost&)> arrange;
    // Causes the event; the release happens inside it.
    std::function<void(FllHost&)> trigger;
    // The host had already been asked to install the handler when it
    // released the library (inside its answer to service 56).
    bool handlerAskedForBeforeTheRelease = false;
};

// The service whose answer releases the library, once; 0: none.
uint32_t releaseAtService;

void ReleaseInsideTheAnswerTo(FllHost& host, uint32_t service)
{
    releaseAtService = service;
    host.OnService([&host](const ServiceCall& call) {
        if (call.service == releaseAtService) {
            releaseAtService = 0;
            host.Release();
        }
    });
}

HWND OtherWindow()
{
    static HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        300, 400, 200, 100, nullptr, nullptr, nullptr, nullptr);
    return other;
}

void ReleaseAt(FllHost& host, const char* command)
{
    host.OnCommand(command, [&host] { host.Release(); });
}

void ReleaseInsideAt(HWND window, UINT message)
{
    releasingWindow = window;
    releasingOwn = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&ReleasingAtMessage)));
    releaseAtMessage = message;
}

void ReleaseInsideB1At(UINT message)
{
    ReleaseInsideAt(TestWindows().b1, message);
}

// A shown window with a caption: drawing its frame asks it for its title
// (WM_GETTEXT). Shown without taking activation, and without a system menu
// that the Alt press of the traffic below could open; shown windows live as
// long as the process.
HWND CaptionedWindow()
{
    static HWND captioned = [] {
        const HWND made = CreateRecordingWindow("captioned", WS_POPUP | WS_CAPTION, nullptr, 200, 150,
                                                300, 200, WS_EX_TOOLWINDOW);
        ShowWindow(made, SW_SHOWNOACTIVATE);
        UpdateWindow(made);
        return made;
    }();
    return captioned;
}

const ReleaseCase kCases[] = {
    /* 0 */ {"MainWindowProc, before it forwards a frame click",
             [](FllHost& host) {
                 host.Call("_TROVANE_ACTIVATEHOOK");
                 ReleaseAt(host, "_Trovane_HideAllBands(1)");
             },
             [](FllHost& host) { SendMessageA(host.MainWindow(), WM_NCLBUTTONDOWN, HTNOWHERE, 0); }},
    /* 1 */ {"KeepActiveProc, in front of MainWindowProc on the main window",
             [](FllHost& host) {
                 host.Call("_TROVANE_ACTIVATEHOOK");
                 host.Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(host.MainWindow()))});
                 ReleaseAt(host, "_Trovane_HideAllBands(1)");
             },
             [](FllHost& host) { SendMessageA(host.MainWindow(), WM_NCLBUTTONDOWN, HTNOWHERE, 0); }},
    /* 2 */ {"ChildWindowProc, while the window's own procedure paints",
             [](FllHost& host) {
                 ReleaseInsideB1At(WM_PAINT);
                 host.Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(TestWindows().frame))});
             },
             [](FllHost&) { SendMessageA(TestWindows().b1, WM_PAINT, 0, 0); }},
    /* 3 */ {"AltKeyHookProc, at the release of Alt",
             [](FllHost& host) {
                 host.Call("_TROVANE_ALTACTIVATE");
                 ReleaseAt(host, "_Trovane_ActiMenu(1)");
             },
             [](FllHost& host) {
                 PressAlt(host);
                 ReleaseAlt(host);
             }},
    /* 4 */ {"HostEventHandler, at host event 9",
             [](FllHost& host) {
                 host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
                 ReleaseAt(host, "_Trovane_HideAllBands(1)");
             },
             [](FllHost& host) { host.FireEvent(9); }},
    /* 5 */ {"a host-callable function, whose Windows call sends a host window a message",
             [](FllHost& host) {
                 host.Call("_TROVANE_ALTACTIVATE");
                 host.Call("_TROVANE_ACTIVATEHOOK");
                 ReleaseInsideB1At(WM_STYLECHANGED);
             },
             [](FllHost& host) {
                 host.Call("_TROVANE_SETTRANSPARENCY", {Arg::Int(Handle(TestWindows().b1)), Arg::Int(1)});
             }},
    // A switch that asks the host for the main window before it acts: what
    // it would connect after the answer belongs to a host that let it go.
    /* 6 */ {"_TROVANE_ACTIVATEHOOK, at its lookup of the main window (113)",
             [](FllHost& host) { ReleaseInsideTheAnswerTo(host, kServiceFindHostWindow); },
             [](FllHost& host) { host.Call("_TROVANE_ACTIVATEHOOK"); }},
    /* 7 */ {"_TROVANE_ACTIVATEHOOK, at its lookup of the main window (112)",
             [](FllHost& host) { ReleaseInsideTheAnswerTo(host, kServiceWin32Window); },
             [](FllHost& host) { host.Call("_TROVANE_ACTIVATEHOOK"); }},
    /* 8 */ {"_TROVANE_MOUSEACTIVATE, at its lookup of the main window (113)",
             [](FllHost& host) { ReleaseInsideTheAnswerTo(host, kServiceFindHostWindow); },
             [](FllHost& host) { host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)}); }},
    /* 9 */ {"_TROVANE_MOUSEACTIVATE, at its lookup of the main window (112)",
             [](FllHost& host) { ReleaseInsideTheAnswerTo(host, kServiceWin32Window); },
             [](FllHost& host) { host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)}); }},
    // Host code that releases the library again while the unload row waits
    // for the handler's removal.
    /* 10 */ {"the unload row, inside the answer to its own service 57",
              [](FllHost& host) {
                  host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
                  ReleaseInsideTheAnswerTo(host, kServiceRemoveEventHandler);
              },
              [](FllHost& host) { host.Call("_TROVANE_DEACTIVATEALLHOOK"); }},
    // MainWindowProc sends a command while _TROVANE_SETACTIVEWINDOW waits
    // in SetActiveWindow; the function's return point must be back when it
    // hands over its value, where the host releases the library.
    /* 11 */ {"_TROVANE_SETACTIVEWINDOW, at its value, after a command of MainWindowProc",
              [](FllHost& host) {
                  host.Call("_TROVANE_ACTIVATEHOOK");
                  ASSERT_TRUE(MakeForeground(host, OtherWindow()));
                  ReleaseInsideTheAnswerTo(host, kServiceReturnValue);
              },
              [](FllHost& host) {
                  host.Call("_TROVANE_SETACTIVEWINDOW", {Arg::Int(Handle(host.MainWindow()))});
              }},
    // The host installs the handler of a library it released inside its own
    // answer: the library keeps the id, so that the next unload row of the
    // module takes it away, and stays released.
    /* 12 */ {"_TROVANE_MOUSEACTIVATE, at its announcement of the handler (56)",
              [](FllHost& host) { ReleaseInsideTheAnswerTo(host, kServiceAddEventHandler); },
              [](FllHost& host) { host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)}); },
              true},
    // Host code bound to the window answers a message that the switch-on's
    // drawing of the frame sends it: the switch, overtaken by the release,
    // substitutes nothing.
    /* 13 */ {"_TROVANE_ACTIVATEWINPROC, at the WM_GETTEXT its drawing of the frame sends",
              [](FllHost&) { ReleaseInsideAt(CaptionedWindow(), WM_GETTEXT); },
              [](FllHost& host) { host.Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(CaptionedWindow()))}); }},
    // The handler's removal asked for by the switch-off: a release from
    // inside the host's answer finds nothing more to remove.
    /* 14 */ {"_TROVANE_MOUSEDEACTIVATE, inside the answer to its service 57",
              [](FllHost& host) {
                  host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
                  ReleaseInsideTheAnswerTo(host, kServiceRemoveEventHandler);
              },
              [](FllHost& host) { host.Call("_TROVANE_MOUSEDEACTIVATE"); }},
};
constexpr int kCaseCount = sizeof kCases / sizeof kCases[0];

bool LibraryMapped()
{
    return GetModuleHandleA(FllHost::DefaultLibraryPath().c_str()) != nullptr;
}

class ReleaseInCommandTest : public HostFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        host().OnService(nullptr);
        releaseAtService = 0;
        RecordMessages({});
        HostFixture::TearDown();
        if (releasingOwn != nullptr) {
            SetWindowLongA(releasingWindow, GWL_WNDPROC, reinterpret_cast<LONG>(releasingOwn));
            releasingOwn = nullptr;
        }
    }
    LONG mainOwn_ = 0;  // the main window's own procedure
};

std::vector<std::string> CommandsIn(const std::vector<std::string>& lines)
{
    return StartingWith(lines, {"service 54 ", "unload "});
}

}  // namespace

TEST_P(ReleaseInCommandTest, AReleaseFromInsideACommandLeavesNothingRunningReleasedCode)
{
    const ReleaseCase& c = kCases[GetParam()];
    SCOPED_TRACE(c.procedure);
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    mainOwn_ = GetWindowLongA(host().MainWindow(), GWL_WNDPROC);
    c.arrange(host());
    host().Log().Clear();
    c.trigger(host());
    ASSERT_FALSE(host().HasLibrary()) << "the command did not release the library";
    EXPECT_EQ(faults_->Count(), 0u) << faults_->Describe();
    EXPECT_TRUE(LibraryMapped()) << "library code still running was unmapped";
    // The handler's removal is asked for once, however the releases nest.
    EXPECT_LE(host().Log().Filtered({"service 57"}).size(), 1u);
    // A window whose own procedure released the library runs that
    // procedure: nothing was substituted after the release.
    if (releasingOwn != nullptr) {
        EXPECT_EQ(GetWindowLongA(releasingWindow, GWL_WNDPROC), reinterpret_cast<LONG>(&ReleasingAtMessage))
            << "substituted after the release";
    }
    if (!c.handlerAskedForBeforeTheRelease) {
        EXPECT_SEQUENCE(host().Log().Filtered({"service 56"}), {});
        EXPECT_EQ(host().EventHandlerCount(), 0u) << "a handler announced to a host that let the library go";
    }
    // The release comes last: no command after it, not even the second
    // frame-click command of MainWindowProc.
    const std::vector<std::string> commands = CommandsIn(log());
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "unload _TROVANE_DEACTIVATEALLHOOK");

    host().Log().Clear();
    RecordMessages({WM_KEYDOWN, WM_PAINT, WM_KILLFOCUS});
    host().LogMainWindowMessages({WM_NCLBUTTONDOWN, WM_MOVE});
    TalkToEveryWindow(host());
    EXPECT_SEQUENCE(CommandsIn(log()), {});
    EXPECT_SEQUENCE(host().Log().Filtered({"message main", "message b1"}), {
        "message main WM_MOVE 0x0 0x0",
        "message main WM_NCLBUTTONDOWN 0x0 0x0",
        "message b1 WM_KEYDOWN 0x46 0x210001",
        "message b1 WM_PAINT 0x0 0x0",
    });
    EXPECT_EQ(GetWindowLongA(host().MainWindow(), GWL_WNDPROC), mainOwn_) << "the main window runs its own procedure";
    EXPECT_EQ(faults_->Count(), 0u) << faults_->Describe();

    if (c.handlerAskedForBeforeTheRelease) {
        // Loaded again and released, the module takes the handler away.
        ASSERT_TRUE(host().Load());
        host().Log().Clear();
        ASSERT_TRUE(host().Release());
        EXPECT_SEQUENCE(host().Log().Filtered({"service 57", "unload"}), {
            "unload _TROVANE_DEACTIVATEALLHOOK",
            "service 57 1",
        });
        EXPECT_EQ(host().EventHandlerCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Procedures, ReleaseInCommandTest, ::testing::Range(0, kCaseCount));
