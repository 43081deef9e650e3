// Activation of windows of the host's thread, read back from Windows.
#include "tests/functions/test_window.h"
#include "tests/support/host_fixture.h"

namespace {

class ActiveWindowTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        SetActiveWindow(host().MainWindow());
        ASSERT_EQ(GetActiveWindow(), host().MainWindow());
        host().Log().Clear();
    }
    void TearDown() override
    {
        SetActiveWindow(host().MainWindow());
        HostFixture::TearDown();
    }
    std::string Activate(HWND window)
    {
        host().Log().Clear();
        const int32_t handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(window));
        const CallOutcome outcome = host().Call("_TROVANE_SETACTIVEWINDOW", {Arg::Int(handle)});
        EXPECT_EQ(log().size(), 2u);
        return outcome.HasValue() ? (outcome.Value().IsTrue() ? ".T." : ".F.") : "(no value)";
    }
};

}  // namespace

TEST_F(ActiveWindowTest, TheActiveWindowIsLeftAloneAndAnotherIsActivated)
{
    // Never shown, so it can go away again at no cost; Windows activates it
    // all the same.
    TestWindow band(10, 10, 50, 50, WS_POPUP);
    EXPECT_EQ(Activate(host().MainWindow()), ".F.");
    EXPECT_EQ(GetActiveWindow(), host().MainWindow());
    EXPECT_EQ(Activate(band.hwnd()), ".T.");
    EXPECT_EQ(GetActiveWindow(), band.hwnd());
    EXPECT_EQ(Activate(band.hwnd()), ".F.");
    EXPECT_EQ(Activate(host().MainWindow()), ".T.");
    EXPECT_EQ(GetActiveWindow(), host().MainWindow());
}

TEST_F(ActiveWindowTest, AWindowWindowsRefusesStillCountsAsActivated)
{
    const HWND nowhere = DestroyedWindow();
    EXPECT_EQ(Activate(nowhere), ".T.");
    EXPECT_EQ(GetActiveWindow(), host().MainWindow());
}
