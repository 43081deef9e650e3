// The stand-in's own hit test against the real screen: only windows of this
// process may lie there, so this runs alone.
#include "tests/support/host_fixture.h"

namespace {

using MouseHitTest = HostFixture;

}  // namespace

TEST_F(MouseHitTest, TheMainWindowIsFoundUnderAPointInside)
{
    RECT frame;
    GetWindowRect(host().MainWindow(), &frame);
    const int32_t x = (frame.left + frame.right) / 2;
    const int32_t y = (frame.top + frame.bottom) / 2;
    POINT local = {x, y};
    ScreenToClient(host().MainWindow(), &local);
    host().SetMousePosition(x, y);
    EXPECT_TRUE(host().Call("_TROVANE_MOUSEINWINDOW", {Arg::Text("Trovane host")}).Value().IsTrue());
    EXPECT_EQ(host().Call("_TROVANE_MOUSEPOSLOCHOR").Value().intValue, local.x);
    EXPECT_EQ(host().Call("_TROVANE_MOUSEPOSLOCVER").Value().intValue, local.y);
    host().SetMousePosition(frame.right + 5, frame.bottom + 5);
    EXPECT_FALSE(host().Call("_TROVANE_MOUSEINWINDOW", {Arg::Text("Trovane host")}).Value().IsTrue());
}
