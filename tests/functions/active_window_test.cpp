// Activation of windows of the host's thread, read back from Windows.
#include "tests/functions/import_patch.h"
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

namespace {

// A window of a thread of its own, which pumps its messages until the
// window is gone.
class OtherThreadWindow {
public:
    OtherThreadWindow()
    {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &OtherThreadWindow::Run, this, 0, nullptr);
        WaitForSingleObject(ready_, 5000);
    }
    ~OtherThreadWindow()
    {
        PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    OtherThreadWindow(const OtherThreadWindow&) = delete;
    OtherThreadWindow& operator=(const OtherThreadWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

private:
    static DWORD WINAPI Run(void* self)
    {
        auto* owner = static_cast<OtherThreadWindow*>(self);
        {
            TestWindow window(30, 30, 50, 50, WS_POPUP);
            owner->hwnd_ = window.hwnd();
            SetEvent(owner->ready_);
            MSG message;
            while (IsWindow(window.hwnd()) && GetMessageA(&message, nullptr, 0, 0) > 0) {
                if (message.message == WM_CLOSE)
                    break;
                DispatchMessageA(&message);
            }
        }
        return 0;
    }

    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND hwnd_ = nullptr;
};

// SetActiveWindow as Windows 10 and later do it for a handle of 0: nothing
// happens, and the active window is answered as ever.
HWND WINAPI SetActiveWindowDoingNothing(HWND)
{
    return GetActiveWindow();
}

}  // namespace

TEST_F(ActiveWindowTest, AWindowThatWindowsDoesNotActivateIsAnsweredFalse)
{
    // Windows asked and refusing, each time with the main window left
    // active: .F., as Windows did not do what was asked.
    TestWindow child(5, 5, 20, 20, WS_CHILD, 0, host().MainWindow());
    ASSERT_NE(child.hwnd(), nullptr);
    const OtherThreadWindow other;
    ASSERT_NE(other.hwnd(), nullptr);
    struct Case {
        const char* what;
        HWND window;
    };
    const Case cases[] = {
        {"a child window (its top-level parent stays active)", child.hwnd()},
        {"the desktop", GetDesktopWindow()},
        {"a window of another thread", other.hwnd()},
        {"a handle that names no window", DestroyedWindow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Activate(c.window), ".F.");
        EXPECT_EQ(GetActiveWindow(), host().MainWindow());
        EXPECT_SEQUENCE(log(), {"call _TROVANE_SETACTIVEWINDOW", "service 11 logical .F."});
    }
}

TEST_F(ActiveWindowTest, NoWindowIsActivatedOnlyWhereWindowsDeactivates)
{
    // A handle of 0 asks that no window be active. Before Windows 10 (and
    // under Wine) that deactivates the active window; from Windows 10 on
    // nothing happens. Either way the answer says what Windows did.
    {
        HMODULE library = GetModuleHandleA("Trovane.fll");
        const ImportPatch windows10(library, "USER32.dll", "SetActiveWindow",
                                    reinterpret_cast<const void*>(&SetActiveWindowDoingNothing));
        ASSERT_TRUE(windows10.Applied());
        EXPECT_EQ(Activate(nullptr), ".F.");
        EXPECT_EQ(GetActiveWindow(), host().MainWindow());
    }
    const std::string answer = Activate(nullptr);
    const HWND active = GetActiveWindow();
    EXPECT_EQ(answer, active == nullptr ? ".T." : ".F.");
    // With no window active, 0 is the active window already: nothing is
    // done and the answer is .F.
    if (active == nullptr) {
        EXPECT_EQ(Activate(nullptr), ".F.");
        EXPECT_EQ(GetActiveWindow(), nullptr);
    }
}
