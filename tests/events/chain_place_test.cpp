// Where a link of the library's stands in a window's chain when procedures
// from outside stand in front of it: proved by the library's probe, a
// registered message that only the link looked for answers. A link whose
// probe goes unanswered (dropped by a subclass taken out behind it, or kept
// from the probe by a procedure in front that answers registered messages
// itself: the library cannot tell the two apart) stays where it may be and
// pins the module at its switch-off or at the release; a link whose place
// is proved is made live again where it stands, and the probe never reaches
// the window's own procedure. Each case runs in a process of its own, since a pin lasts for
// the rest of the process.
#include <functional>

#include "tests/events/chain_fixture.h"
#include "tests/events/outside_subclasses.h"

namespace {

bool LibraryMapped()
{
    return GetModuleHandleA(TestLibraryPath().c_str()) != nullptr;
}

// The library's image while it is loaded, to tell whether a window runs
// one of its procedures, read through either entry point.
struct Image {
    uintptr_t base;
    uintptr_t size;
};
Image LibraryImage()
{
    const auto* module = reinterpret_cast<const BYTE*>(GetModuleHandleA(TestLibraryPath().c_str()));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(module + dos->e_lfanew);
    return {reinterpret_cast<uintptr_t>(module), nt->OptionalHeader.SizeOfImage};
}
bool RunsLibraryCode(HWND window, const Image& image)
{
    for (const LONG front : {GetWindowLongA(window, GWL_WNDPROC), GetWindowLongW(window, GWL_WNDPROC)}) {
        if (static_cast<uintptr_t>(front) - image.base < image.size)
            return true;
    }
    return false;
}

class ChainPlaceTest : public ChainFixture, public ::testing::WithParamInterface<int> {
public:
    FllHost& Host() { return host(); }
    HWND Main() const { return main; }
    void Do(const std::string& step) { Step(step, main); }
    bool MainRunsOwn() { return RunsOwn(main); }
    void ExpectMainAnswers(const std::string& where) { ExpectEachMessageOnce(main, where); }
    void Off() { mainLive_ = false; }
    LONG Own() const { return mainOwn; }
    void ExpectNoFault() { ASSERT_EQ(faults_->Count(), 0u) << faults_->Describe(); }

    // The commands one move of the main window sends, and what its own
    // procedure saw of the move and of the probe.
    std::vector<std::string> Move()
    {
        const size_t from = host().Log().Size();
        SendMessageA(main, WM_MOVE, 0, 0);
        return StartingWith(host().Log().Since(from), {"service 54 ", "message main "});
    }
};

struct PlaceCase {
    const char* name;
    std::function<void(ChainPlaceTest&)> run;
};

// A raw subclass put on before the main-window switch, then taken out the
// classic way: it writes back the procedure it saved, and the library's link
// in front of it drops out of the chain.
void DropTheMainWindowLink(ChainPlaceTest& t)
{
    const int raw = PutRawSubclassInFront(t.Main(), "raw");
    t.Do("H+");
    TakeRawSubclassOutClassically(raw);
    ASSERT_TRUE(t.MainRunsOwn());
}

// Runs `inside` beneath `depth` nested frames of a library procedure on
// another window than the main window: the child switch's link on b1, in
// front of a procedure of the test's own that hands the next level to b1's
// front procedure. Called, not sent: Wine refuses a message sent more than
// 64 deep on one thread, which would leave no room for the click.
constexpr UINT kNestMessage = WM_APP + 7;
WNDPROC nestingSaved;
std::function<void()> nestedAction;

LRESULT CALLBACK NestingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kNestMessage) {
        if (wParam > 0) {
            const auto front = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
            CallWindowProcA(front, window, kNestMessage, wParam - 1, 0);
        } else {
            nestedAction();
        }
        return 0;
    }
    return CallWindowProcA(nestingSaved, window, message, wParam, lParam);
}

void RunBeneathNestedFrames(ChainPlaceTest& t, int depth, const std::function<void()>& inside)
{
    const HWND b1 = TestWindows().b1;
    nestingSaved = reinterpret_cast<WNDPROC>(
        SetWindowLongA(b1, GWL_WNDPROC, reinterpret_cast<LONG>(&NestingProc)));
    t.Host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(TestWindows().frame))});
    ASSERT_NE(GetWindowLongA(b1, GWL_WNDPROC), reinterpret_cast<LONG>(&NestingProc)) << "b1 not substituted";
    bool ran = false;
    nestedAction = [&] {
        ran = true;
        inside();
    };
    SendMessageA(b1, kNestMessage, static_cast<WPARAM>(depth - 1), 0);
    nestedAction = nullptr;
    EXPECT_TRUE(ran);
    // Given back to the test's procedure (by a release inside): b1 gets its
    // own again.
    if (GetWindowLongA(b1, GWL_WNDPROC) == reinterpret_cast<LONG>(&NestingProc))
        SetWindowLongA(b1, GWL_WNDPROC, reinterpret_cast<LONG>(nestingSaved));
}

// The click of case 4, sent to the main window from inside `nest`.
void AClickInFlightReachesALinkTakenOutBehindARawSubclass(ChainPlaceTest& t,
                                                          const std::function<void(const std::function<void()>&)>& nest)
{
    t.Host().LogMainWindowMessages({WM_NCLBUTTONDOWN});
    t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(t.Main()))});
    const int raw = PutRawSubclassInFront(t.Main(), "raw");
    t.Do("H+");
    bool ran = false;
    t.Host().OnCommand("_Trovane_HideAllBands(1)", [&] {
        if (ran)
            return;
        ran = true;
        TakeRawSubclassOutClassically(raw);
        t.Host().Release();
    });
    const size_t from = t.Host().Log().Size();
    nest([&] { SendMessageA(t.Main(), WM_NCLBUTTONDOWN, HTNOWHERE, 0); });
    t.Host().OnCommand("_Trovane_HideAllBands(1)", [] {});
    ASSERT_TRUE(ran);
    EXPECT_SEQUENCE(StartingWith(t.Host().Log().Since(from), {"message main"}),
                    {"message main WM_NCLBUTTONDOWN 0x0 0x0"});
    t.ExpectNoFault();
    EXPECT_TRUE(t.MainRunsOwn());
}

const PlaceCase kCases[] = {
    /* 0 */ {"a dropped link switched off pins the module",
             [](ChainPlaceTest& t) {
                 DropTheMainWindowLink(t);
                 t.Do("H-");
                 t.ExpectMainAnswers("switched off after the drop");
                 ASSERT_TRUE(t.Host().Release());
                 EXPECT_TRUE(t.MainRunsOwn());
                 EXPECT_TRUE(LibraryMapped()) << "unpinned though the unanswered probe proved nothing";
             }},
    /* 1 */ {"a dropped link still switched on at the release pins the module",
             [](ChainPlaceTest& t) {
                 DropTheMainWindowLink(t);
                 ASSERT_TRUE(t.Host().Release());
                 t.Off();
                 EXPECT_TRUE(t.MainRunsOwn());
                 t.ExpectMainAnswers("after the release");
                 EXPECT_TRUE(LibraryMapped()) << "unpinned though the unanswered probe proved nothing";
             }},
    // Wine 8's comctl32 writes its saved procedure back when its last
    // subclass goes, whatever stands in front, and so drops the link; Wine
    // 10's leaves the window alone then, and its own procedure stays behind
    // the link without its record (passing nothing on). Either way the
    // release leaves no procedure of the library's in the window. Where the
    // link was dropped, its probe goes unanswered, which proves nothing, and
    // the module stays; where it stayed in front, nothing from outside ever
    // stood in front of it and the module is unmapped. Which of the two
    // happened is read from the window.
    /* 2 */ {"a link dropped by comctl32's last subclass pins the module",
             [](ChainPlaceTest& t) {
                 const Image image = LibraryImage();
                 PutComctlSubclass(t.Main(), 1, "comctl");
                 t.Do("H+");
                 const LONG front = GetWindowLongA(t.Main(), GWL_WNDPROC);
                 RemoveComctlSubclass(t.Main(), 1);
                 const bool dropped = GetWindowLongA(t.Main(), GWL_WNDPROC) != front;
                 t.Do("H-");
                 ASSERT_TRUE(t.Host().Release());
                 EXPECT_FALSE(RunsLibraryCode(t.Main(), image));
                 EXPECT_EQ(LibraryMapped(), dropped)
                     << (dropped ? "unpinned though the unanswered probe proved nothing"
                                 : "pinned though nothing from outside stood in front");
                 // Whatever comctl32 left, the window gets its own procedure
                 // for the next test.
                 SetWindowLongA(t.Main(), GWL_WNDPROC, t.Own());
             }},
    /* 3 */ {"a link proved behind a comctl32 subclass is made live again where it stands",
             [](ChainPlaceTest& t) {
                 const UINT probe = RegisterWindowMessageA("TrovaneChainProbe");
                 t.Host().LogMainWindowMessages({WM_MOVE, probe});
                 t.Do("H+");
                 PutComctlSubclass(t.Main(), 1, "comctl");
                 const LONG front = GetWindowLongA(t.Main(), GWL_WNDPROC);
                 const size_t from = t.Host().Log().Size();
                 t.Do("H-");
                 EXPECT_SEQUENCE(t.Move(), {"message main WM_MOVE 0x0 0x0"});
                 t.Do("H+");
                 EXPECT_EQ(GetWindowLongA(t.Main(), GWL_WNDPROC), front) << "a second link put in front";
                 EXPECT_SEQUENCE(t.Move(), {
                     "message main WM_MOVE 0x0 0x0",
                     "service 54 _Trovane_HideAllBands()",
                     "service 54 _Trovane_MoveScreen()",
                 });
                 // The probes of the switches stopped at the link they proved.
                 for (const std::string& line : t.Host().Log().Since(from))
                     EXPECT_NE(line.rfind("message main 0x", 0), 0u) << line;
                 EXPECT_TRUE(LibraryMapped());
             }},
    // A click enters the main-window link in front of a raw subclass in
    // front of keep-active; its command takes the raw subclass out the
    // classic way (which drops the main-window link) and releases the
    // library, which takes keep-active out of the window's front. The click
    // still goes on through the raw subclass to keep-active, which must pass
    // it on to the window's own procedure.
    /* 4 */ {"a click in flight reaches a link taken out behind a subclass from outside",
             [](ChainPlaceTest& t) {
                 AClickInFlightReachesALinkTakenOutBehindARawSubclass(t, [](const std::function<void()>& click) { click(); });
             }},
    // The same click beneath 70 nested frames of the library's on another
    // window: more than the frames noted with the time each began.
    /* 5 */ {"a click in flight beneath 70 frames reaches a link taken out behind a subclass from outside",
             [](ChainPlaceTest& t) {
                 AClickInFlightReachesALinkTakenOutBehindARawSubclass(t, [&t](const std::function<void()>& click) {
                     RunBeneathNestedFrames(t, 70, click);
                 });
             }},
};
constexpr int kCaseCount = sizeof kCases / sizeof kCases[0];

}  // namespace

TEST_P(ChainPlaceTest, ALinksPlaceIsProvedOrItStaysWhereItMayBe)
{
    const PlaceCase& c = kCases[GetParam()];
    SCOPED_TRACE(c.name);
    c.run(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainPlaceTest, ::testing::Range(0, kCaseCount));
