// A component procedure that switches every switch (the Alt hook, the
// main-window substitution, the host event handler and the two focus
// substitutions) on and off in a random order while real messages, keys and
// host events arrive, with the keep-active substitution stacked at random on
// the main window or on the window the child substitution holds, then the
// host releases the library (the unload row, then FreeLibrary): no fault,
// and every window back on its own procedure, also when traffic goes on
// after the release. The order comes from a seed, printed on failure; set
// TROVANE_SEED to run one again.
#include "tests/support/host_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/support/keyboard.h"
#include "host/window_class.h"

namespace {

constexpr int kRounds = 150;

LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(HWND parent, const char* title)
{
    RegisterWindowClass("TrovaneToggleWindow", OwnProcedure);
    // Never shown: destroying a shown top-level window costs seconds here.
    // No system menu: a stray Alt must not open a modal menu loop on one.
    const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_CAPTION;
    return CreateWindowExA(0, "TrovaneToggleWindow", title, style, 0, 0, 100, 80, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

class TogglingTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        random_.seed(seed_);
        keepActive_ = MakeWindow(nullptr, "keep active");
        frame_ = MakeWindow(nullptr, "frame");
        inner_ = MakeWindow(frame_, "inner");
        innermost_ = MakeWindow(inner_, "innermost");
        windows_ = {host().MainWindow(), keepActive_, frame_, inner_, innermost_};
        keepable_ = {keepActive_, host().MainWindow(), innermost_};
        for (HWND window : windows_)
            procedures_.push_back(GetWindowLongA(window, GWL_WNDPROC));
        host().OnOtherCommand([this](const std::string&) { ToggleOne(); });
    }
    void TearDown() override
    {
        HostFixture::TearDown();
        DestroyWindow(frame_);
        DestroyWindow(keepActive_);
    }

    // One switch flipped, the counted ones kept between 0 and 2 so that
    // they really install and remove.
    void ToggleOne()
    {
        FllHost& host = *FllHost::Current();
        const auto counted = [&](int& count, const char* on, const char* off) {
            const bool activate = count <= 0 || (count < 2 && random_() % 2 == 0);
            host.Call(activate ? on : off);
            count += activate ? 1 : -1;
        };
        switch (random_() % 5) {
        case 0:
            counted(altCount_, "_TROVANE_ALTACTIVATE", "_TROVANE_ALTDEACTIVATE");
            break;
        case 1:
            counted(hookCount_, "_TROVANE_ACTIVATEHOOK", "_TROVANE_DEACTIVATEHOOK");
            break;
        case 2:
            if (random_() % 2 == 0)
                KeepActive(keepable_[random_() % 3]);
            else
                host.Call("_TROVANE_DEACTIVATEWINPROC");
            break;
        case 3:
            if (random_() % 2 == 0)
                host.Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(Handle(frame_))});
            else
                host.Call("_TROVANE_MOUSEDEACTIVATE");
            break;
        default:
            if (random_() % 2 == 0)
                host.Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(frame_))});
            else
                host.Call("_TROVANE_DEACTIVATECHILDWINPROC");
            break;
        }
        ++toggles_;
    }

    // Held already, the switch changes nothing, whatever window it names.
    void KeepActive(HWND window)
    {
        FllHost::Current()->Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(window))});
    }

    static uint32_t Seed()
    {
        const char* given = std::getenv("TROVANE_SEED");
        return given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10))
                                : GetTickCount();
    }

    static int32_t Handle(HWND window)
    {
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(window));
    }

    // Messages each substitute reacts to, sent and posted.
    void Traffic()
    {
        HWND main = host().MainWindow();
        static const UINT mainMessages[] = {WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_ACTIVATEAPP,
                                            WM_NCLBUTTONDOWN, WM_SETTINGCHANGE, WM_SYSCOLORCHANGE,
                                            WM_NULL};
        const UINT message = mainMessages[random_() % 8];
        // The frame click names no hit-test part that would start a modal
        // move or size loop in the default handling.
        const WPARAM wParam = message == WM_SETTINGCHANGE   ? SPI_SETNONCLIENTMETRICS
                              : message == WM_NCLBUTTONDOWN ? HTNOWHERE
                                                            : random_() % 3;
        if (random_() % 2 == 0)
            SendMessageA(main, message, wParam, 0);
        else
            PostMessageA(main, message, wParam, 0);

        WINDOWPOS position = {};
        position.hwnd = keepActive_;
        position.flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
        // Deactivations only: the default handling of an activation would
        // give the (hidden) window the keyboard focus.
        SendMessageA(keepActive_, WM_ACTIVATE, random_() % 2 == 0 ? WA_INACTIVE : MAKEWPARAM(WA_INACTIVE, 1), 0);
        SendMessageA(keepActive_, WM_KILLFOCUS, 0, 0);
        SendMessageA(keepActive_, WM_NCACTIVATE, 0, 0);
        SendMessageA(keepActive_, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
        SendMessageA(innermost_, WM_KEYDOWN, 'F', 0x00210001);
        SendMessageA(innermost_, WM_KEYUP, 'F', 0xC0210001);
        SendMessageA(innermost_, WM_NCPAINT, 1, 0);
        PostMessageA(innermost_, WM_PAINT, 0, 0);
        static const uint16_t events[] = {2, 9, 15, 17};
        host().FireEvent(events[random_() % 4]);
    }

    uint32_t seed_ = Seed();
    std::mt19937 random_;
    HWND keepActive_ = nullptr, frame_ = nullptr, inner_ = nullptr, innermost_ = nullptr;
    std::vector<HWND> windows_;
    std::vector<HWND> keepable_;  // the keep-active switch's windows: alone, stacked twice
    std::vector<LONG> procedures_;
    int altCount_ = 0, hookCount_ = 0, toggles_ = 0;
};

}  // namespace

TEST_F(TogglingTest, SwitchingUnderTrafficThenReleasingLeavesEveryWindowOnItsOwnProcedure)
{
    SCOPED_TRACE("seed " + std::to_string(seed_));
    // Also before anything can go wrong: a crash prints no trace.
    std::printf("switching order from seed %u (TROVANE_SEED=%u repeats it)\n", seed_, seed_);
    std::fflush(stdout);
    ASSERT_TRUE(MakeForeground(host(), host().MainWindow()));
    for (int round = 0; round < kRounds; ++round) {
        ToggleOne();
        Traffic();
        if (round % 15 == 0) {
            SetFocus(host().MainWindow());
            // Alt alone runs the component (which toggles again), and
            // another key in between clears the press.
            PressAlt(host());
            ReleaseAlt(host());
            TapKey(host(), 'F', kFScanCode);
        }
        host().PumpMessages(2);
        if (round % 50 == 0)
            host().Log().Clear();
    }
    EXPECT_GE(toggles_, kRounds);

    // Everything on at the release, whatever the storm left, so the release
    // has all of it to take back.
    if (altCount_ <= 0)
        host().Call("_TROVANE_ALTACTIVATE");
    if (hookCount_ <= 0)
        host().Call("_TROVANE_ACTIVATEHOOK");
    // The keep-active switch stays where the storm left it, if it is on.
    host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(keepable_[seed_ % 3]))});
    host().Call("_TROVANE_ACTIVATECHILDWINPROC", {Arg::Int(Handle(frame_))});
    host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(Handle(frame_))});
    EXPECT_NE(GetWindowLongA(host().MainWindow(), GWL_WNDPROC), procedures_[0]);
    EXPECT_NE(GetWindowLongA(innermost_, GWL_WNDPROC), procedures_[4]);

    ASSERT_TRUE(host().Release());
    for (size_t i = 0; i < windows_.size(); ++i)
        EXPECT_EQ(GetWindowLongA(windows_[i], GWL_WNDPROC), procedures_[i]) << "window " << i;

    // Nothing may reach the released library any more.
    Traffic();
    TapKey(host(), VK_MENU, kAltScanCode);
    TapKey(host(), 'F', kFScanCode);
    host().PumpMessages(20);
}
