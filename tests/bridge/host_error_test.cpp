// A host may answer any service with a host error (84 here), not only the
// library's own 83: the function is abandoned where it stands, every lock it
// held is released by its DispatchAPI, and the next call works.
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

// The service numbers of a log, in order.
std::vector<uint32_t> ServicesIn(const std::vector<std::string>& lines)
{
    std::vector<uint32_t> services;
    for (const std::string& line : lines) {
        if (line.rfind("service ", 0) == 0)
            services.push_back(static_cast<uint32_t>(std::strtoul(line.c_str() + 8, nullptr, 10)));
    }
    return services;
}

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
