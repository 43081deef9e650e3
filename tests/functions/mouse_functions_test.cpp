// The mouse position, hit tests and window selection, as the host answers
// them: the exact services each function asks for and where it stops.
#include "tests/functions/host_texts.h"
#include "tests/functions/test_window.h"
#include "tests/support/host_fixture.h"

namespace {

// Tests set the host's mouse point, the window under it and sometimes the current window, call
// library functions by name, and compare the logged service calls line by line and in order. The
// fixture registers two real windows with the host and starts with the point 150,80 over the first
// one. The expected lines therefore prove what was not asked as much as what was: one service too
// many fails a test.
class MouseFunctionsTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        band_ = host().AddHostWindow(bandWindow_.hwnd(), "Band");
        other_ = host().AddHostWindow(otherWindow_.hwnd(), "Other band");
        host().SetMousePosition(150, 80);
        host().SetWindowUnderMouse(band_);
        // Lines logged during the set-up would otherwise stand before the first call of a test and
        // break its exact sequence.
        host().Log().Clear();
    }

    // A popup has no frame, so its client area starts at its corner.
    TestWindow bandWindow_{100, 50, 300, 200};
    TestWindow otherWindow_{500, 500, 100, 100};
    // The host's own handles for the two windows, as they appear in the log; 0 stands for no host
    // window.
    uint32_t band_ = 0;
    uint32_t other_ = 0;
};

}  // namespace

TEST_F(MouseFunctionsTest, ScreenPositionIsTheHostsPointUnconverted)
{
    struct Case {
        int32_t x, y;
    };
    // The negative point shows that the sign survives, and the origin that a zero coordinate is
    // still returned as a number.
    for (const Case& c : {Case{150, 80}, Case{-5, -9}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        host().SetMousePosition(c.x, c.y);
        host().Log().Clear();
        host().Call("_TROVANE_MOUSEPOSHOR");
        host().Call("_TROVANE_MOUSEPOSVER");
        // Neither service 39 nor service 40 may appear: the point goes from service 63 straight
        // into the returned value.
        EXPECT_SEQUENCE(log(), {
            "call _TROVANE_MOUSEPOSHOR",
            "service 63 0",
            "service 11 int 10 " + std::to_string(c.x),
            "call _TROVANE_MOUSEPOSVER",
            "service 63 0",
            "service 11 int 10 " + std::to_string(c.y),
        });
    }
}

TEST_F(MouseFunctionsTest, LocalPositionIsConvertedOnlyOverAHostWindow)
{
    // The stand-in overwrites the point it gets with service 39: the point
    // converted by service 40 must still be the function's own.
    host().Call("_TROVANE_MOUSEPOSLOCHOR");
    host().Call("_TROVANE_MOUSEPOSLOCVER");
    host().SetWindowUnderMouse(0);
    host().Call("_TROVANE_MOUSEPOSLOCHOR");
    host().Call("_TROVANE_MOUSEPOSLOCVER");
    // Over the band, whose corner is at 100,50, the point 150,80 becomes 50,30. With no window
    // under the mouse, service 40 is left out and the screen values 150 and 80 come back as they
    // are.
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_MOUSEPOSLOCHOR",
        "service 63 0",
        "service 39 150,80 0",
        "service 40 150,80 " + Hex(band_) + " 0",
        "service 11 int 10 50",
        "call _TROVANE_MOUSEPOSLOCVER",
        "service 63 0",
        "service 39 150,80 0",
        "service 40 150,80 " + Hex(band_) + " 0",
        "service 11 int 10 30",
        "call _TROVANE_MOUSEPOSLOCHOR",
        "service 63 0",
        "service 39 150,80 0",
        "service 11 int 10 150",
        "call _TROVANE_MOUSEPOSLOCVER",
        "service 63 0",
        "service 39 150,80 0",
        "service 11 int 10 80",
    });
}

TEST_F(MouseFunctionsTest, MouseInWindowComparesTheTitledWindowWithTheOneUnderTheMouse)
{
    struct Case {
        const char* title;
        bool overBand;  // else over no host window
        const char* expected;
    };
    // The answer is plain equality of two handles, the one found for the title and the one under
    // the mouse. "Other band" exists but is not the one hit, so it gives .F. just as an unknown
    // title does over the band.
    const Case cases[] = {
        {"Band", true, "logical .T."},
        {"Other band", true, "logical .F."},
        {"Band", false, "logical .F."},
        // No window for the title and none under the mouse: both are 0.
        {"Nobody", false, "logical .T."},
        {"Nobody", true, "logical .F."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.overBand ? " over the band" : " over nothing"));
        host().SetWindowUnderMouse(c.overBand ? band_ : 0);
        host().Log().Clear();
        HostTexts title(host(), {c.title});
        const CallOutcome outcome = host().Call("_TROVANE_MOUSEINWINDOW", title.Args());
        // All three lookups are made in every case, even when the title finds nothing and service
        // 113 has already given 0.
        EXPECT_SEQUENCE(log(), {
            "call _TROVANE_MOUSEINWINDOW",
            "service 113 \"" + std::string(c.title) + "\" 0",
            "service 63 0",
            "service 39 150,80 0",
            "service 11 " + std::string(c.expected),
        });
        EXPECT_EQ(title.Locks(), 0u);
    }
}

TEST_F(MouseFunctionsTest, MouseInWindowSelectStopsWhereNothingIsLeftToSelect)
{
    // Every case begins with these lines, since both handles are needed before anything can be
    // decided.
    const std::vector<std::string> lookUp = {
        "call _TROVANE_MOUSEINWINDOWSELECT",
        "service 113 \"Band\" 0",
        "service 63 0",
        "service 39 150,80 0",
    };
    auto with = [&](std::vector<std::string> rest) {
        std::vector<std::string> lines = lookUp;
        lines.insert(lines.end(), rest.begin(), rest.end());
        return lines;
    };
    struct Case {
        const char* what;
        uint32_t underMouse;
        uint32_t current;
        std::vector<std::string> expected;
    };
    // Each row goes one step further. Service 45 is asked only when the band is under the mouse,
    // and services 43 and 42 follow only when the current window is a different one. In the first
    // row the window hit is already current, but it is not the titled one, so the call ends after
    // the hit test.
    const Case cases[] = {
        {"over another window", other_, other_, with({})},
        {"over no window", 0, other_, with({})},
        {"over the current window", band_, band_, with({"service 45 1"})},
        {"over a window that is not current", band_, other_,
         with({"service 45 1", "service 43 " + Hex(band_) + " 4",
               "service 42 " + Hex(band_) + " 7 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host().SetWindowUnderMouse(c.underMouse);
        host().SetCurrentHostWindow(c.current);
        host().Log().Clear();
        HostTexts title(host(), {"Band"});
        const CallOutcome outcome = host().Call("_TROVANE_MOUSEINWINDOWSELECT", title.Args());
        ExpectSequenceAt(__FILE__, __LINE__, log(), c.expected);
        // Selecting hands back no value on any of the paths, and the title must be unlocked on the
        // early exits as well.
        EXPECT_TRUE(outcome.values.empty());
        EXPECT_EQ(title.Locks(), 0u);
    }
}
