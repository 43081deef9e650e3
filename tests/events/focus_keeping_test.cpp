// The keep-active and child substitutions on real windows: what the windows'
// own procedures still receive, what they answer, and how their frames are
// drawn after real activation changes.
#include <algorithm>

#include "host/window_class.h"
#include "tests/events/recording_window.h"
#include "tests/support/host_fixture.h"
#include "tests/support/keyboard.h"

namespace {

// Shown windows live as long as the process: hiding or destroying them costs
// seconds under Wine without a window manager.
struct ShownWindows {
    // A tool window: its frame is drawn, and can be read back, without a
    // window manager.
    HWND kept = CreateRecordingWindow("kept", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 200,
                                      150, 300, 200, WS_EX_TOOLWINDOW);
    // frame: children a (upper) and b (lower); b holds b1 (upper) and b2.
    HWND frame = CreateRecordingWindow("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 520,
                                       150, 400, 300);
    HWND a = CreateRecordingWindow("a", WS_CHILD | WS_VISIBLE | WS_CAPTION, frame, 0, 0, 150, 100);
    HWND b = CreateRecordingWindow("b", WS_CHILD | WS_VISIBLE | WS_CAPTION, frame, 160, 0, 220, 240);
    HWND b1 = CreateRecordingWindow("b1", WS_CHILD | WS_VISIBLE | WS_CAPTION, b, 0, 0, 100, 100);
    HWND b2 = CreateRecordingWindow("b2", WS_CHILD | WS_VISIBLE | WS_CAPTION, b, 0, 110, 100, 100);

    ShownWindows()
    {
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, keep);
        SetWindowPos(b1, HWND_TOP, 0, 0, 0, 0, keep);
    }
};

ShownWindows& Shown()
{
    static ShownWindows windows;
    return windows;
}

class FocusKeepingTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        w = &Shown();
        RecordMessages({});
        PaintFramesActive(false);
        host().Log().Clear();
    }
    void TearDown() override
    {
        RecordMessages({});
        PaintFramesActive(false);
        HostFixture::TearDown();
    }
    void Keep(HWND window) { host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(window))}); }
    void KeepChildOf(HWND window)
    {
        host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(window))});
    }
    static int32_t Handle(HWND window) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(window)); }
    // Sends one message and logs its answer after whatever it caused.
    void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        const LRESULT answer = SendMessageA(window, message, wParam, lParam);
        host().Log().Append("answer " + Hex(static_cast<uint32_t>(answer)));
    }
    std::vector<std::string> Since(size_t from) { return host().Log().Since(from); }
    // What one window's own procedure saw and the answers, from `from` on;
    // the default handling of some messages sends others to other windows.
    std::vector<std::string> SeenBy(const std::string& name, size_t from)
    {
        std::vector<std::string> kept;
        for (const std::string& line : Since(from)) {
            if (line.rfind("message " + name + " ", 0) == 0 || line.rfind("answer ", 0) == 0)
                kept.push_back(line);
        }
        return kept;
    }

    ShownWindows* w = nullptr;
};

}  // namespace

TEST_F(FocusKeepingTest, TheKeptWindowHearsNeitherItsDeactivationNorFocusLossNorMoves)
{
    RecordMessages({WM_ACTIVATE, WM_KILLFOCUS, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_USER});
    WINDOWPOS position = {};
    position.hwnd = w->kept;
    // Active already, so the default handling of WM_ACTIVATE below does not
    // activate it for real.
    ASSERT_TRUE(MakeForeground(host(), w->kept));
    Keep(w->kept);
    ASSERT_FALSE(RunsOwnProcedure(w->kept));
    const size_t from = host().Log().Size();
    Send(w->kept, WM_ACTIVATE, WA_INACTIVE);
    Send(w->kept, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1));  // minimised: passed on
    Send(w->kept, WM_ACTIVATE, WA_CLICKACTIVE);
    Send(w->kept, WM_KILLFOCUS, 0);
    Send(w->kept, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    Send(w->kept, WM_NCACTIVATE, FALSE, 0x55);
    Send(w->kept, WM_NCACTIVATE, 0x10000, 0x55);
    Send(w->kept, WM_USER, 7, 8);
    EXPECT_SEQUENCE(SeenBy("kept", from), {
        "answer 0x0",
        "message kept WM_ACTIVATE 0x10000 0x0",
        "answer 0x0",
        "message kept WM_ACTIVATE 0x2 0x0",
        "answer 0x0",
        "answer 0x0",
        "answer 0x0",
        "message kept WM_NCACTIVATE 0x1 0x55",
        "answer 0x1",
        "message kept WM_NCACTIVATE 0x10000 0x55",
        "answer 0x1",
        "message kept WM_USER 0x7 0x8",
        "answer 0x600d",
    });
}

TEST_F(FocusKeepingTest, TheKeptWindowStaysDrawnActiveWhenAnotherWindowTakesActivation)
{
    ASSERT_TRUE(CaptionReadable(w->kept));
    ASSERT_TRUE(MakeForeground(host(), w->kept));
    ASSERT_TRUE(DrawnActive(w->kept));
    Keep(w->kept);
    RecordMessages({WM_ACTIVATE, WM_KILLFOCUS, WM_NCACTIVATE, WM_MOVE, WM_WINDOWPOSCHANGED});
    const size_t from = host().Log().Size();
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    EXPECT_TRUE(DrawnActive(w->kept));
    // Its own procedure saw only the order to keep its frame active.
    EXPECT_SEQUENCE(SeenBy("kept", from), {"message kept WM_NCACTIVATE 0x1 *"});

    // Real moves are not heard either.
    const size_t moved = host().Log().Size();
    SetWindowPos(w->kept, nullptr, 210, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    host().PumpMessages(50);
    EXPECT_SEQUENCE(Since(moved), {});
    SetWindowPos(w->kept, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Switched off, the same change of activation reaches it in full.
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    EXPECT_TRUE(RunsOwnProcedure(w->kept));
    ASSERT_TRUE(MakeForeground(host(), w->kept));
    const size_t off = host().Log().Size();
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    EXPECT_FALSE(DrawnActive(w->kept));
    const std::vector<std::string> seen = SeenBy("kept", off);
    for (const char* line : {"message kept WM_NCACTIVATE 0x0 *", "message kept WM_ACTIVATE 0x0 *"}) {
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [line](const std::string& got) { return LineMatches(line, got); }))
            << line;
    }
}

TEST_F(FocusKeepingTest, ActivationDrawsTheFrameActiveAtOnceBehindTheWindowsBack)
{
    // An inactive top-level window and a child window with a caption.
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    for (HWND window : {w->kept, w->a}) {
        SCOPED_TRACE(window == w->kept ? "top-level" : "child");
        ASSERT_TRUE(CaptionReadable(window));
        DefWindowProcA(window, WM_NCACTIVATE, FALSE, 0);
        ASSERT_FALSE(DrawnActive(window));
        RecordMessages({WM_NCACTIVATE});
        const size_t from = host().Log().Size();
        Keep(window);
        EXPECT_TRUE(DrawnActive(window));
        EXPECT_SEQUENCE(Since(from), {"call _TROVANE_ACTIVATEWINPROC"});
        // A deactivation told to it is drawn active all the same.
        Send(window, WM_NCACTIVATE, FALSE);
        EXPECT_TRUE(DrawnActive(window));
        host().Call("_TROVANE_DEACTIVATEWINPROC");
        Send(window, WM_NCACTIVATE, FALSE);
        EXPECT_FALSE(DrawnActive(window));
    }
}

TEST_F(FocusKeepingTest, OneWindowIsKeptAtATimeAndOneRemovalUndoesIt)
{
    static HWND other = CreateRecordingWindow("other", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 100);
    RecordMessages({WM_KILLFOCUS});
    Keep(w->kept);
    Keep(other);  // held already: the new window is not read
    EXPECT_FALSE(RunsOwnProcedure(w->kept));
    EXPECT_TRUE(RunsOwnProcedure(other));
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    EXPECT_TRUE(RunsOwnProcedure(w->kept));
    host().Call("_TROVANE_DEACTIVATEWINPROC");  // nothing held: nothing done
    EXPECT_TRUE(RunsOwnProcedure(w->kept));
    const size_t from = host().Log().Size();
    Send(w->kept, WM_KILLFOCUS, 0);
    EXPECT_SEQUENCE(Since(from), {"message kept WM_KILLFOCUS 0x0 0x0", "answer 0x0"});

    // A handle that names no window holds nothing; the next activation works.
    Keep(reinterpret_cast<HWND>(0x7ffe));
    Keep(other);
    EXPECT_FALSE(RunsOwnProcedure(other));
}

TEST_F(FocusKeepingTest, TheChildWalkPicksTheTopmostChildOfTheLastChild)
{
    ASSERT_EQ(GetWindow(w->frame, GW_CHILD), w->a);
    ASSERT_EQ(GetWindow(w->a, GW_HWNDNEXT), w->b);
    ASSERT_EQ(GetWindow(w->b, GW_CHILD), w->b1);
    KeepChildOf(w->frame);
    EXPECT_FALSE(RunsOwnProcedure(w->b1));
    for (HWND untouched : {w->frame, w->a, w->b, w->b2})
        EXPECT_TRUE(RunsOwnProcedure(untouched));
    EXPECT_FALSE(DrawnActive(w->b1));
}

TEST_F(FocusKeepingTest, AWalkThatFindsNoInnerWindowPicksNothing)
{
    // last child without children, while an upper child has some
    static HWND given = CreateRecordingWindow("given", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 300, 300);
    static HWND upper = CreateRecordingWindow("upper", WS_CHILD | WS_VISIBLE, given, 0, 0, 100, 100);
    static HWND inner = CreateRecordingWindow("inner", WS_CHILD | WS_VISIBLE, upper, 0, 0, 50, 50);
    static HWND lower = CreateRecordingWindow("lower", WS_CHILD | WS_VISIBLE, given, 0, 100, 100, 100);
    static HWND childless = CreateRecordingWindow("childless", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 100);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetWindow(given, GW_CHILD), upper);
    ASSERT_EQ(GetWindow(upper, GW_HWNDNEXT), lower);

    // Each case would otherwise leave something held, so the walk that
    // follows would change nothing.
    const HWND cases[] = {given, childless, nullptr};
    for (HWND picksNothing : cases) {
        SCOPED_TRACE(picksNothing == nullptr ? "window 0" : "window " + Hex(Handle(picksNothing)));
        KeepChildOf(picksNothing);
        for (HWND window : {given, upper, inner, lower, childless})
            EXPECT_TRUE(RunsOwnProcedure(window));
        KeepChildOf(w->frame);
        EXPECT_FALSE(RunsOwnProcedure(w->b1));
        host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
        EXPECT_TRUE(RunsOwnProcedure(w->b1));
    }
}

TEST_F(FocusKeepingTest, TheInnerWindowHearsNoFocusAndNoKeysAndPaintsBetweenInactiveFrames)
{
    RecordMessages({WM_SETFOCUS, WM_KILLFOCUS, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN,
                    WM_PAINT, WM_NCPAINT, WM_USER});
    PaintFramesActive(true);
    ASSERT_TRUE(CaptionReadable(w->b1));
    KeepChildOf(w->frame);
    ASSERT_FALSE(RunsOwnProcedure(w->b1));
    const size_t from = host().Log().Size();
    Send(w->b1, WM_SETFOCUS, 0);
    Send(w->b1, WM_KEYDOWN, 'F', 0x210001);
    Send(w->b1, WM_KEYUP, 'F', 0xC0210001);
    Send(w->b1, WM_KILLFOCUS, 0);
    Send(w->b1, WM_CHAR, 'f', 0x210001);
    Send(w->b1, WM_SYSKEYDOWN, 'F', 0x20210001);
    Send(w->b1, WM_USER, 1, 2);
    DefWindowProcA(w->b1, WM_NCACTIVATE, TRUE, 0);  // the frame active before each paint
    Send(w->b1, WM_PAINT, 0);
    host().Log().Note(DrawnActive(w->b1) ? "after active" : "after inactive");
    DefWindowProcA(w->b1, WM_NCACTIVATE, TRUE, 0);
    Send(w->b1, WM_NCPAINT, 1);
    host().Log().Note(DrawnActive(w->b1) ? "after active" : "after inactive");
    EXPECT_SEQUENCE(Since(from), {
        "answer 0x0",
        "answer 0x0",
        "answer 0x0",
        "message b1 WM_KILLFOCUS 0x0 0x0",
        "answer 0x0",
        "message b1 WM_CHAR 0x66 0x210001",
        "answer 0x0",
        "message b1 WM_SYSKEYDOWN 0x46 0x20210001",
        "answer 0x0",
        "message b1 WM_USER 0x1 0x2",
        "answer 0x600d",
        "message b1 WM_PAINT 0x0 0x0",
        "frame b1 inactive",
        "answer 0x600d",
        "note after inactive",
        "message b1 WM_NCPAINT 0x1 0x0",
        "frame b1 inactive",
        "answer 0x600d",
        "note after inactive",
    });
}

TEST_F(FocusKeepingTest, RealFocusAndTypingReachTheInnerWindowOnlyAsCharacters)
{
    RecordMessages({WM_SETFOCUS, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_NCPAINT, WM_PAINT});
    PaintFramesActive(true);
    ASSERT_TRUE(MakeForeground(host(), w->frame));
    KeepChildOf(w->frame);
    host().PumpMessages(30);
    const size_t from = host().Log().Size();
    SetFocus(w->b1);
    TapKey(host(), 'F', kFScanCode);
    RedrawWindow(w->b1, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    host().PumpMessages(30);
    // Wine sends WM_NCPAINT from inside BeginPaint, so it nests in WM_PAINT.
    EXPECT_SEQUENCE(Since(from), {
        "message b1 WM_CHAR 0x66 *",
        "message b1 WM_PAINT 0x0 0x0",
        "frame b1 inactive",
        "message b1 WM_NCPAINT ...",
        "frame b1 inactive",
    });
    EXPECT_FALSE(DrawnActive(w->b1));
    SetFocus(nullptr);
}

namespace {

// Windows of a second thread, which pumps its messages until the test ends:
// a window `other` and a frame whose inner window the child walk would pick.
class OtherThreadWindows {
public:
    OtherThreadWindows()
    {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &OtherThreadWindows::Run, this, 0, &threadId_);
        WaitForSingleObject(ready_, INFINITE);
    }
    ~OtherThreadWindows()
    {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    OtherThreadWindows(const OtherThreadWindows&) = delete;
    OtherThreadWindows& operator=(const OtherThreadWindows&) = delete;

    HWND other = nullptr;
    HWND frame = nullptr;
    HWND inner = nullptr;

private:
    static DWORD WINAPI Run(void* self)
    {
        auto* windows = static_cast<OtherThreadWindows*>(self);
        windows->other = CreateRecordingWindow("other", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 200, 100);
        windows->frame = CreateRecordingWindow("otherframe", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 300, 300);
        const HWND last = CreateRecordingWindow("otherb", WS_CHILD | WS_VISIBLE, windows->frame, 0, 0, 200, 200);
        windows->inner = CreateRecordingWindow("otherinner", WS_CHILD | WS_VISIBLE, last, 0, 0, 100, 100);
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists
        SetEvent(windows->ready_);
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        DestroyWindow(windows->other);
        DestroyWindow(windows->frame);
        return 0;
    }

    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

}  // namespace

TEST_F(FocusKeepingTest, AWindowOfAnotherThreadIsNoWindowToEitherSwitch)
{
    // Its messages would run the library's procedures on that thread. Both
    // switches leave it as they leave a handle that names no window.
    const OtherThreadWindows windows;
    RecordMessages({WM_KILLFOCUS, WM_SETFOCUS});
    Keep(windows.other);
    KeepChildOf(windows.frame);
    EXPECT_TRUE(RunsOwnProcedure(windows.other));
    EXPECT_TRUE(RunsOwnProcedure(windows.inner));
    const size_t from = host().Log().Size();
    SendMessageA(windows.other, WM_KILLFOCUS, 0, 0);
    SendMessageA(windows.inner, WM_SETFOCUS, 0, 0);
    EXPECT_SEQUENCE(Since(from), {
        "message other WM_KILLFOCUS 0x0 0x0",
        "message otherinner WM_SETFOCUS 0x0 0x0",
    });
    // Nothing is held: windows of this thread are switched on at once.
    Keep(w->kept);
    KeepChildOf(w->frame);
    EXPECT_FALSE(RunsOwnProcedure(w->kept));
    EXPECT_FALSE(RunsOwnProcedure(w->b1));
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    EXPECT_TRUE(RunsOwnProcedure(w->kept));
    EXPECT_TRUE(RunsOwnProcedure(w->b1));
}

TEST_F(FocusKeepingTest, AProcedureOfTheLibraryCopiedOntoAWindowHandsItsMessagesToTheDefault)
{
    // Someone copied a keep-active link's procedure onto another window
    // after the link was switched off. That procedure belongs to a free
    // entry of the library's table, which hands the copy's messages to the
    // default handling; a switch-on there puts a new link (an entry of its
    // own) in front of the copy, so nothing forwards to itself.
    const HWND copy = CreateRecordingWindow("copy", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
    Keep(w->kept);
    const LONG keepActive = GetWindowLongA(w->kept, GWL_WNDPROC);
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    const LONG own = SetWindowLongA(copy, GWL_WNDPROC, keepActive);
    EXPECT_EQ(SendMessageA(copy, WM_USER, 1, 2), 0);
    Keep(copy);
    EXPECT_NE(GetWindowLongA(copy, GWL_WNDPROC), keepActive) << "a link of its own in front";
    EXPECT_EQ(SendMessageA(copy, WM_USER, 1, 2), 0);
    ASSERT_EQ(faults_->Count(), 0u) << faults_->Describe();
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    EXPECT_EQ(GetWindowLongA(copy, GWL_WNDPROC), keepActive) << "given back exactly what it replaced";
    Keep(w->kept);
    EXPECT_FALSE(RunsOwnProcedure(w->kept));
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    SetWindowLongA(copy, GWL_WNDPROC, own);
    DestroyWindow(copy);
}

namespace {

// The own procedure of a window destroyed while kept: at its last message
// it asks for the keep-active switch on another window, which must find the
// dying window still held.
HWND keptElsewhere;

LRESULT CALLBACK DyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FllHost* host = FllHost::Current();
    if (message == WM_NCDESTROY && host != nullptr) {
        host->Log().Append("own WM_NCDESTROY");
        host->Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(static_cast<int32_t>(reinterpret_cast<uintptr_t>(keptElsewhere)))});
        host->Log().Append(RunsOwnProcedure(keptElsewhere) ? "elsewhere not kept" : "elsewhere kept");
    }
    return RecordingProc(window, message, wParam, lParam);
}

}  // namespace

TEST_F(FocusKeepingTest, AKeptWindowDestroyedGetsItsLastMessageAndOnlyThenIsForgotten)
{
    keptElsewhere = w->kept;
    const HWND doomed = CreateRecordingWindow("doomed", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
    SetWindowLongA(doomed, GWL_WNDPROC, reinterpret_cast<LONG>(&DyingProc));
    Keep(doomed);
    ASSERT_NE(GetWindowLongA(doomed, GWL_WNDPROC), reinterpret_cast<LONG>(&DyingProc));
    const size_t from = host().Log().Size();
    DestroyWindow(doomed);
    EXPECT_SEQUENCE(Since(from), {
        "own WM_NCDESTROY",
        "call _TROVANE_ACTIVATEWINPROC",
        "elsewhere not kept",
    });
    // Once the window is gone, the switch is free for another.
    Keep(w->kept);
    EXPECT_FALSE(RunsOwnProcedure(w->kept));
    host().Call("_TROVANE_DEACTIVATEWINPROC");
}

namespace {

// Shown windows of a second thread that pumps its messages for the rest of
// the process (a shown window costs seconds to destroy here). Their own
// procedure counts what drawing a frame sends them: the caption's text.
volatile LONG otherTitleRequests;

LRESULT CALLBACK CountingTitleRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETTEXT)
        InterlockedIncrement(&otherTitleRequests);
    return DefWindowProcA(window, message, wParam, lParam);
}

struct ShownOtherThreadWindows {
    HWND kept = nullptr;   // a captioned window to keep active
    HWND frame = nullptr;  // whose inner window (captioned) the child walk picks
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

DWORD WINAPI RunShownOtherThreadWindows(void* param)
{
    auto* windows = static_cast<ShownOtherThreadWindows*>(param);
    RegisterWindowClass("TrovaneCountingTitles", CountingTitleRequests);
    const auto make = [](DWORD style, HWND parent, int x) {
        return CreateWindowExA(parent == nullptr ? WS_EX_TOOLWINDOW : 0, "TrovaneCountingTitles", "other",
                               style, x, 500, 200, 150, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    };
    windows->kept = make(WS_POPUP | WS_CAPTION, nullptr, 0);
    windows->frame = make(WS_POPUP | WS_CAPTION, nullptr, 250);
    const HWND last = make(WS_CHILD | WS_VISIBLE, windows->frame, 0);
    make(WS_CHILD | WS_VISIBLE | WS_CAPTION, last, 0);
    ShowWindow(windows->kept, SW_SHOWNOACTIVATE);
    ShowWindow(windows->frame, SW_SHOWNOACTIVATE);
    UpdateWindow(windows->kept);
    UpdateWindow(windows->frame);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    SetEvent(windows->ready);
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}

const ShownOtherThreadWindows& ShownOtherThread()
{
    static ShownOtherThreadWindows* windows = [] {
        auto* made = new ShownOtherThreadWindows;
        CloseHandle(CreateThread(nullptr, 0, &RunShownOtherThreadWindows, made, 0, nullptr));
        WaitForSingleObject(made->ready, INFINITE);
        return made;
    }();
    return *windows;
}

}  // namespace

TEST_F(FocusKeepingTest, AWindowOfAnotherThreadGetsNoFrameDrawn)
{
    // Drawing a shown captioned frame asks the window for its title: so it
    // goes for the windows of this thread ...
    RecordMessages({WM_GETTEXT});
    size_t from = host().Log().Size();
    Keep(w->kept);
    host().Call("_TROVANE_DEACTIVATEWINPROC");
    KeepChildOf(w->frame);
    host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    const std::vector<std::string> here = Since(from);
    for (const char* drawn : {"message kept ", "message b1 "}) {
        EXPECT_TRUE(std::any_of(here.begin(), here.end(),
                                [drawn](const std::string& line) { return line.rfind(drawn, 0) == 0; }))
            << drawn << "asked for no title: the drawing is not seen";
    }
    // ... and no frame is drawn for a window of another thread, which
    // neither switch substitutes.
    const ShownOtherThreadWindows& other = ShownOtherThread();
    // Whatever showing them sent has been handled: this comes back last.
    SendMessageA(other.kept, WM_NULL, 0, 0);
    const LONG before = otherTitleRequests;
    Keep(other.kept);
    KeepChildOf(other.frame);
    EXPECT_EQ(otherTitleRequests, before) << "a frame was drawn for a window of another thread";
    Keep(w->kept);
    EXPECT_FALSE(RunsOwnProcedure(w->kept)) << "the switch was left held";
    host().Call("_TROVANE_DEACTIVATEWINPROC");
}
