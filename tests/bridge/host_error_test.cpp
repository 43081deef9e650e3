// A host may answer any service with a host error (84 here), not only the
// library's own 83: the function is abandoned where it stands, every lock it
// held is released by its DispatchAPI, and the next call works.
#include <cstdio>
#include <cstdlib>

#include "tests/functions/host_texts.h"
#include "tests/functions/temporary_ini_file.h"
#include "tests/support/host_fixture.h"
#include "tests/support/return_point.h"

namespace {

class HostErrorTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        host().SetMousePosition(300, 200);
        host().SetWindowUnderMouse(host().MainHostWindow());
    }
};

// A host window that is never the one under the mouse, so that
// _TROVANE_MOUSEINWINDOWSELECT goes on to select the titled one.
constexpr uint32_t kOtherHostWindow = 0x7777;

// Every function that holds a lock across a service, with its parameters
// (texts, or a number that comes with a block) and every service it asks for
// on its way, in order.
struct LockedCase {
    const char* function;
    std::vector<std::string> texts;  // the parameters, when they are texts
    bool numberWithBlock;            // one number parameter with a block instead
    std::vector<uint32_t> services;
};

}  // namespace

TEST_F(HostErrorTest, AnErrorAtAnyServiceReleasesEveryLockAndTheNextCallWorks)
{
    TemporaryIniFile ini;
    ASSERT_TRUE(WritePrivateProfileStringA("Menu", "Colour", "Blue", ini.path().c_str()));
    const LockedCase cases[] = {
        {"_TROVANE_GETWINDOWHWND", {"Trovane host"}, false, {113, 112, 11}},
        {"_TROVANE_MOUSEINWINDOW", {"Trovane host"}, false, {113, 63, 39, 11}},
        {"_TROVANE_MOUSEINWINDOWSELECT", {"Trovane host"}, false, {113, 63, 39, 45, 43, 42}},
        {"_TROVANE_MOUSEACTIVATE", {}, true, {113, 112, 56}},
        {"_TROVANE_WRITEPRIVSTR", {"Menu", "Colour", "Red", ini.path()}, false, {11}},
        {"_TROVANE_GETPRIVSTR", {"Menu", "Colour", ini.path()}, false, {11}},
    };
    const uint32_t numberBlock = host().AllocText("x");
    HostValue number = Arg::Int(reinterpret_cast<int32_t>(host().MainWindow())).value;
    number.handle = numberBlock;
    for (const LockedCase& c : cases) {
        HostTexts texts(host(), c.texts);
        std::vector<Arg> args = texts.Args();
        if (c.numberWithBlock)
            args.push_back(Arg::Raw(number));
        auto locks = [&] { return texts.Locks() + host().LockCount(numberBlock); };
        // The log of one call, before a handler it announced is taken back
        // for the next call.
        auto call = [&] {
            host().SetCurrentHostWindow(kOtherHostWindow);
            host().Log().Clear();
            host().Call(c.function, args);
            const std::vector<std::string> lines = log();
            host().Call("_TROVANE_MOUSEDEACTIVATE");
            return lines;
        };
        for (size_t failing = 0; failing < c.services.size(); ++failing) {
            SCOPED_TRACE(std::string(c.function) + ", host error 84 at service " +
                         std::to_string(c.services[failing]));
            host().RaiseErrorAtService(c.services[failing]);
            const std::vector<std::string> failed = call();
            host().RaiseErrorAtService(0);
            // The function asked for nothing after the service that failed.
            const std::vector<uint32_t> expected(c.services.begin(),
                                                 c.services.begin() + failing + 1);
            EXPECT_EQ(ServicesIn(failed), expected);
            EXPECT_EQ(failed.back(), "host error 84");
            EXPECT_EQ(locks(), 0u);

            EXPECT_EQ(ServicesIn(call()), c.services);
            EXPECT_EQ(locks(), 0u);
            EXPECT_EMPTY_RETURN_POINT(host());
        }
    }
    host().FreeHandle(numberBlock);
}

namespace {

// Ends the program with a message when a call does not come back: the
// unwind loops for ever if a lock it cannot unlock stays noted.
class HangGuard {
public:
    explicit HangGuard(const char* what) : what_(what)
    {
        done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &HangGuard::Watch, this, 0, nullptr);
    }
    ~HangGuard()
    {
        SetEvent(done_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(done_);
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    static DWORD WINAPI Watch(void* context)
    {
        auto* guard = static_cast<HangGuard*>(context);
        // Far longer than any call takes; only a call that never returns
        // gets here.
        if (WaitForSingleObject(guard->done_, 60000) == WAIT_TIMEOUT) {
            std::fprintf(stderr, "hung: %s\n", guard->what_);
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
        return 0;
    }
    const char* what_;
    HANDLE done_ = nullptr;
    HANDLE thread_ = nullptr;
};

}  // namespace

TEST_F(HostErrorTest, AHandleTheHostFreesDuringTheCallIsCrossedOffAndTheRestIsReleased)
{
    // Host code that runs while the host answers a service (the window
    // lookup, the value handed back) may release a parameter's block; a
    // later service of the same call then raises. The unwind crosses the
    // freed handle off without unlocking anything in its place, comes back,
    // and releases every other lock.
    TemporaryIniFile ini;
    ASSERT_TRUE(WritePrivateProfileStringA("Menu", "Colour", "Blue", ini.path().c_str()));
    struct FreedCase {
        const char* function;
        std::vector<std::string> texts;  // the parameters, when they are texts
        size_t freed;                    // the parameter whose block goes
        uint32_t freedAt;                // the service after whose answer it goes
        uint32_t failing;                // the service answered with a host error
        std::vector<uint32_t> services;  // what the function asks for up to it
    };
    const FreedCase cases[] = {
        {"_TROVANE_GETWINDOWHWND", {"Trovane host"}, 1, 113, 112, {113, 112}},
        {"_TROVANE_MOUSEACTIVATE", {}, 1, 113, 112, {113, 112}},
        {"_TROVANE_WRITEPRIVSTR", {"Menu", "Colour", "Red", ini.path()}, 1, 11, 11, {11}},
        {"_TROVANE_WRITEPRIVSTR", {"Menu", "Colour", "Red", ini.path()}, 4, 11, 11, {11}},
        {"_TROVANE_GETPRIVSTR", {"Menu", "Colour", ini.path()}, 2, 11, 11, {11}},
        {"_TROVANE_GETPRIVSTR", {"Menu", "Colour", ini.path()}, 3, 11, 11, {11}},
    };
    for (const FreedCase& c : cases) {
        SCOPED_TRACE(std::string(c.function) + ", parameter " + std::to_string(c.freed) +
                     " freed at service " + std::to_string(c.freedAt) + ", host error at " +
                     std::to_string(c.failing));
        HostTexts texts(host(), c.texts);
        std::vector<Arg> args = texts.Args();
        uint32_t numberBlock = 0;
        if (c.texts.empty()) {
            HostValue number = Arg::Int(reinterpret_cast<int32_t>(host().MainWindow())).value;
            number.handle = numberBlock = host().AllocText("x");
            args.push_back(Arg::Raw(number));
        }
        const uint32_t freed = c.texts.empty() ? numberBlock : texts[c.freed].handle;
        bool freedOnce = false;
        host().AfterService([&](const ServiceCall& call) {
            if (call.service == c.freedAt && !freedOnce) {
                freedOnce = true;
                host().FreeHandle(freed);
            }
        });
        host().RaiseErrorAtService(c.failing);
        host().Log().Clear();
        {
            const HangGuard guard(c.function);
            host().Call(c.function, args);
        }
        host().RaiseErrorAtService(0);
        host().AfterService(nullptr);
        const std::vector<std::string> lines = log();
        host().Call("_TROVANE_MOUSEDEACTIVATE");

        ASSERT_TRUE(freedOnce);
        EXPECT_EQ(host().Handles()->blocks[freed], 0u);
        EXPECT_EQ(ServicesIn(lines), c.services);
        EXPECT_EQ(lines.back(), "host error 84");
        EXPECT_EQ(texts.Locks(), 0u);
        EXPECT_EMPTY_RETURN_POINT(host());
        // Nothing is left noted: the next call's locks balance.
        if (!c.texts.empty()) {
            texts[c.freed].handle = host().AllocText(c.texts[c.freed - 1]);
            const std::vector<Arg> again = texts.Args();
            host().Call(c.function, again);
            EXPECT_EQ(texts.Locks(), 0u);
        }
    }
}
