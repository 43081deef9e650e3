// What others do to a window's chain, long frames and the unload row must
// not make the library lose or double a message, stop for good without a
// sign, or leave the host a way into unmapped code. One row per hazard, each
// in a process of its own: several leave the module pinned, as they must.
#include <cstdio>
#include <functional>

#include "tests/events/chain_fixture.h"
#include "tests/events/outside_subclasses.h"
#include "tests/support/keyboard.h"

namespace {

bool LibraryMapped()
{
    return GetModuleHandleA(TestLibraryPath().c_str()) != nullptr;
}

size_t CountOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    return StartingWith(lines, {prefix}).size();
}

// Unicode windows: their own procedure logs, as code points, the text of
// WM_SETTEXT and the character of WM_CHAR it receives.
const wchar_t kUnicodeClass[] = L"TrovaneUnicodeWindow";
// Cyrillic, Georgian and CJK: no single ANSI code page holds all three, so
// a trip through the ANSI entry points loses one at least.
const wchar_t kUnicodeText[] = L"\x0416\x10D0\x4E2D";

std::string CodePoints(const wchar_t* text)
{
    std::string points;
    for (; *text != 0; ++text) {
        char point[12];
        std::snprintf(point, sizeof point, " U+%04X", static_cast<unsigned>(*text));
        points += point;
    }
    return points;
}

LRESULT CALLBACK UnicodeOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FllHost* host = FllHost::Current();
    if (host != nullptr && message == WM_SETTEXT)
        host->Log().Append("text" + CodePoints(reinterpret_cast<const wchar_t*>(lParam)));
    if (host != nullptr && message == WM_CHAR) {
        const wchar_t character[2] = {static_cast<wchar_t>(wParam), 0};
        host->Log().Append("char" + CodePoints(character));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateUnicodeWindow(DWORD style, HWND parent)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &UnicodeOwnProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kUnicodeClass;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, kUnicodeClass, L"unicode", style, 0, 0, 200, 150, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

class ChainHazardTest : public ChainFixture, public ::testing::WithParamInterface<int> {
public:
    void TearDown() override
    {
        host().OnService(nullptr);
        host().RaiseErrorAtService(0);
        ChainFixture::TearDown();
    }

    FllHost& Host() { return host(); }
    HWND Main() const { return main; }
    const SubstitutedWindows& Windows() const { return *w; }
    void Do(const std::string& step) { Step(step, main); }
    void ExpectMainAnswers(const std::string& where) { ExpectEachMessageOnce(main, where); }
    void SetLive(bool mainLive, bool keepLive)
    {
        mainLive_ = mainLive;
        keepLive_ = keepLive;
    }
    bool MainRunsOwn() { return RunsOwn(main); }
    void ExpectNoFault() { ASSERT_EQ(faults_->Count(), 0u) << faults_->Describe(); }

    // Runs `inside` once, from the first command of a frame click on the
    // main window, and answers the lines the click brought.
    std::vector<std::string> ClickRunning(const std::function<void()>& inside)
    {
        bool ran = false;
        host().OnCommand("_Trovane_HideAllBands(1)", [&] {
            if (!ran) {
                ran = true;
                inside();
            }
        });
        host().LogMainWindowMessages({WM_USER, WM_MOVE, WM_KILLFOCUS, WM_KEYDOWN, WM_NCLBUTTONDOWN});
        const size_t from = host().Log().Size();
        SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
        host().OnCommand("_Trovane_HideAllBands(1)", [] {});
        host().LogMainWindowMessages({WM_USER, WM_MOVE, WM_KILLFOCUS, WM_KEYDOWN});
        EXPECT_TRUE(ran) << "the click sent no command";
        return host().Log().Since(from);
    }

    // A Unicode window's own procedure gets the text and the character
    // exactly as sent, and the window stays Unicode.
    void ExpectUnicodeKept(HWND window, const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_TRUE(IsWindowUnicode(window)) << "the window was turned ANSI";
        const size_t from = host().Log().Size();
        SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kUnicodeText));
        SendMessageW(window, WM_CHAR, kUnicodeText[0], 1);
        EXPECT_SEQUENCE(host().Log().Since(from), {"text" + CodePoints(kUnicodeText),
                                                   "char" + CodePoints(L"\x0416")});
    }
};

struct Hazard {
    const char* name;
    std::function<void(ChainHazardTest&)> run;
};

// Host code asking every switch on: the handler, the Alt key, the main
// window, keep-active and the child switch.
void AskEverySwitchOn(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host.Call("_TROVANE_ALTACTIVATE");
    host.Call("_TROVANE_ACTIVATEHOOK");
    host.Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(t.Windows().kept))});
    host.Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(t.Windows().frame))});
}

// Every switch asked for while the unload row waits for the handler's
// removal: nothing may be left connected to the module it releases.
void EverySwitchInsideTheUnloadRow(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    ASSERT_TRUE(MakeForeground(host, t.Main()));
    host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    bool ran = false;
    host.OnService([&](const ServiceCall& call) {
        if (ran || call.service != kServiceRemoveEventHandler)
            return;
        ran = true;
        AskEverySwitchOn(t);
    });
    host.Log().Clear();
    ASSERT_TRUE(host.Release());
    host.OnService(nullptr);
    ASSERT_TRUE(ran);
    EXPECT_SEQUENCE(host.Log().Filtered({"service 56", "service 57"}), {"service 57 1"});
    EXPECT_EQ(host.EventHandlerCount(), 0u) << "a handler the host will call after FreeLibrary";
    EXPECT_TRUE(t.MainRunsOwn());
    EXPECT_TRUE(RunsOwnProcedure(t.Windows().kept));
    EXPECT_TRUE(RunsOwnProcedure(t.Windows().b1));
    // The Alt hook is gone too: an Alt press runs nothing (and reaches no
    // released code).
    host.Log().Clear();
    PressAlt(host);
    ReleaseAlt(host);
    if (host.EventHandlerCount() == 0)
        host.FireEvent(9);
    EXPECT_SEQUENCE(host.Log().Filtered({"service"}), {});
}

// The host error comes after the host removed the handler here, but a host
// may raise before it removes: the library cannot know.
void HostErrorAtTheUnloadRowsRemoval(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host.RaiseErrorAtService(kServiceRemoveEventHandler);
    ASSERT_TRUE(host.Release());
    host.RaiseErrorAtService(0);
    EXPECT_TRUE(LibraryMapped()) << "the host may still hold the handler, in an unmapped module";
}

void HostErrorAtTheSwitchOffsRemoval(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host.RaiseErrorAtService(kServiceRemoveEventHandler);
    host.Call("_TROVANE_MOUSEDEACTIVATE");
    host.RaiseErrorAtService(0);
    host.Log().Clear();
    ASSERT_TRUE(host.Release());
    // Either the release asks for the removal again (and the host answers
    // it), or the module stays for the handler the host may still hold.
    const bool askedAgain = CountOf(host.Log().Lines(), "service 57 1") == 1 &&
                            CountOf(host.Log().Lines(), "host error") == 0;
    EXPECT_TRUE(askedAgain || LibraryMapped())
        << "the host may still hold the handler, in an unmapped module";
}

void HostErrorAfterTheHandlerWasInstalled(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    host.RaiseErrorAtService(kServiceAddEventHandler);
    host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    host.RaiseErrorAtService(0);
    ASSERT_EQ(host.EventHandlerCount(), 1u) << "the host holds the handler";
    ASSERT_TRUE(host.Release());
    ASSERT_TRUE(host.EventHandlerCount() == 0 || LibraryMapped())
        << "the host holds a handler in an unmapped module";
    // A late host event finds code that asks for nothing.
    host.Log().Clear();
    host.FireEvent(9);
    EXPECT_SEQUENCE(host.Log().Filtered({"service"}), {});
}

// A long frame on the main window (a command of a frame click): switches
// toggled inside it, many more times than the table has entries, each
// still works at once.
void KeepActiveToggledInsideALongFrame(ChainHazardTest& t)
{
    t.Do("H+");
    const HWND main = t.Main();
    t.ClickRunning([&] {
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE("toggle " + std::to_string(i));
            t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(main))});
            size_t from = t.Host().Log().Size();
            SendMessageA(main, WM_KILLFOCUS, 0, 0);
            const size_t heardOn = CountOf(t.Host().Log().Since(from), "message main WM_KILLFOCUS");
            t.Host().Call("_TROVANE_DEACTIVATEWINPROC");
            from = t.Host().Log().Size();
            SendMessageA(main, WM_KILLFOCUS, 0, 0);
            const size_t heardOff = CountOf(t.Host().Log().Since(from), "message main WM_KILLFOCUS");
            ASSERT_EQ(heardOn, 0u) << "keep-active switched on did not take";
            ASSERT_EQ(heardOff, 1u);
        }
    });
    t.SetLive(true, false);
    t.ExpectMainAnswers("after the long frame");
}

void MainWindowSwitchToggledInsideALongFrame(ChainHazardTest& t)
{
    t.Do("H+");
    const HWND main = t.Main();
    t.ClickRunning([&] {
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE("toggle " + std::to_string(i));
            t.Host().Call("_TROVANE_DEACTIVATEHOOK");
            t.Host().Call("_TROVANE_ACTIVATEHOOK");
            const size_t from = t.Host().Log().Size();
            SendMessageA(main, WM_MOVE, 0, 0);
            ASSERT_EQ(CountOf(t.Host().Log().Since(from), "service 54 _Trovane_MoveScreen()"), 1u)
                << "the main window reports no move";
        }
    });
    t.SetLive(true, false);
    t.ExpectMainAnswers("after the long frame");
}

// The commands and the clicks the main window's own procedure saw.
std::vector<std::string> Filter(const std::vector<std::string>& lines)
{
    return StartingWith(lines, {"service 54 ", "message main WM_NCLBUTTONDOWN"});
}

// MainWindowProc in front of keep-active; the click's first command
// switches both off and on again. The click in flight goes on through the
// links it entered by: handled once, by the MainWindowProc it reached.
void AClickInFlightThroughARebuiltChain(ChainHazardTest& t)
{
    t.Do("K+");
    t.Do("H+");
    const std::vector<std::string> lines = t.ClickRunning([&] {
        t.Host().Call("_TROVANE_DEACTIVATEWINPROC");
        t.Host().Call("_TROVANE_DEACTIVATEHOOK");
        t.Host().Call("_TROVANE_ACTIVATEHOOK");
        t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(t.Main()))});
    });
    EXPECT_SEQUENCE(Filter(lines), {
        "service 54 _Trovane_HideAllBands(1)",
        "message main WM_NCLBUTTONDOWN 0x0 0x0",
        "service 54 _Trovane_HideAllBands(1)",
    });
    t.ExpectNoFault();
    const std::vector<std::string> next = t.ClickRunning([] {});
    EXPECT_SEQUENCE(Filter(next), {
        "service 54 _Trovane_HideAllBands(1)",
        "message main WM_NCLBUTTONDOWN 0x0 0x0",
        "service 54 _Trovane_HideAllBands(1)",
    });
    t.ExpectMainAnswers("the rebuilt chain");
}

// A subclass from outside behind MainWindowProc drops it from the chain
// when it is taken out by writing back what it saved. Switched off and on
// again, the main window must report again.
void MainWindowDroppedByARawSubclass(ChainHazardTest& t)
{
    const int raw = PutRawSubclassInFront(t.Main(), "raw");
    t.Do("H+");
    TakeRawSubclassOutClassically(raw);
    ASSERT_TRUE(t.MainRunsOwn());
    t.Do("H-");
    t.Do("H+");
    t.ExpectMainAnswers("switched on again after the drop");
    t.Do("H-");
    EXPECT_TRUE(t.MainRunsOwn());
}

// The same through comctl32. Wine 8's RemoveWindowSubclass writes its saved
// procedure back whatever stands in front, which drops MainWindowProc.
// Wine 10's leaves a procedure in front alone; its own then stays behind it
// with its record gone and passes nothing on, so the window's own procedure
// hears nothing more whatever the library does: there MainWindowProc must
// only go on receiving. Which of the two happened is read from the window.
void MainWindowDroppedByAComctlSubclass(ChainHazardTest& t)
{
    PutComctlSubclass(t.Main(), 1, "comctl");
    t.Do("H+");
    const LONG front = GetWindowLongA(t.Main(), GWL_WNDPROC);
    RemoveComctlSubclass(t.Main(), 1);
    const bool dropped = GetWindowLongA(t.Main(), GWL_WNDPROC) != front;
    t.Do("H-");
    t.Do("H+");
    if (!dropped) {
        const size_t from = t.Host().Log().Size();
        SendMessageA(t.Main(), WM_MOVE, 0, 0);
        EXPECT_EQ(CountOf(t.Host().Log().Since(from), "service 54 _Trovane_MoveScreen()"), 1u)
            << "MainWindowProc no longer receives the window's messages";
        return;
    }
    t.ExpectMainAnswers("switched on again after the removal");
    t.Do("H-");
    EXPECT_TRUE(t.MainRunsOwn());
}

// The switch `on` given `given` substitutes `window`, the Unicode window stays Unicode; switched off,
// it runs its own procedure again.
void ExpectUnicodeThroughSwitch(ChainHazardTest& t, const std::string& on, const std::string& off,
                                HWND given, HWND window)
{
    const LONG own = GetWindowLongW(window, GWL_WNDPROC);
    t.Host().Call(on, {Arg::Int(Handle(given))});
    ASSERT_NE(GetWindowLongW(window, GWL_WNDPROC), own) << "not substituted";
    t.ExpectUnicodeKept(window, "substituted");
    t.Host().Call(off);
    EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), own);
    t.ExpectUnicodeKept(window, "switched off");
}

void AUnicodeWindowKeptActive(ChainHazardTest& t)
{
    const HWND window = CreateUnicodeWindow(WS_OVERLAPPEDWINDOW, nullptr);
    ExpectUnicodeThroughSwitch(t, "_TROVANE_ACTIVATEWINPROC", "_TROVANE_DEACTIVATEWINPROC", window, window);
    DestroyWindow(window);
}

void AUnicodeInnerWindowKeptInactive(ChainHazardTest& t)
{
    const HWND frame = CreateUnicodeWindow(WS_OVERLAPPEDWINDOW, nullptr);
    const HWND last = CreateUnicodeWindow(WS_CHILD | WS_VISIBLE, frame);
    const HWND inner = CreateUnicodeWindow(WS_CHILD | WS_VISIBLE, last);
    ExpectUnicodeThroughSwitch(t, "_TROVANE_ACTIVATECHILDWINPROC", "_TROVANE_DEACTIVATECHILDWINPROC", frame, inner);
    DestroyWindow(frame);
}

// A subclass from outside that answers every registered message itself (so
// the library's probe never gets past it) and passes the rest on.
WNDPROC silentSaved;
HWND silentWindow;

LRESULT CALLBACK SilentSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= 0xC000 && message <= 0xFFFF)
        return 0;
    return CallWindowProcA(silentSaved, window, message, wParam, lParam);
}

void PutSilentSubclassInFront(HWND window)
{
    silentWindow = window;
    silentSaved = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&SilentSubclass)));
}

bool TakeSilentSubclassOutCarefully()
{
    if (GetWindowLongA(silentWindow, GWL_WNDPROC) != reinterpret_cast<LONG>(&SilentSubclass))
        return false;
    SetWindowLongA(silentWindow, GWL_WNDPROC, reinterpret_cast<LONG>(silentSaved));
    return true;
}

// What b1's own procedure hears of one WM_USER.
std::vector<std::string> UserMessageToB1(ChainHazardTest& t)
{
    const size_t from = t.Host().Log().Size();
    SendMessageA(t.Windows().b1, WM_USER, 1, 2);
    return StartingWith(t.Host().Log().Since(from), {"message b1 "});
}

// The child link behind keep-active on b1, switched off while a subclass
// that keeps registered messages to itself stands in front (its probe goes
// unanswered); that subclass taken out again, then keep-active switched off
// at the front: the window must be given back a procedure that reaches its
// own, not the child entry's.
void KeepActivesGiveBackOverAChildLinkItsProbeMissed(ChainHazardTest& t)
{
    const HWND b1 = t.Windows().b1;
    t.Host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(t.Windows().frame))});
    t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(b1))});
    PutSilentSubclassInFront(b1);
    t.Host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    ASSERT_TRUE(TakeSilentSubclassOutCarefully());
    t.Host().Call("_TROVANE_DEACTIVATEWINPROC");
    EXPECT_SEQUENCE(UserMessageToB1(t), {"message b1 WM_USER 0x1 0x2"});
    t.Host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(t.Windows().frame))});
    t.Host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
    EXPECT_SEQUENCE(UserMessageToB1(t), {"message b1 WM_USER 0x1 0x2"});
    t.ExpectNoFault();
}

// A window that runs an entry's procedure without a link of its own there
// (the address copied from a window that entry was taken out of): every
// switch-on on it must still put a link in front, however the entries come
// round, and its switch-off gives back what it found.
void SwitchedOnWhereAnEntrysAddressWasCopied(ChainHazardTest& t)
{
    t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(t.Windows().kept))});
    const LONG entry = GetWindowLongA(t.Windows().kept, GWL_WNDPROC);
    t.Host().Call("_TROVANE_DEACTIVATEWINPROC");
    const HWND copy = CreateRecordingWindow("copy", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 80);
    SetWindowLongA(copy, GWL_WNDPROC, entry);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("switch-on " + std::to_string(i));
        t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(copy))});
        ASSERT_NE(GetWindowLongA(copy, GWL_WNDPROC), entry) << "nothing put in front";
        t.Host().Call("_TROVANE_DEACTIVATEWINPROC");
        ASSERT_EQ(GetWindowLongA(copy, GWL_WNDPROC), entry);
    }
    DestroyWindow(copy);
}

// Keep-active stays on; the child switch goes on and off: an entry just
// taken out must not be the next one taken (a subclass from outside still
// finishing a message may yet call it).
void AnEntryJustTakenOutIsNotTakenNext(ChainHazardTest& t)
{
    t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(t.Windows().b1))});
    LONG freed = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("switch-on " + std::to_string(i));
        t.Host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(t.Windows().frame))});
        const LONG taken = GetWindowLongA(t.Windows().b1, GWL_WNDPROC);
        ASSERT_NE(taken, freed) << "the entry just taken out was taken again";
        t.Host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
        freed = taken;
    }
}

// Runs `inside` once, as host code answering the first main-window lookup
// (service 113) of the host-callable function `function` called with `args`.
void CallRunningInsideItsLookup(FllHost& host, const std::string& function, const std::vector<Arg>& args,
                                const std::function<void()>& inside)
{
    bool ran = false;
    host.OnService([&](const ServiceCall& call) {
        if (ran || call.service != kServiceFindHostWindow)
            return;
        ran = true;
        inside();
    });
    host.Call(function, args);
    host.OnService(nullptr);
    EXPECT_TRUE(ran) << "no lookup";
}

// Host code that runs inside the main-window switch-on's window lookup
// (services 113 and 112) switches on itself, or on, off and on: one link
// goes in, each move's commands come once, and as many switch-offs as
// counted switch-ons give the window back.
void NestedMainWindowSwitchOn(ChainHazardTest& t, const std::vector<const char*>& nested, int counted)
{
    FllHost& host = t.Host();
    CallRunningInsideItsLookup(host, "_TROVANE_ACTIVATEHOOK", {}, [&] {
        for (const char* function : nested)
            host.Call(function);
    });
    const size_t from = host.Log().Size();
    SendMessageA(t.Main(), WM_MOVE, 0, 0);
    EXPECT_SEQUENCE(StartingWith(host.Log().Since(from), {"service 54 ", "message main WM_MOVE"}), {
        "message main WM_MOVE 0x0 0x0",
        "service 54 _Trovane_HideAllBands()",
        "service 54 _Trovane_MoveScreen()",
    });
    for (int i = 0; i < counted; ++i)
        host.Call("_TROVANE_DEACTIVATEHOOK");
    EXPECT_TRUE(t.MainRunsOwn()) << "a live link left in the chain";
}

void MainWindowSwitchOnNestedInItsLookup(ChainHazardTest& t)
{
    NestedMainWindowSwitchOn(t, {"_TROVANE_ACTIVATEHOOK"}, 2);
}

void MainWindowSwitchedOnOffOnInItsLookup(ChainHazardTest& t)
{
    NestedMainWindowSwitchOn(t, {"_TROVANE_ACTIVATEHOOK", "_TROVANE_DEACTIVATEHOOK", "_TROVANE_ACTIVATEHOOK"}, 2);
}

// The same inside the handler switch-on's lookup: the handler is announced
// (service 56) once.
void HandlerSwitchOnNestedInItsLookup(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    host.Log().Clear();
    CallRunningInsideItsLookup(host, "_TROVANE_MOUSEACTIVATE", {Arg::Int(0)},
                               [&] { host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)}); });
    EXPECT_EQ(CountOf(host.Log().Lines(), "service 56"), 1u);
    EXPECT_EQ(host.EventHandlerCount(), 1u);
    host.Call("_TROVANE_MOUSEDEACTIVATE");
    EXPECT_EQ(host.EventHandlerCount(), 0u);
}

// The text a window holds, read without sending it a message.
std::wstring HeldText(HWND window)
{
    wchar_t text[64] = {};
    InternalGetWindowText(window, text, 64);
    return text;
}

// A Unicode window that runs a keep-active link's procedure copied there by
// someone else, while the link is live on another Unicode window and once
// its entry is free again: the copy's messages get the default handling of
// a Unicode window, which takes its text whole, and nothing else (the
// link's own window hears nothing of them).
void AUnicodeWindowRunningACopiedProcedure(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    const HWND kept = CreateUnicodeWindow(WS_OVERLAPPEDWINDOW, nullptr);
    const HWND copy = CreateUnicodeWindow(WS_OVERLAPPEDWINDOW, nullptr);
    host.Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(kept))});
    const LONG copied = GetWindowLongW(kept, GWL_WNDPROC);
    const LONG own = SetWindowLongW(copy, GWL_WNDPROC, copied);
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "the link live on its own window" : "its entry free");
        if (!live)
            host.Call("_TROVANE_DEACTIVATEWINPROC");
        ASSERT_EQ(GetWindowLongW(copy, GWL_WNDPROC), copied);
        ASSERT_TRUE(IsWindowUnicode(copy));
        const std::wstring text = live ? L"\x0416\x10D0" : L"\x4E2D\x0416";
        const size_t from = host.Log().Size();
        EXPECT_EQ(SendMessageW(copy, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())), TRUE);
        EXPECT_TRUE(HeldText(copy) == text) << "the text was taken as ANSI";
        EXPECT_SEQUENCE(host.Log().Since(from), {});
    }
    t.ExpectNoFault();
    SetWindowLongW(copy, GWL_WNDPROC, own);
    DestroyWindow(copy);
    DestroyWindow(kept);
}

// An ANSI window's own procedure: it logs the text of WM_SETTEXT as the
// bytes it receives.
LRESULT CALLBACK AnsiOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FllHost* host = FllHost::Current();
    if (host != nullptr && message == WM_SETTEXT)
        host->Log().Append(std::string("ansi text ") + reinterpret_cast<const char*>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window that counts as Unicode while it runs an ANSI procedure set
// through SetWindowLongA: SetWindowLongW with no procedure changes only the
// window's character set. Keep-active goes in through SetWindowLongW, which
// answers the ANSI procedure as a handle under Wine; called through
// CallWindowProcW, that handle converts the text for the ANSI procedure.
// Windows answers the raw address there instead (Wine's win.c
// test_SetWindowLong, todo on Wine), which no call converts: the row then
// has nothing to check.
void AWindowMadeUnicodeUnderItsAnsiProcedure(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    const HWND window = CreateWindowExA(0, "STATIC", "ansi", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150,
                                        nullptr, nullptr, nullptr, nullptr);
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&AnsiOwnProc));
    SetWindowLongW(window, GWL_WNDPROC, 0);
    ASSERT_TRUE(IsWindowUnicode(window));
    if (HIWORD(GetWindowLongW(window, GWL_WNDPROC)) != 0xFFFF) {
        DestroyWindow(window);
        GTEST_SKIP() << "the ANSI procedure comes back raw through SetWindowLongW: nothing converts";
    }
    host.Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(window))});
    ASSERT_NE(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG>(&AnsiOwnProc)) << "not substituted";
    size_t from = host.Log().Size();
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Kept"));
    EXPECT_SEQUENCE(host.Log().Since(from), {"ansi text Kept"});
    host.Call("_TROVANE_DEACTIVATEWINPROC");
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG>(&AnsiOwnProc));
    from = host.Log().Size();
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Own"));
    EXPECT_SEQUENCE(host.Log().Since(from), {"ansi text Own"});
    t.ExpectNoFault();
    DestroyWindow(window);
}

// A subclass from outside that runs host code before it passes a message
// on, as the host's own event binding runs a bound method: once armed, at
// the next message it receives.
WNDPROC boundSaved;
std::function<void()> boundMethod;

LRESULT CALLBACK BindingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (boundMethod) {
        const std::function<void()> method = std::move(boundMethod);
        boundMethod = nullptr;
        method();
    }
    return CallWindowProcA(boundSaved, window, message, wParam, lParam);
}

// Every switch asked for by host code that a message the unload row sends
// runs, after the row took the hook away: the binding in front of the
// main-window link is armed at the handler's removal, and the next message
// it receives is one the row sends while it takes the windows back. The
// module stays pinned (the link behind the binding); loaded again, each
// switch takes with one switch-on, as none counted itself on inside the row.
void EverySwitchInsideTheUnloadRowsTakeBack(ChainHazardTest& t)
{
    FllHost& host = t.Host();
    ASSERT_TRUE(MakeForeground(host, t.Main()));
    const LONG own = GetWindowLongA(t.Main(), GWL_WNDPROC);
    host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(0)});
    t.Do("H+");
    boundSaved = reinterpret_cast<WNDPROC>(
        SetWindowLongA(t.Main(), GWL_WNDPROC, reinterpret_cast<LONG>(&BindingSubclass)));
    bool ran = false;
    host.OnService([&](const ServiceCall& call) {
        if (call.service != kServiceRemoveEventHandler)
            return;
        boundMethod = [&] {
            ran = true;
            AskEverySwitchOn(t);
        };
    });
    host.Log().Clear();
    ASSERT_TRUE(host.Release());
    host.OnService(nullptr);
    boundMethod = nullptr;
    ASSERT_TRUE(ran) << "the row sent the main window no message after the handler's removal";
    EXPECT_SEQUENCE(host.Log().Filtered({"service 56", "service 57"}), {"service 57 1"});
    EXPECT_EQ(host.EventHandlerCount(), 0u) << "a handler the host will call after FreeLibrary";
    EXPECT_TRUE(RunsOwnProcedure(t.Windows().kept));
    EXPECT_TRUE(RunsOwnProcedure(t.Windows().b1));
    ASSERT_TRUE(LibraryMapped()) << "unmapped under the binding";

    // The Alt switch first: any other switch that connects lets commands
    // flow again, also from a hook the row left installed.
    ASSERT_TRUE(host.Load(TestLibraryPath()));
    host.Call("_TROVANE_ALTACTIVATE");
    host.Log().Clear();
    PressAlt(host);
    ReleaseAlt(host);
    {
        SCOPED_TRACE("Alt alone, with the Alt switch on once more");
        EXPECT_SEQUENCE(host.Log().Filtered({"service 54"}), {"service 54 _Trovane_ActiMenu(1)"});
    }
    t.SetLive(false, false);
    t.Do("H+");
    t.ExpectMainAnswers("the main-window switch on again after the release");
    t.ExpectNoFault();
    ASSERT_TRUE(host.Release());
    SetWindowLongA(t.Main(), GWL_WNDPROC, own);
}

const Hazard kHazards[] = {
    // A switch inside the unload row's own removal outlives the release.
    /* 0 */ {"every switch from inside the unload row's service 57", &EverySwitchInsideTheUnloadRow},
    // A handler the host may still hold.
    /* 1 */ {"a host error answering the unload row's service 57", &HostErrorAtTheUnloadRowsRemoval},
    /* 2 */ {"a host error answering the switch-off's service 57", &HostErrorAtTheSwitchOffsRemoval},
    /* 3 */ {"a host error after the host installed the handler (56)", &HostErrorAfterTheHandlerWasInstalled},
    // The table fills inside one long frame.
    /* 4 */ {"keep-active toggled 40 times inside a long frame", &KeepActiveToggledInsideALongFrame},
    /* 5 */ {"the main-window switch toggled 40 times inside a long frame", &MainWindowSwitchToggledInsideALongFrame},
    // A message in flight runs down a rebuilt chain.
    /* 6 */ {"a click in flight while its command rebuilds the chain", &AClickInFlightThroughARebuiltChain},
    // A link dropped by another subclass is never put back.
    /* 7 */ {"MainWindowProc dropped by a raw subclass behind it", &MainWindowDroppedByARawSubclass},
    /* 8 */ {"MainWindowProc dropped by a comctl32 subclass behind it", &MainWindowDroppedByAComctlSubclass},
    // Unicode windows lose characters.
    /* 9 */ {"keep-active on a Unicode window", &AUnicodeWindowKeptActive},
    /* 10 */ {"the child switch on a Unicode inner window", &AUnicodeInnerWindowKeptInactive},
    // An entry that may still be called is given to another link, or
    // written back where it no longer forwards.
    /* 11 */ {"keep-active's give-back over a child link whose probe went unanswered",
              &KeepActivesGiveBackOverAChildLinkItsProbeMissed},
    /* 12 */ {"switched on where an entry's address was copied", &SwitchedOnWhereAnEntrysAddressWasCopied},
    /* 13 */ {"an entry just taken out is not taken next", &AnEntryJustTakenOutIsNotTakenNext},
    // A switch-on nested in its own lookup puts a second one in.
    /* 14 */ {"the main-window switch-on nested in its lookup", &MainWindowSwitchOnNestedInItsLookup},
    /* 15 */ {"the main-window switch on, off and on in its lookup", &MainWindowSwitchedOnOffOnInItsLookup},
    /* 16 */ {"the handler switch-on nested in its lookup", &HandlerSwitchOnNestedInItsLookup},
    // A switch inside the unload row after it took the hook away.
    /* 17 */ {"every switch from inside a message the unload row's take-back sends", &EverySwitchInsideTheUnloadRowsTakeBack},
    /* 18 */ {"a Unicode window running a copy of a link's procedure", &AUnicodeWindowRunningACopiedProcedure},
    /* 19 */ {"keep-active on a window made Unicode under its ANSI procedure", &AWindowMadeUnicodeUnderItsAnsiProcedure},
};
constexpr int kHazardCount = sizeof kHazards / sizeof kHazards[0];

}  // namespace

TEST_P(ChainHazardTest, NoMessageIsLostOrDoubledAndNothingIsLeftInUnmappedCode)
{
    const Hazard& hazard = kHazards[GetParam()];
    SCOPED_TRACE(hazard.name);
    hazard.run(*this);
}

INSTANTIATE_TEST_SUITE_P(Hazards, ChainHazardTest, ::testing::Range(0, kHazardCount));
