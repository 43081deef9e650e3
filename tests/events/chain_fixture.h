// A fixture for stacking the library's substitutions on one window with
// each other and with a subclass from outside the library: steps that switch
// them, and a probe of real messages that checks, after each step, what the
// window's own procedure, the outside subclass and the host saw.
#pragma once

#include "tests/events/substituted_windows_test.h"

// One step: "H+"/"H-" the main-window switch, "K+"/"K-" keep-active of the
// order's window, "C+"/"C-" the child switch (which picks b1), "O+"/"O-"
// the outside subclass.
struct Order {
    bool onMain;  // the main window, or b1
    std::vector<std::string> steps;
};

class ChainFixture : public SubstitutedWindowsTest {
protected:
    void SetUp() override
    {
        SubstitutedWindowsTest::SetUp();
        const std::vector<UINT> probed = {WM_USER, WM_MOVE, WM_KILLFOCUS, WM_KEYDOWN};
        host().LogMainWindowMessages(probed);
        RecordMessages(probed);
    }
    void Step(const std::string& step, HWND window)
    {
        const bool on = step[1] == '+';
        switch (step[0]) {
        case 'H':
            host().Call(on ? "_TROVANE_ACTIVATEHOOK" : "_TROVANE_DEACTIVATEHOOK");
            mainLive_ = on;
            break;
        case 'K':
            if (on)
                host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(window))});
            else
                host().Call("_TROVANE_DEACTIVATEWINPROC");
            keepLive_ = on;
            break;
        case 'C':
            if (on)
                host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(w->frame))});
            else
                host().Call("_TROVANE_DEACTIVATECHILDWINPROC");
            childLive_ = on;
            break;
        default:
            if (on)
                PutOutsideSubclassInFront(window);
            else
                ASSERT_TRUE(TakeOutsideSubclassOut()) << "the outside subclass is not in front";
            break;
        }
    }

    // Real messages to the window, and what should come of them with the
    // switches as they are: the outside subclass sees what is sent first,
    // the window's own procedure once unless a live switch swallows it, and
    // the live main-window switch sends its commands after the window saw
    // the move.
    void ExpectEachMessageOnce(HWND window, const std::string& where)
    {
        const std::string own = window == main ? "main" : "b1";
        const bool outside = OutsideSubclassInPlace();
        std::vector<std::string> expected;
        if (outside)
            expected.push_back("message outside WM_USER 0x1 0x2");
        expected.push_back("message " + own + " WM_USER 0x1 0x2");
        if (outside)
            expected.push_back("message outside WM_MOVE 0x0 0x0");
        expected.push_back("message " + own + " WM_MOVE 0x0 0x0");
        if (mainLive_ && window == main) {
            expected.push_back("service 54 _Trovane_HideAllBands()");
            expected.push_back("service 54 _Trovane_MoveScreen()");
        }
        if (!keepLive_)
            expected.push_back("message " + own + " WM_KILLFOCUS 0x0 0x0");
        if (!(childLive_ && window == w->b1))
            expected.push_back("message " + own + " WM_KEYDOWN 0x46 0x210001");

        const size_t from = host().Log().Size();
        SendMessageA(window, WM_USER, 1, 2);
        SendMessageA(window, WM_MOVE, 0, 0);
        SendMessageA(window, WM_KILLFOCUS, 0, 0);
        SendMessageA(window, WM_KEYDOWN, 'F', 0x210001);
        SCOPED_TRACE(where);
        ExpectSequenceAt(__FILE__, __LINE__, host().Log().Since(from), expected);
        // A procedure forwarding to itself ends in a stack overflow, which
        // Wine swallows inside the window procedure.
        ASSERT_EQ(faults_->Count(), 0u) << faults_->Describe();
    }

    bool RunsOwn(HWND window)
    {
        return window == main ? GetWindowLongA(main, GWL_WNDPROC) == mainOwn
                              : RunsOwnProcedure(window);
    }

    bool mainLive_ = false, keepLive_ = false, childLive_ = false;
};

