// Alt pressed and released on its own, typed for real with SendInput, runs
// "_Trovane_ActiMenu(1)" once, after the rest of the hook chain saw the
// release.
#include "tests/support/host_fixture.h"
#include "tests/support/keyboard.h"

namespace {

HHOOK chainHook;

// A keyboard hook of the test's own, installed before the library's, so it
// runs as the next hook in the chain and records what the chain sees.
LRESULT CALLBACK ChainRecorder(int code, WPARAM key, LPARAM data)
{
    if (FllHost* host = FllHost::Current())
        host->Log().Append("chain " + Hex(static_cast<uint32_t>(key)) + " " +
                           Hex(static_cast<uint32_t>(data)));
    return CallNextHookEx(chainHook, code, key, data);
}

class AltKeyTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        chainHook = SetWindowsHookExA(WH_KEYBOARD, ChainRecorder, nullptr, GetCurrentThreadId());
        ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
        host().Log().Clear();
    }
    void TearDown() override
    {
        HostFixture::TearDown();
        UnhookWindowsHookEx(chainHook);
    }
    void Switch(const char* name) { host().Call(name); }
    // Alt pressed and released alone; the log lines it produced.
    std::vector<std::string> TapAlt(bool right = false)
    {
        const size_t from = host().Log().Size();
        PressAlt(host(), right);
        ReleaseAlt(host(), right);
        return host().Log().Since(from);
    }
    size_t MenuCommands(const std::vector<std::string>& lines)
    {
        size_t count = 0;
        for (const std::string& line : lines)
            count += line == "service 54 _Trovane_ActiMenu(1)" ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(AltKeyTest, AltAloneRunsTheMenuCommandAfterTheChainSawTheRelease)
{
    Switch("_TROVANE_ALTACTIVATE");
    EXPECT_SEQUENCE(TapAlt(), {
        "chain 0x12 0x20380001",
        "chain 0x12 0xc0380001",
        "service 54 _Trovane_ActiMenu(1)",
    });
    EXPECT_SEQUENCE(TapAlt(true), {
        "chain 0x12 0x21380001",
        "chain 0x12 0xc1380001",
        "service 54 _Trovane_ActiMenu(1)",
    });
}

TEST_F(AltKeyTest, AltHeldUntilItRepeatsSendsNothing)
{
    Switch("_TROVANE_ALTACTIVATE");
    const size_t from = host().Log().Size();
    PressAlt(host());
    PressAlt(host());  // a second press while down is a repeat
    ReleaseAlt(host());
    EXPECT_SEQUENCE(host().Log().Since(from), {
        "chain 0x12 0x20380001",
        "chain 0x12 0x60380001",
        "chain 0x12 0xc0380001",
    });
}

TEST_F(AltKeyTest, AnotherKeyWhileAltIsDownSendsNothing)
{
    Switch("_TROVANE_ALTACTIVATE");
    const size_t from = host().Log().Size();
    PressAlt(host());
    TapKey(host(), 'F', kFScanCode);
    ReleaseAlt(host());
    EXPECT_SEQUENCE(host().Log().Since(from), {
        "chain 0x12 0x20380001",
        "chain 0x46 0x20210001",
        "chain 0x46 0xe0210001",
        "chain 0x12 0xc0380001",
    });
}

TEST_F(AltKeyTest, AChangeOfForegroundWindowSendsNothing)
{
    // Left shown: hiding a shown window costs two seconds under Wine
    // without a window manager; it goes with the process.
    static HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        300, 300, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    Switch("_TROVANE_ALTACTIVATE");
    const size_t from = host().Log().Size();
    PressAlt(host());
    ASSERT_TRUE(MakeForeground(host(), other));
    ReleaseAlt(host());
    EXPECT_EQ(MenuCommands(host().Log().Since(from)), 0u);
}

TEST_F(AltKeyTest, TheSwitchIsCounted)
{
    Switch("_TROVANE_ALTACTIVATE");
    Switch("_TROVANE_ALTACTIVATE");
    Switch("_TROVANE_ALTDEACTIVATE");
    EXPECT_EQ(MenuCommands(TapAlt()), 1u) << "count 1: still on";
    Switch("_TROVANE_ALTDEACTIVATE");
    EXPECT_EQ(MenuCommands(TapAlt()), 0u) << "count 0: off";
    Switch("_TROVANE_ALTDEACTIVATE");
    Switch("_TROVANE_ALTACTIVATE");
    EXPECT_EQ(MenuCommands(TapAlt()), 0u) << "count back to 0 from -1: still off";
    Switch("_TROVANE_ALTACTIVATE");
    EXPECT_EQ(MenuCommands(TapAlt()), 1u) << "count 1: on again";
}

TEST_F(AltKeyTest, TheMenuCommandMayCallBackIntoTheLibrary)
{
    host().OnCommand("_Trovane_ActiMenu(1)", [this] {
        host().Call("_TROVANE_GETMAINHWND");
        host().Call("_TROVANE_ALTDEACTIVATE");  // switched off from inside the hook
    });
    Switch("_TROVANE_ALTACTIVATE");
    EXPECT_SEQUENCE(TapAlt(), {
        "chain 0x12 0x20380001",
        "chain 0x12 0xc0380001",
        "service 54 _Trovane_ActiMenu(1)",
        "call _TROVANE_GETMAINHWND",
        "service 113 0x0 1",
        "service 112 0x7001",
        "service 11 int 10 *",
        "call _TROVANE_ALTDEACTIVATE",
    });
    EXPECT_SEQUENCE(TapAlt(), {"chain 0x12 0x20380001", "chain 0x12 0xc0380001"});
}

TEST_F(AltKeyTest, AHostErrorAnsweringTheCommandOutsideAnyCallIsHarmless)
{
    // Nothing runs DispatchAPI while the hook runs from the message loop, so
    // there is no call to abandon: the hook carries on.
    host().FailCommandsWithError(true);
    Switch("_TROVANE_ALTACTIVATE");
    EXPECT_EQ(MenuCommands(TapAlt()), 1u);
    host().FailCommandsWithError(false);
    EXPECT_EQ(MenuCommands(TapAlt()), 1u);
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
}

TEST_F(AltKeyTest, AHostErrorAnsweringTheCommandInsideACallNeverTearsThroughWindows)
{
    // The component pumps messages inside a command the host runs for one
    // of its events, that is inside a DispatchAPI call: the hook then runs
    // from Windows' message retrieval, and an error answering the menu
    // command must not jump back through it to that call.
    host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host().OnCommand("_Trovane_HideAllBands(1)", [this] {
        host().FailCommandsWithError(true);
        PressAlt(host());
        ReleaseAlt(host());
        host().FailCommandsWithError(false);
        host().Log().Note("component done");
    });
    Switch("_TROVANE_ALTACTIVATE");
    host().FireEvent(9);
    EXPECT_SEQUENCE(host().Log().Filtered({"event", "service 54", "note"}), {
        "event 9",
        "service 54 _Trovane_HideAllBands(1)",
        "service 54 _Trovane_ActiMenu(1)",
        "note component done",
        "event 9 answered 0",
    });
}

TEST_F(AltKeyTest, AnAltInjectedWithoutAScanCodeOpensNoMenu)
{
    // Remote-control and automation tools may inject Alt with a scan code
    // of 0 (SendInput with wScan 0, keybd_event). Windows then hands the
    // hook key data without the scan code, as here; the library matches
    // the whole key data of a real keyboard's Alt, so such a press opens
    // no menu. docs/functions.md tells component authors so.
    Switch("_TROVANE_ALTACTIVATE");
    const size_t from = host().Log().Size();
    SendKey(VK_MENU, 0, false);
    host().PumpMessages(kKeyPumpMs);
    SendKey(VK_MENU, 0, true);
    host().PumpMessages(kKeyPumpMs);
    keybd_event(VK_MENU, 0, 0, 0);
    host().PumpMessages(kKeyPumpMs);
    keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
    host().PumpMessages(kKeyPumpMs);
    EXPECT_SEQUENCE(host().Log().Since(from), {
        "chain 0x12 0x20000001",
        "chain 0x12 0xc0000001",
        "chain 0x12 0x20000001",
        "chain 0x12 0xc0000001",
    });
    // A real keyboard's Alt still opens it.
    EXPECT_EQ(MenuCommands(TapAlt()), 1u);
}
