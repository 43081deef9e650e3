// The library's substitutions stacked on one window with each other and
// with a subclass from outside the library, switched on and off in every
// order: after each step the window's own procedure sees each message
// exactly once unless a live switch swallows it, a subclass in front is
// never dropped, commands follow only the live main-window switch, and no
// procedure forwards to itself. Cases here leave procedures behind the
// outside subclass, which pins the module for the rest of this program.
#include <functional>

#include "tests/events/chain_fixture.h"

namespace {

std::string Describe(const Order& order)
{
    std::string text = order.onMain ? "main:" : "b1:";
    for (const std::string& step : order.steps)
        text += " " + step;
    return text;
}

class ChainTest : public ChainFixture {};

}  // namespace

TEST_F(ChainTest, EveryOrderOfSwitchingOnAndOffLeavesEachMessageSeenOnce)
{
    const std::vector<Order> orders = {
        /* 0 */ {true, {"H+", "H-", "K+", "K-"}},
        /* 1 */ {true, {"H+", "K+", "H-", "K-"}},
        /* 2 */ {true, {"H+", "K+", "K-", "H-"}},
        /* 3 */ {true, {"K+", "K-", "H+", "H-"}},
        /* 4 */ {true, {"K+", "H+", "K-", "H-"}},
        /* 5 */ {true, {"K+", "H+", "H-", "K-"}},
        // The outside subclass in front of a live or a switched-off one.
        /* 6 */ {true, {"H+", "O+", "H-", "K+", "K-", "O-"}},
        /* 7 */ {true, {"K+", "O+", "K-", "H+", "H-", "O-"}},
        /* 8 */ {true, {"H+", "O+", "K+", "H-", "K-", "O-"}},
        /* 9 */ {true, {"K+", "H+", "O+", "K-", "H-", "O-"}},
        // The child switch on a kept window.
        /* 10 */ {false, {"C+", "C-", "K+", "K-"}},
        /* 11 */ {false, {"C+", "K+", "C-", "K-"}},
        /* 12 */ {false, {"C+", "K+", "K-", "C-"}},
        /* 13 */ {false, {"K+", "K-", "C+", "C-"}},
        /* 14 */ {false, {"K+", "C+", "K-", "C-"}},
        /* 15 */ {false, {"K+", "C+", "C-", "K-"}},
        /* 16 */ {false, {"C+", "O+", "K+", "C-", "K-", "O-"}},
    };
    for (size_t i = 0; i < orders.size(); ++i) {
        const Order& order = orders[i];
        SCOPED_TRACE("order " + std::to_string(i) + " " + Describe(order));
        const HWND window = order.onMain ? main : w->b1;
        if (!host().HasLibrary()) {
            ASSERT_TRUE(host().Load());
        }
        ASSERT_TRUE(RunsOwn(window));
        for (int round = 1; round <= 2; ++round) {
            for (const std::string& step : order.steps) {
                Step(step, window);
                ExpectEachMessageOnce(window, "round " + std::to_string(round) + " after " + step);
            }
        }
        ASSERT_TRUE(host().Release());
        EXPECT_TRUE(RunsOwn(window)) << "the unload row gives the window its own procedure";
        ExpectEachMessageOnce(window, "after the release");
    }
}

TEST_F(ChainTest, SwitchingOnAgainRevivesTheProcedureStillInTheChain)
{
    // Switched off behind the outside subclass, the main-window procedure
    // stays passing; switched on again it is the one that acts, and there is
    // still one: each move sends its two commands once.
    Step("H+", main);
    Step("O+", main);
    Step("H-", main);
    ExpectEachMessageOnce(main, "passing behind the outside subclass");
    Step("H+", main);
    ExpectEachMessageOnce(main, "live again behind it");
    Step("O-", main);
    EXPECT_FALSE(RunsOwn(main)) << "the library's procedure is in front again";
    ExpectEachMessageOnce(main, "in front again");
    Step("H-", main);
    EXPECT_TRUE(RunsOwn(main));
    ExpectEachMessageOnce(main, "switched off in front");
}

TEST_F(ChainTest, AFrameClickInFlightReachesTheWindowsOwnProcedureWhateverItsCommandTakesOut)
{
    // MainWindowProc sends its first command before it forwards a frame
    // click; inside that command the component switches something off or the
    // host releases the library. The click must still reach the window's own
    // procedure, exactly once, through whatever stood behind MainWindowProc
    // when the click arrived: KeepActiveProc live or passing, or the window's
    // own procedure.
    struct Stacking {
        const char* name;
        std::vector<std::string> steps;
    };
    const Stacking stackings[] = {
        {"keep-active, then the hook", {"K+", "H+"}},
        {"the hook, then keep-active", {"H+", "K+"}},
        {"keep-active passing behind the hook", {"K+", "H+", "K-"}},
    };
    struct Inside {
        const char* name;
        std::function<void(FllHost&)> run;
    };
    const Inside insides[] = {
        {"the hook switched off", [](FllHost& h) { h.Call("_TROVANE_DEACTIVATEHOOK"); }},
        {"keep-active switched off", [](FllHost& h) { h.Call("_TROVANE_DEACTIVATEWINPROC"); }},
        {"the unload row", [](FllHost& h) { h.Call("_TROVANE_DEACTIVATEALLHOOK"); }},
        {"the unload row and FreeLibrary", [](FllHost& h) { h.Release(); }},
    };
    auto clicksSeen = [this](size_t from) {
        size_t seen = 0;
        for (const std::string& line : host().Log().Since(from))
            seen += line.rfind("message main WM_NCLBUTTONDOWN ", 0) == 0 ? 1 : 0;
        return seen;
    };
    for (const Stacking& stacking : stackings) {
        for (const Inside& inside : insides) {
            SCOPED_TRACE(std::string(stacking.name) + "; inside the command: " + inside.name);
            if (!host().HasLibrary()) {
                ASSERT_TRUE(host().Load());
            }
            host().LogMainWindowMessages({WM_NCLBUTTONDOWN});
            ASSERT_TRUE(RunsOwn(main));
            for (const std::string& step : stacking.steps)
                Step(step, main);
            bool ran = false;
            host().OnCommand("_Trovane_HideAllBands(1)", [&] {
                if (!ran) {
                    ran = true;
                    inside.run(host());
                }
            });
            const size_t from = host().Log().Size();
            SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
            host().OnCommand("_Trovane_HideAllBands(1)", [] {});
            EXPECT_TRUE(ran);
            EXPECT_EQ(clicksSeen(from), 1u) << "clicks the window's own procedure saw";
            ASSERT_EQ(faults_->Count(), 0u) << faults_->Describe();

            if (host().HasLibrary()) {
                ASSERT_TRUE(host().Release());
            }
            EXPECT_TRUE(RunsOwn(main));
            const size_t after = host().Log().Size();
            SendMessageA(main, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
            EXPECT_EQ(clicksSeen(after), 1u) << "after the release";
            mainLive_ = keepLive_ = childLive_ = false;
        }
    }
}
