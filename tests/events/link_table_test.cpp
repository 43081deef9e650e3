// The library's table of links with the module pinned, as it is for the
// rest of a session once a procedure of the library had to stay behind a
// subclass from outside: links of windows that are gone are forgotten all
// the same, also when the table is full. The whole program runs pinned.
#include <functional>

#include "events/link_record.h"
#include "tests/events/chain_fixture.h"

namespace {

// The table's room: at most this many windows are needed to fill it.
constexpr int kLinkCapacityForTests = kLinkCapacity;

// Subclasses from outside the library, one per window: each passes every
// message on to the procedure it replaced, kept as a window property.
const char kSaved[] = "TrovaneTestSaved";

LRESULT CALLBACK ForwardingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto saved = reinterpret_cast<WNDPROC>(GetPropA(window, kSaved));
    return CallWindowProcA(saved, window, message, wParam, lParam);
}

void PutSubclassInFront(HWND window)
{
    const LONG saved = SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&ForwardingSubclass));
    SetPropA(window, kSaved, reinterpret_cast<HANDLE>(saved));
}

// Destroyed behind the library's back: the window's procedure is replaced
// outright first, so its last message never reaches a link of the library.
void DestroyBehindTheLibrarysBack(HWND window)
{
    RemovePropA(window, kSaved);
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&DefWindowProcA));
    DestroyWindow(window);
}

class LinkTableTest : public ChainFixture {
protected:
    void SetUp() override
    {
        ChainFixture::SetUp();
        // The main-window procedure stays passing behind the outside
        // subclass: the module is pinned from here on.
        Step("H+", main);
        Step("O+", main);
        Step("H-", main);
        ASSERT_TRUE(host().Release());
        ASSERT_NE(GetModuleHandleA(TestLibraryPath().c_str()), nullptr) << "not pinned";
        ASSERT_TRUE(TakeOutsideSubclassOut());
        ASSERT_TRUE(host().Load(TestLibraryPath()));
        host().Log().Clear();
    }
    void Keep(HWND window) { host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(window))}); }
    // Keep-active links that stay, each passing behind its own outside
    // subclass, until a switch-on finds the table full: the last window
    // keeps its own procedure.
    std::vector<HWND> FillTheTable()
    {
        std::vector<HWND> windows;
        for (int i = 0; i <= kLinkCapacityForTests; ++i) {
            const HWND window = CreateRecordingWindow("w" + std::to_string(i), WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
            Keep(window);
            windows.push_back(window);
            if (RunsOwnProcedure(window))
                break;
            PutSubclassInFront(window);
            host().Call("_TROVANE_DEACTIVATEWINPROC");
        }
        return windows;
    }
};

}  // namespace

TEST_F(LinkTableTest, AKeptWindowThatIsGoneNoLongerHoldsTheSwitch)
{
    for (const bool sentACommand : {false, true}) {
        SCOPED_TRACE(sentACommand ? "a command sent in between" : "nothing in between");
        const HWND doomed = CreateRecordingWindow("doomed", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
        Keep(doomed);
        ASSERT_FALSE(RunsOwnProcedure(doomed));
        DestroyBehindTheLibrarysBack(doomed);
        if (sentACommand) {
            host().Call("_TROVANE_ACTIVATEHOOK");
            SendMessageA(main, WM_MOVE, 0, 0);
            host().Call("_TROVANE_DEACTIVATEHOOK");
        }
        Keep(w->kept);
        EXPECT_FALSE(RunsOwnProcedure(w->kept)) << "the switch still held the window that is gone";
        host().Call("_TROVANE_DEACTIVATEWINPROC");
        EXPECT_TRUE(RunsOwnProcedure(w->kept));
    }
}

TEST_F(LinkTableTest, AFullTableForgetsTheWindowsThatAreGoneBeforeItRefuses)
{
    // Each window keeps a passing link behind its own outside subclass;
    // more windows than the table holds.
    std::vector<HWND> windows;
    for (int i = 0; i < 40; ++i) {
        const HWND window = CreateRecordingWindow("w" + std::to_string(i), WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
        Keep(window);
        PutSubclassInFront(window);
        host().Call("_TROVANE_DEACTIVATEWINPROC");
        windows.push_back(window);
    }
    for (HWND window : windows)
        DestroyBehindTheLibrarysBack(window);

    Keep(w->kept);
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
    host().Call("_TROVANE_ACTIVATEHOOK");
    EXPECT_FALSE(RunsOwnProcedure(w->kept)) << "keep-active refused";
    EXPECT_FALSE(RunsOwnProcedure(w->b1)) << "the child switch refused";
    EXPECT_FALSE(RunsOwn(main)) << "the main-window switch refused";
    ASSERT_TRUE(host().Release());
    EXPECT_TRUE(RunsOwnProcedure(w->kept));
    EXPECT_TRUE(RunsOwnProcedure(w->b1));
    EXPECT_TRUE(RunsOwn(main));
}

TEST_F(LinkTableTest, ALinkTakenOutWhileItsFrameRanIsFreedWhenThatFrameEnds)
{
    // The table filled with links that stay, each passing behind its own
    // outside subclass (the window whose switch-on found it full keeps its
    // own procedure), then one entry freed by a window gone. The fixture's
    // main-window link was seen behind the outside subclass, which may hold
    // its address: it stays the main window's for good. The click below
    // enters by a link nothing from outside ever stood in front of.
    Step("H+", main);
    Step("H-", main);
    Step("H+", main);
    const std::vector<HWND> windows = FillTheTable();
    ASSERT_TRUE(RunsOwnProcedure(windows.back())) << "the table never filled";
    DestroyBehindTheLibrarysBack(windows[0]);

    // A frame click's command switches the main window off and on again:
    // the link the click entered by is taken out while the click still runs
    // in it, and its successor takes the last entry.
    bool ran = false;
    host().OnCommand("_Trovane_HideAllBands(1)", [&] {
        if (ran)
            return;
        ran = true;
        host().Call("_TROVANE_DEACTIVATEHOOK");
        host().Call("_TROVANE_ACTIVATEHOOK");
    });
    SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
    host().OnCommand("_Trovane_HideAllBands(1)", [] {});
    ASSERT_TRUE(ran);
    ExpectEachMessageOnce(main, "switched on again inside the click");

    // Once the click ended, nothing reaches the old link: its entry may be
    // given to another window's link.
    Keep(w->kept);
    EXPECT_FALSE(RunsOwnProcedure(w->kept)) << "the entry of the link taken out was never freed";
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    for (size_t i = 1; i < windows.size(); ++i)
        DestroyBehindTheLibrarysBack(windows[i]);
}

TEST_F(LinkTableTest, AMainWindowSwitchOnThatFindsTheTableFullIsNotCounted)
{
    // The table filled with keep-active links that stay, each passing
    // behind its own outside subclass; the main window's own link of the
    // fixture is taken out first, so the switch-on needs a new entry.
    Step("H+", main);
    Step("H-", main);
    const std::vector<HWND> windows = FillTheTable();
    ASSERT_TRUE(RunsOwnProcedure(windows.back())) << "the table never filled";

    host().Call("_TROVANE_ACTIVATEHOOK");
    ASSERT_TRUE(RunsOwn(main)) << "substituted with the table full";
    // An entry comes free; counted on, the failed switch-on would leave the
    // next one only counting (to 2), and the main window would report
    // nothing.
    DestroyBehindTheLibrarysBack(windows[0]);
    Step("H+", main);
    EXPECT_FALSE(RunsOwn(main)) << "the switch-on after the failed one substituted nothing";
    ExpectEachMessageOnce(main, "switched on once the table had room");
    Step("H-", main);
    EXPECT_TRUE(RunsOwn(main)) << "one switch-off after one switch-on that took";
    for (size_t i = 1; i < windows.size(); ++i)
        DestroyBehindTheLibrarysBack(windows[i]);
}

// A long session's windows: 200 of them, each kept active and let go many
// times, a subclass from outside put in front of every fourth while kept
// (its keep-active link then stays passing behind it for as long as the
// window lives), and forms closed and opened between rounds. Every
// switch-on must take: the kept window hears no WM_KILLFOCUS, and once let
// go it hears each one once.
TEST_F(LinkTableTest, TwoHundredWindowsKeptActiveManyTimesNeverExhaustTheTable)
{
    constexpr int kWindows = 200;
    constexpr int kRounds = 6;
    constexpr int kClosedPerRound = 25;
    std::vector<HWND> windows;
    std::vector<bool> subclassed;
    int made = 0;
    auto open = [&] {
        windows.push_back(CreateRecordingWindow("w" + std::to_string(made++), WS_OVERLAPPEDWINDOW, nullptr,
                                                0, 0, 100, 80));
        subclassed.push_back(false);
    };
    for (int i = 0; i < kWindows; ++i)
        open();
    auto killFocusHeard = [&](size_t i) {
        const size_t from = host().Log().Size();
        SendMessageA(windows[i], WM_KILLFOCUS, 0, 0);
        return StartingWith(host().Log().Since(from), {"message "}).size();
    };
    for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", window " + std::to_string(i));
            for (int toggle = 0; toggle < 3; ++toggle) {
                Keep(windows[i]);
                ASSERT_EQ(killFocusHeard(i), 0u) << "keep-active did not take";
                if (i % 4 == 0 && !subclassed[i]) {
                    PutSubclassInFront(windows[i]);
                    subclassed[i] = true;
                }
                host().Call("_TROVANE_DEACTIVATEWINPROC");
                ASSERT_EQ(killFocusHeard(i), 1u);
            }
        }
        // Forms closed and opened: the oldest go, new ones come.
        for (int closed = 0; closed < kClosedPerRound; ++closed) {
            DestroyWindow(windows.front());
            windows.erase(windows.begin());
            subclassed.erase(subclassed.begin());
            open();
        }
    }
    for (HWND window : windows)
        DestroyWindow(window);
}

namespace {

// b1's own procedure, while a test wants host code run inside a message:
// at kRunHostCode it runs `hostCode`, and it answers every other message
// as b1's own procedure does.
constexpr UINT kRunHostCode = WM_APP + 9;
WNDPROC b1Own;
std::function<void()> hostCode;

LRESULT CALLBACK RunningHostCode(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunHostCode && hostCode) {
        hostCode();
        return 0;
    }
    return CallWindowProcA(b1Own, window, message, wParam, lParam);
}

}  // namespace

TEST_F(LinkTableTest, AnEntryWhoseProcedureStillRunsIsNotGivenToAnotherLink)
{
    // The child link on b1, given back: a subclass from outside that stood
    // in front of it between two of the library's looks (so the library
    // never saw it) still finishes a message it read then, through the
    // entry's address. Host code run inside that message switches
    // keep-active on elsewhere with the table full: the only entry that
    // could be given is the one whose procedure runs that very message.
    b1Own = reinterpret_cast<WNDPROC>(
        SetWindowLongA(w->b1, GWL_WNDPROC, reinterpret_cast<LONG>(&RunningHostCode)));
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
    const auto child = reinterpret_cast<WNDPROC>(GetWindowLongA(w->b1, GWL_WNDPROC));
    ASSERT_NE(child, &RunningHostCode) << "b1 not substituted";
    const std::vector<HWND> windows = FillTheTable();
    ASSERT_TRUE(RunsOwnProcedure(windows.back())) << "the table never filled";
    host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    ASSERT_EQ(GetWindowLongA(w->b1, GWL_WNDPROC), reinterpret_cast<LONG>(&RunningHostCode));

    bool keptInside = true;
    hostCode = [&] {
        Keep(w->kept);
        keptInside = !RunsOwnProcedure(w->kept);
        if (keptInside)
            host().Call("_TROVANE_DEACTIVATEWINPROC");
    };
    CallWindowProcA(child, w->b1, kRunHostCode, 0, 0);
    hostCode = nullptr;
    EXPECT_FALSE(keptInside) << "the entry was given to another link while its procedure ran";
    // Once that message is done, nothing can call the entry for b1 as far
    // as the library can see: it is given.
    Keep(w->kept);
    EXPECT_FALSE(RunsOwnProcedure(w->kept)) << "the entry whose message ended was never given";
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    EXPECT_TRUE(RunsOwnProcedure(w->kept));
    SetWindowLongA(w->b1, GWL_WNDPROC, reinterpret_cast<LONG>(b1Own));
    for (HWND window : windows)
        DestroyBehindTheLibrarysBack(window);
}

TEST_F(LinkTableTest, AnEntryAnotherEntryForwardsToIsNotGivenToAnotherLink)
{
    // Keep-active passing behind the child link on b1; a subclass from
    // outside put in front, seen there when the child switch goes off (so
    // it may keep the child entry's address), then taken out again; the
    // child switch on again and off: both links are given back, and the
    // child entry, which a procedure from outside may still call, forwards
    // to keep-active's. With the table full, keep-active switched on
    // elsewhere must not take keep-active's old entry: the subclass then
    // finishes a message through the child entry, and b1's own procedure
    // must get it.
    Keep(w->b1);
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    PutSubclassInFront(w->b1);
    const auto childEntry = reinterpret_cast<WNDPROC>(GetPropA(w->b1, kSaved));
    host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    ASSERT_EQ(GetWindowLongA(w->b1, GWL_WNDPROC), reinterpret_cast<LONG>(&ForwardingSubclass));
    SetWindowLongA(w->b1, GWL_WNDPROC, reinterpret_cast<LONG>(childEntry));
    RemovePropA(w->b1, kSaved);
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
    ASSERT_EQ(GetWindowLongA(w->b1, GWL_WNDPROC), reinterpret_cast<LONG>(childEntry)) << "made live where it stands";
    host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    ASSERT_TRUE(RunsOwnProcedure(w->b1));
    const std::vector<HWND> windows = FillTheTable();
    ASSERT_TRUE(RunsOwnProcedure(windows.back())) << "the table never filled";

    Keep(w->kept);
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    const size_t from = host().Log().Size();
    EXPECT_EQ(CallWindowProcA(childEntry, w->b1, WM_USER, 1, 2), kRecordedAnswer);
    EXPECT_SEQUENCE(host().Log().Since(from), {"message b1 WM_USER 0x1 0x2"});
    for (HWND window : windows)
        DestroyBehindTheLibrarysBack(window);
}
