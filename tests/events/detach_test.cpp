// A host that frees the library without running the unload row: the library
// takes its hook and window procedures back by itself as it is unmapped, and
// after a normal release, with nothing stuck in a chain, the module is gone,
// so the host can load a new build of the file in the same session. Nothing
// here may leave the module pinned.
#include <functional>

#include "tests/events/recording_window.h"
#include "tests/events/substituted_windows.h"
#include "tests/support/host_fixture.h"
#include "tests/support/keyboard.h"

namespace {

class DetachTest : public HostFixture {
protected:
    void TearDown() override
    {
        RecordMessages({});
        HostFixture::TearDown();
    }
    static bool Mapped(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }
};

// A copy of the library in a folder of this test's own, which the test may
// overwrite and the host loads instead of the one built; removed at the end.
class ScratchLibrary {
public:
    ScratchLibrary()
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        directory_ = std::string(temp) + "trovane_detach_test";
        CreateDirectoryA(directory_.c_str(), nullptr);
        path_ = directory_ + "\\Trovane.fll";
    }
    ~ScratchLibrary()
    {
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(directory_.c_str());
    }
    ScratchLibrary(const ScratchLibrary&) = delete;
    ScratchLibrary& operator=(const ScratchLibrary&) = delete;

    const std::string& Path() const { return path_; }
    // Writes the library just built over the copy; false when Windows keeps
    // the file (it is still mapped).
    bool CopyBuilt() const { return CopyFileA(FllHost::DefaultLibraryPath().c_str(), path_.c_str(), FALSE); }

private:
    std::string directory_;
    std::string path_;
};

}  // namespace

TEST_F(DetachTest, FreedWithoutTheUnloadRowNothingRunsReleasedCode)
{
    const SubstitutedWindows& w = TestWindows();
    const HWND main = host().MainWindow();
    const LONG mainOwn = GetWindowLongA(main, GWL_WNDPROC);
    // The keep-active switch stacked on the main window, on the window the
    // child switch picks, and on the main window with the main-window
    // switch then turned off, so that its procedure stays passing messages
    // on behind the keep-active one.
    struct Case {
        const char* name;
        HWND kept;
        bool mainSwitchedOff;
    };
    const Case cases[] = {
        /* 0 */ {"kept: the main window", main, false},
        /* 1 */ {"kept: b1", w.b1, false},
        /* 2 */ {"kept: the main window, main-window switch off", main, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND kept = c.kept;
        if (!host().HasLibrary()) {
            ASSERT_TRUE(host().Load());
        }
        ASSERT_TRUE(MakeForeground(host(), main));
        host().Call("_TROVANE_ALTACTIVATE");
        host().Call("_TROVANE_ACTIVATEHOOK");
        host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
        host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(kept))});
        host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w.frame))});
        if (c.mainSwitchedOff)
            host().Call("_TROVANE_DEACTIVATEHOOK");
        ASSERT_NE(GetWindowLongA(main, GWL_WNDPROC), mainOwn);
        ASSERT_FALSE(RunsOwnProcedure(w.b1));

        host().FreeWithoutUnload();
        EXPECT_FALSE(Mapped(FllHost::DefaultLibraryPath())) << "the module is still mapped";
        EXPECT_EQ(GetWindowLongA(main, GWL_WNDPROC), mainOwn);
        EXPECT_TRUE(RunsOwnProcedure(w.b1));

        // The host still holds the handler it was never asked to remove:
        // firing it is the host's own fault, so no host event is fired.
        host().Log().Clear();
        host().LogMainWindowMessages({WM_MOVE, WM_NCLBUTTONDOWN});
        RecordMessages({WM_KEYDOWN});
        TalkToEveryWindow(host(), false);
        PressAlt(host());
        ReleaseAlt(host());
        EXPECT_SEQUENCE(host().Log().Filtered({"service", "message"}), {
            "message main WM_MOVE 0x0 0x0",
            "message main WM_NCLBUTTONDOWN 0x0 0x0",
            "message b1 WM_KEYDOWN 0x46 0x210001",
        });
        EXPECT_EQ(faults_->Count(), 0u) << faults_->Describe();
    }
}

TEST_F(DetachTest, AfterAReleaseANewBuildOfTheFileLoadsAfresh)
{
    const ScratchLibrary copy;
    const std::string& path = copy.Path();
    ASSERT_TRUE(copy.CopyBuilt());
    ASSERT_TRUE(host().Release());
    ASSERT_TRUE(host().Load(path));
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));

    // State that a module kept mapped would carry over: a count below zero,
    // and every substitution made and taken back once.
    host().Call("_TROVANE_ALTDEACTIVATE");
    host().Call("_TROVANE_ACTIVATEHOOK");
    host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(host().MainWindow()))});
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(TestWindows().frame))});
    ASSERT_TRUE(host().Release(path));
    EXPECT_FALSE(Mapped(path)) << "the module is still mapped";

    // The new build replaces the file, and the host loads it again.
    ASSERT_TRUE(copy.CopyBuilt()) << "the file cannot be replaced: " << GetLastError();
    ASSERT_TRUE(host().Load(path));
    host().Log().Clear();
    host().Call("_TROVANE_ALTACTIVATE");  // from a fresh 0: installs
    PressAlt(host());
    ReleaseAlt(host());
    EXPECT_SEQUENCE(host().Log().Filtered({"service 54"}), {"service 54 _Trovane_ActiMenu(1)"});
    ASSERT_TRUE(host().Release(path));
    EXPECT_FALSE(Mapped(path));
}

TEST_F(DetachTest, AKeptWindowDestroyedBehindTheLibrarysBackLeavesNothingPinned)
{
    // The keep-active switch on a window whose procedure is then replaced
    // outright and which is destroyed: its last message never reaches the
    // library's procedure, so only the window's absence tells that the link
    // is gone. Nothing stays in any chain, and the module must be unmapped,
    // also when a command made the library look at its live links before
    // the release.
    const ScratchLibrary copy;
    const std::string& path = copy.Path();
    ASSERT_TRUE(copy.CopyBuilt());
    ASSERT_TRUE(host().Release());
    ASSERT_TRUE(host().Load(path));
    struct Case {
        const char* name;
        bool switchedOff;
        bool commandSent;
    };
    const Case cases[] = {
        {"switched off, then released", true, false},
        {"released while on", false, false},
        {"a command sent, then released while on", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND doomed = CreateRecordingWindow("doomed", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
        host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(doomed))});
        SetWindowLongA(doomed, GWL_WNDPROC, reinterpret_cast<LONG>(&DefWindowProcA));
        DestroyWindow(doomed);
        if (c.switchedOff)
            host().Call("_TROVANE_DEACTIVATEWINPROC");
        if (c.commandSent) {
            host().Call("_TROVANE_ACTIVATEHOOK");
            host().Log().Clear();
            SendMessageA(host().MainWindow(), WM_MOVE, 0, 0);
            EXPECT_SEQUENCE(host().Log().Filtered({"service 54"}), {
                "service 54 _Trovane_HideAllBands()",
                "service 54 _Trovane_MoveScreen()",
            });
        }
        ASSERT_TRUE(host().Release(path));
        EXPECT_FALSE(Mapped(path)) << "the module is still mapped";
        ASSERT_TRUE(host().Load(path));
    }
    ASSERT_TRUE(host().Release(path));
}

TEST_F(DetachTest, SubstitutionsStackedOnOneWindowAndSwitchedOffInAnyOrderLeaveNothingPinned)
{
    // With nothing from outside in the chain, every link is given back,
    // also a passing one behind the link switched off in front: after a
    // plain release the module is gone, whatever order the switches went.
    const SubstitutedWindows& w = TestWindows();
    const HWND main = host().MainWindow();
    const ScratchLibrary copy;
    const std::string& path = copy.Path();
    ASSERT_TRUE(copy.CopyBuilt());
    ASSERT_TRUE(host().Release());
    ASSERT_TRUE(host().Load(path));
    auto step = [&](const std::string& s) {
        const bool on = s[1] == '+';
        switch (s[0]) {
        case 'H':
            host().Call(on ? "_TROVANE_ACTIVATEHOOK" : "_TROVANE_DEACTIVATEHOOK");
            break;
        case 'K':
            if (on)
                host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(s[2] == 'm' ? main : w.b1))});
            else
                host().Call("_TROVANE_DEACTIVATEWINPROC");
            break;
        default:
            if (on)
                host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w.frame))});
            else
                host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
            break;
        }
    };
    // "K+m": keep-active on the main window, "K+b": on b1.
    const std::vector<std::vector<std::string>> orders = {
        {"K+m", "H+", "K-", "H-"},
        {"H+", "K+m", "H-", "K-"},
        {"K+m", "H+", "H-", "K-"},
        {"K+b", "C+", "K-", "C-"},
        {"C+", "K+b", "C-", "K-"},
        {"K+b", "C+", "C-", "K-"},
    };
    for (const std::vector<std::string>& order : orders) {
        std::string name;
        for (const std::string& s : order)
            name += s + " ";
        SCOPED_TRACE(name + "twice, then released");
        for (int round = 0; round < 2; ++round) {
            for (const std::string& s : order)
                step(s);
        }
        ASSERT_TRUE(host().Release(path));
        ASSERT_FALSE(Mapped(path)) << "the module is still mapped";
        ASSERT_TRUE(host().Load(path));
    }

    // All three on one window: the child switch given a frame whose inner
    // window is the main window (host code may put it inside another), so
    // the first link stands three deep behind the library's own two.
    const HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                       nullptr, nullptr, nullptr, nullptr);
    const HWND last = CreateWindowExA(0, "STATIC", "last", WS_CHILD, 0, 0, 200, 100, frame, nullptr,
                                      nullptr, nullptr);
    const HWND parent = SetParent(main, last);
    const LONG mainOwn = GetWindowLongA(main, GWL_WNDPROC);
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(frame))});
    ASSERT_NE(GetWindowLongA(main, GWL_WNDPROC), mainOwn) << "the child switch did not pick the main window";
    host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    auto child = [&] { host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(frame))}); };
    auto keep = [&] { host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(main))}); };
    struct Deepest {
        const char* name;
        std::function<void()> on, next;
        const char* off;
    };
    const Deepest deepest[] = {
        {"the child link", child, keep, "_TROVANE_DEACTIVATECHILDWINPROC"},
        {"keep-active", keep, child, "_TROVANE_DEACTIVATEWINPROC"},
    };
    for (const Deepest& d : deepest) {
        SCOPED_TRACE(std::string("three on the main window, the deepest switched off first: ") + d.name);
        d.on();
        d.next();
        host().Call("_TROVANE_ACTIVATEHOOK");
        ASSERT_NE(GetWindowLongA(main, GWL_WNDPROC), mainOwn);
        host().Call(d.off);
        host().Call("_TROVANE_DEACTIVATEHOOK");
        ASSERT_TRUE(host().Release(path));
        EXPECT_EQ(GetWindowLongA(main, GWL_WNDPROC), mainOwn);
        ASSERT_FALSE(Mapped(path)) << "the module is still mapped";
        ASSERT_TRUE(host().Load(path));
    }
    SetParent(main, parent);
    DestroyWindow(frame);
    ASSERT_TRUE(host().Release(path));
}

TEST_F(DetachTest, AfterAHostEventAndAPlainReleaseTheModuleIsUnmapped)
{
    // The handler's frame is counted while it runs and ends with it: a frame
    // left counted would make the release pin the module.
    host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    EXPECT_EQ(host().FireEvent(2), 1u);
    EXPECT_EQ(host().FireEvent(9), 0u);
    ASSERT_TRUE(host().Release());
    EXPECT_FALSE(Mapped(FllHost::DefaultLibraryPath())) << "the module is still mapped";
}
