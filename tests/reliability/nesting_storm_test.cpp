// Commands that enter the library again 100 deep, with host errors raised at
// random depths: every level resumes after each error, the return point is
// put back at each exit (an error right after a nested call comes back to
// the level that made it) and is empty after the outermost (an error outside
// any call path is harmless, and the next one resumes its own caller), and
// no command is lost or run twice. Every heap of the process is checked
// after every request.
//
// Levels nest directly (a host-callable function of the test calls the next
// level through DispatchAPI) and, once the main-window substitution is
// built, every other level through SendMessage(WM_MOVE) to the substituted
// main window, whose command "_Trovane_MoveScreen()" runs the next level.
#include "tests/support/host_fixture.h"

#include <random>

#include "tests/support/heap_watch.h"
#include "tests/support/keyboard.h"

namespace {

constexpr int kDepth = 100;

struct Storm {
    bool throughMainWindow = false;
    std::mt19937 random;
    int pendingLevel = 0;       // the level "_Trovane_MoveScreen()" runs next
    int entered[kDepth + 1] = {};
    int left[kDepth + 1] = {};
    int errorsResumed = 0;      // host errors that came back where raised
    int errorsRaised = 0;
    int messagesSent = 0;       // WM_MOVE sent to the main window
    int hideRuns = 0;           // "_Trovane_HideAllBands()" run
    int moveRuns = 0;           // "_Trovane_MoveScreen()" run
    std::vector<int> exitOrder;
};
Storm* storm;

HostValue LevelParam(int level)
{
    HostValue value = {};
    value.intValue = level;
    return value;
}

// A library call that raises host error 182: its text handle names no block.
void RaiseHere(FllHost& host)
{
    HostValue unresizable = {};
    unresizable.length = 4;
    ++storm->errorsRaised;
    const CallOutcome outcome = host.Call("_TROVANE_GETWINDOWHWND", {Arg::Raw(unresizable)});
    if (outcome.errors == std::vector<uint32_t>{182} && outcome.values.empty())
        ++storm->errorsResumed;
}

void __fastcall StormLevel(ParamBlock* params)
{
    FllHost& host = *FllHost::Current();
    const int level = params->params[0].intValue;
    ++storm->entered[level];
    if (storm->random() % 3 == 0)
        RaiseHere(host);
    if (level > 1) {
        if (storm->throughMainWindow && level % 2 == 0) {
            storm->pendingLevel = level - 1;
            ++storm->messagesSent;
            SendMessageA(host.MainWindow(), WM_MOVE, 0, MAKELPARAM(level, level));
        } else {
            host.CallAddress(reinterpret_cast<const void*>(&StormLevel), {LevelParam(level - 1)});
        }
    }
    // The nested calls have all left: this error must come back here.
    RaiseHere(host);
    const CallOutcome main = host.Call("_TROVANE_GETMAINHWND");
    if (main.HasValue())
        ++storm->left[level];
    storm->exitOrder.push_back(level);
}

class NestingStormTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        heaps_.WatchRequestsOf(host());
        storm_ = Storm();
        storm = &storm_;
        host().OnCommand("_Trovane_HideAllBands()", [] { ++storm->hideRuns; });
        host().OnCommand("_Trovane_MoveScreen()", [] {
            ++storm->moveRuns;
            FllHost& host = *FllHost::Current();
            // An error in the command's own host code, inside the window
            // procedure, before the command calls the next level.
            if (storm->random() % 2 == 0)
                RaiseHere(host);
            host.CallAddress(reinterpret_cast<const void*>(&StormLevel),
                             {LevelParam(storm->pendingLevel)});
        });
    }
    void TearDown() override
    {
        host().FailCommandsWithError(false);
        HostFixture::TearDown();
        storm = nullptr;
        heaps_.Check();
        EXPECT_TRUE(heaps_.AllValid());
        std::printf("every heap checked %zu times\n", heaps_.Checks());
    }

    size_t Count(const std::string& line)
    {
        return static_cast<size_t>(std::count(log().begin(), log().end(), line));
    }

    Storm storm_;
    HeapWatch heaps_;
};

}  // namespace

TEST_F(NestingStormTest, EveryLevelResumesAndNoCommandIsLostOrRunTwice)
{
    const uint32_t seed = GetTickCount();
    SCOPED_TRACE("seed " + std::to_string(seed));
    storm_.random.seed(seed);

    const LONG ownProcedure = GetWindowLongA(host().MainWindow(), GWL_WNDPROC);
    host().Call("_TROVANE_ACTIVATEHOOK");
    storm_.throughMainWindow = GetWindowLongA(host().MainWindow(), GWL_WNDPROC) != ownProcedure;
    if (!storm_.throughMainWindow)
        std::printf("note: the main-window substitution is not built; levels nest directly only\n");
    host().Log().Clear();

    host().CallAddress(reinterpret_cast<const void*>(&StormLevel), {LevelParam(kDepth)});

    for (int level = 1; level <= kDepth; ++level) {
        EXPECT_EQ(storm_.entered[level], 1) << "level " << level;
        EXPECT_EQ(storm_.left[level], 1) << "level " << level << " did not finish";
    }
    std::vector<int> innermostFirst;
    for (int level = 1; level <= kDepth; ++level)
        innermostFirst.push_back(level);
    EXPECT_EQ(storm_.exitOrder, innermostFirst);
    EXPECT_EQ(storm_.errorsResumed, storm_.errorsRaised);
    EXPECT_EQ(Count("service 83 182"), static_cast<size_t>(storm_.errorsRaised));
    // Each message sent each command once, and each command ran once.
    const size_t sent = static_cast<size_t>(storm_.messagesSent);
    EXPECT_EQ(storm_.messagesSent, storm_.throughMainWindow ? kDepth / 2 : 0);
    EXPECT_EQ(Count("service 54 _Trovane_HideAllBands()"), sent);
    EXPECT_EQ(Count("service 54 _Trovane_MoveScreen()"), sent);
    EXPECT_EQ(storm_.hideRuns, storm_.messagesSent);
    EXPECT_EQ(storm_.moveRuns, storm_.messagesSent);
    host().Call("_TROVANE_DEACTIVATEHOOK");
    EXPECT_EQ(GetWindowLongA(host().MainWindow(), GWL_WNDPROC), ownProcedure);
}

TEST_F(NestingStormTest, AfterTheStormAnErrorOutsideAnyCallIsHarmless)
{
    storm_.random.seed(1);
    host().CallAddress(reinterpret_cast<const void*>(&StormLevel), {LevelParam(kDepth)});
    ASSERT_EQ(storm_.left[kDepth], 1);

    // A host error answered to a command that no DispatchAPI runs under: the
    // Alt hook's command, typed for real, and, once built, a main-window
    // command for a message sent from outside any call.
    host().Call("_TROVANE_ALTACTIVATE");
    host().Call("_TROVANE_ACTIVATEHOOK");
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    host().Log().Clear();
    host().FailCommandsWithError(true);
    PressAlt(host());
    ReleaseAlt(host());
    SendMessageA(host().MainWindow(), WM_MOVE, 0, 0);
    host().FailCommandsWithError(false);
    EXPECT_EQ(Count("service 54 _Trovane_ActiMenu(1)"), 1u);
    host().Call("_TROVANE_DEACTIVATEHOOK");
    host().Call("_TROVANE_ALTDEACTIVATE");

    // The next error resumes its own caller, at the outermost level and
    // nested again.
    const size_t raised = static_cast<size_t>(storm_.errorsRaised);
    RaiseHere(host());
    EXPECT_EQ(storm_.errorsResumed, storm_.errorsRaised);
    EXPECT_EQ(static_cast<size_t>(storm_.errorsRaised), raised + 1);
    storm_ = Storm();
    storm_.random.seed(2);
    host().CallAddress(reinterpret_cast<const void*>(&StormLevel), {LevelParam(3)});
    EXPECT_EQ(storm_.left[3], 1);
    EXPECT_EQ(storm_.errorsResumed, storm_.errorsRaised);
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
}
