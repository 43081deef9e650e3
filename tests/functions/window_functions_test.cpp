// Window handles, rectangles, the layered style and re-parenting, checked
// against real windows.
#include "tests/functions/host_texts.h"
#include "tests/functions/test_window.h"
#include "tests/support/host_fixture.h"

namespace {

using WindowFunctionsTest = HostFixture;

}  // namespace

// Each case calls one function on a real window and reads the answer from the host's log, where
// service 11 shows the number returned together with its width, 10.
TEST_F(WindowFunctionsTest, RectangleMeasuresComeFromTheWindowsScreenRectangle)
{
    TestWindow placed(100, 50, 300, 200);
    // Part of this window lies at negative coordinates, so signs must survive: left -40 and right
    // 260 still give a width of 260 - (-40) = 300.
    TestWindow pastTheEdge(-40, -30, 300, 200);
    // Taken after both live windows exist, because Windows may hand a freed handle value to a
    // window created later.
    const HWND nowhere = DestroyedWindow();
    struct Case {
        const char* function;
        HWND window;
        int32_t expected;
    };
    const Case cases[] = {
        {"_TROVANE_GETWINDOWTOP", placed.hwnd(), 50},
        {"_TROVANE_GETWINDOWLEFT", placed.hwnd(), 100},
        {"_TROVANE_GETWINDOWWIDTH", placed.hwnd(), 300},
        {"_TROVANE_GETWINDOWHEIGHT", placed.hwnd(), 200},
        {"_TROVANE_GETWINDOWTOP", pastTheEdge.hwnd(), -30},
        {"_TROVANE_GETWINDOWLEFT", pastTheEdge.hwnd(), -40},
        {"_TROVANE_GETWINDOWWIDTH", pastTheEdge.hwnd(), 300},
        {"_TROVANE_GETWINDOWHEIGHT", pastTheEdge.hwnd(), 200},
        // No rectangle reads as an empty one at the origin.
        {"_TROVANE_GETWINDOWTOP", nowhere, 0},
        {"_TROVANE_GETWINDOWLEFT", nowhere, 0},
        {"_TROVANE_GETWINDOWWIDTH", nowhere, 0},
        {"_TROVANE_GETWINDOWHEIGHT", nowhere, 0},
        {"_TROVANE_GETWINDOWLEFT", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " of " + IntText(c.window));
        host().Log().Clear();
        host().Call(c.function, {Arg::Int(static_cast<int32_t>(reinterpret_cast<intptr_t>(c.window)))});
        EXPECT_SEQUENCE(log(), {
            "call " + std::string(c.function),
            "service 11 int 10 " + std::to_string(c.expected),
        });
    }
}

// The argument carries a real text block's handle beside the number, so a lock left on that block
// would show in the count at the end.
TEST_F(WindowFunctionsTest, TheWindowParameterIsReadFromIntValueAndItsBlockUnlocked)
{
    TestWindow placed(100, 50, 300, 200);
    HostTexts block(host(), {"x"});
    HostValue window = block[1];
    window.intValue = placed.AsInt();
    // A decoy: a function that took the handle from here would look up window 12345 and miss the
    // width of 300.
    window.realValue = 12345.0;  // never read
    EXPECT_EQ(host().Call("_TROVANE_GETWINDOWWIDTH", {Arg::Raw(window)}).Value().intValue, 300);
    EXPECT_EQ(block.Locks(), 0u);
}

// The log is not cleared between the three calls, so one sequence covers them all: the number
// found by service 113 is handed to 112, whose answer is returned with width 15 for a named window
// and 10 for the main one.
TEST_F(WindowFunctionsTest, HandlesOfHostWindowsHaveTheirOwnWidths)
{
    TestWindow band(100, 50, 300, 200);
    const uint32_t id = host().AddHostWindow(band.hwnd(), "Band one");
    host().Call("_TROVANE_GETWINDOWHWND", {Arg::Text("Band one")});
    host().Call("_TROVANE_GETMAINHWND");
    host().Call("_TROVANE_GETWINDOWHWND", {Arg::Text("No such band")});
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_GETWINDOWHWND",
        "service 113 \"Band one\" 0",
        "service 112 " + Hex(id),
        "service 11 int 15 " + IntText(band.hwnd()),
        "call _TROVANE_GETMAINHWND",
        "service 113 0x0 1",
        "service 112 " + Hex(FllHost::kMainHostWindowId),
        "service 11 int 10 " + IntText(host().MainWindow()),
        // Whatever 113 answers goes on to 112, and its answer to host code.
        "call _TROVANE_GETWINDOWHWND",
        "service 113 \"No such band\" 0",
        "service 112 0x0",
        "service 11 int 15 0",
    });
}

// The expected styles are exact values: 0x80000 is WS_EX_LAYERED and 0x4 is WS_EX_NOPARENTNOTIFY.
// The window starts with WS_EX_TOOLWINDOW, 0x80, which must be gone after either setting; a
// function that merely added or removed the layered bit would fail here.
TEST_F(WindowFunctionsTest, TransparencyReplacesTheWholeExtendedStyle)
{
    struct Case {
        int32_t flag;
        // Set to contradict the flag: 1 comes with 0.0 and 0 with 1.0, so reading the wrong member
        // would give the opposite style.
        double realValue;  // never read
        LONG expected;
    };
    const Case cases[] = {
        {1, 0.0, 0x80004},
        {0, 1.0, 0x4},
        {-1, 0.0, 0x80004},
        {2, 0.0, 0x80004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag));
        // A new window for each case, so that no case starts from the style the one before it
        // left.
        TestWindow tool(10, 10, 50, 50, WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_EQ(GetWindowLongA(tool.hwnd(), GWL_EXSTYLE), WS_EX_TOOLWINDOW);
        host().Log().Clear();
        HostValue flag = Arg::Int(c.flag).value;
        flag.realValue = c.realValue;
        host().Call("_TROVANE_SETTRANSPARENCY", {Arg::Int(tool.AsInt()), Arg::Raw(flag)});
        EXPECT_EQ(GetWindowLongA(tool.hwnd(), GWL_EXSTYLE), c.expected);
        // The call line stands alone: no service 11 follows, so no value is returned.
        EXPECT_SEQUENCE(log(), {"call _TROVANE_SETTRANSPARENCY"});
    }
}

TEST_F(WindowFunctionsTest, SetParentWindowMovesTheChildUnderTheNewParent)
{
    TestWindow first(0, 0, 200, 200);
    TestWindow second(0, 0, 200, 200);
    // Declared after both parents and therefore destroyed before them; a parent destroyed first
    // would take the child with it.
    TestWindow child(5, 5, 20, 20, WS_CHILD, 0, first.hwnd());
    ASSERT_EQ(GetParent(child.hwnd()), first.hwnd());
    // These blocks lend their handles to the two numeric arguments, so that the lock count below
    // covers both parameters.
    HostTexts blocks(host(), {"a", "b"});
    HostValue childValue = blocks[1];
    childValue.intValue = child.AsInt();
    HostValue parentValue = blocks[2];
    parentValue.intValue = second.AsInt();
    host().Call("_TROVANE_SETPARENTWINDOW", {Arg::Raw(childValue), Arg::Raw(parentValue)});
    EXPECT_EQ(GetParent(child.hwnd()), second.hwnd());
    EXPECT_EQ(blocks.Locks(), 0u);
    // A handle that names no window changes nothing and reports nothing.
    host().Call("_TROVANE_SETPARENTWINDOW",
                {Arg::Int(child.AsInt()),
                 Arg::Int(static_cast<int32_t>(reinterpret_cast<intptr_t>(DestroyedWindow())))});
    EXPECT_EQ(GetParent(child.hwnd()), second.hwnd());
    EXPECT_SEQUENCE(log(), {"call _TROVANE_SETPARENTWINDOW", "call _TROVANE_SETPARENTWINDOW"});
}

TEST_F(WindowFunctionsTest, SwitchingTransparencyOffAndOnLeavesNoLayeredAttributes)
{
    // What the component must know: the layered style alone draws nothing
    // of its own, and each time the style comes back the opacity set before
    // is gone, so it has to be set again after every switch-on.
    TestWindow band(10, 10, 50, 50, WS_POPUP);
    auto transparency = [&](int32_t on) {
        host().Call("_TROVANE_SETTRANSPARENCY", {Arg::Int(band.AsInt()), Arg::Int(on)});
    };
    // GetLayeredWindowAttributes fails unless SetLayeredWindowAttributes has been called since the
    // window became layered, so its result tells whether an opacity is in force.
    auto hasAttributes = [&] {
        BYTE alpha = 0;
        DWORD flags = 0;
        COLORREF key = 0;
        return GetLayeredWindowAttributes(band.hwnd(), &key, &alpha, &flags) != FALSE;
    };
    transparency(1);
    EXPECT_FALSE(hasAttributes()) << "newly layered";
    // Sets an opacity of 128 out of 255; with LWA_ALPHA alone the colour key of 0 is ignored. The
    // check after it proves that the probe can succeed, without which the later failures would
    // mean nothing.
    ASSERT_TRUE(SetLayeredWindowAttributes(band.hwnd(), 0, 128, LWA_ALPHA));
    ASSERT_TRUE(hasAttributes());
    transparency(0);
    EXPECT_FALSE(hasAttributes()) << "no longer layered";
    transparency(1);
    EXPECT_FALSE(hasAttributes()) << "layered again";
}
