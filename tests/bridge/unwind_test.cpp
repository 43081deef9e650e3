// A host error abandons only the function that raised it: the innermost
// DispatchAPI resumes, and every outer call goes on as if nothing happened.
#include "tests/functions/host_texts.h"
#include "tests/support/host_fixture.h"
#include "tests/support/return_point.h"

namespace {

class UnwindTest : public HostFixture {};

// A text parameter whose handle names no block: its resize fails, so the
// function raises host error 182.
Arg UnresizableText()
{
    HostValue value = {};
    value.type = 'C';
    value.length = 4;
    value.handle = 0;
    return Arg::Raw(value);
}

int depthReached;
int resumedLevels;

// Calls itself `depth` levels deep through the library: each level runs a
// failing function, then a working one, then the next level.
void __fastcall NestingFunction(ParamBlock* params)
{
    FllHost& host = *FllHost::Current();
    const int level = params->params[0].intValue;
    depthReached = level;
    host.Log().Note("level " + std::to_string(level));
    const CallOutcome failed = host.Call("_TROVANE_GETWINDOWHWND", {UnresizableText()});
    if (failed.errors.size() == 1 && failed.values.empty())
        ++resumedLevels;
    host.Call("_TROVANE_GETMAINHWND");
    if (level > 1) {
        HostValue next = {};
        next.intValue = level - 1;
        host.CallAddress(reinterpret_cast<const void*>(&NestingFunction), {next});
    }
    host.Log().Note("level " + std::to_string(level) + " ends");
}

}  // namespace

TEST_F(UnwindTest, AHostErrorEndsTheFunctionBeforeItsValue)
{
    const CallOutcome outcome = host().Call("_TROVANE_GETWINDOWHWND", {UnresizableText()});
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_EQ(outcome.errors, std::vector<uint32_t>{182});
    EXPECT_SEQUENCE(log(), {"call _TROVANE_GETWINDOWHWND", "service 83 182"});
}

TEST_F(UnwindTest, NestedErrorsResumeEveryLevel)
{
    depthReached = 0;
    resumedLevels = 0;
    HostValue first = {};
    first.intValue = 3;
    host().CallAddress(reinterpret_cast<const void*>(&NestingFunction), {first});
    EXPECT_EQ(depthReached, 1);
    EXPECT_EQ(resumedLevels, 3);
    EXPECT_SEQUENCE(log(), {
        "note level 3",
        "call _TROVANE_GETWINDOWHWND", "service 83 182",
        "call _TROVANE_GETMAINHWND", "service 113 0x0 1", "service 112 0x7001", "service 11 int 10 *",
        "note level 2",
        "call _TROVANE_GETWINDOWHWND", "service 83 182",
        "call _TROVANE_GETMAINHWND", "service 113 0x0 1", "service 112 0x7001", "service 11 int 10 *",
        "note level 1",
        "call _TROVANE_GETWINDOWHWND", "service 83 182",
        "call _TROVANE_GETMAINHWND", "service 113 0x0 1", "service 112 0x7001", "service 11 int 10 *",
        "note level 1 ends",
        "note level 2 ends",
        "note level 3 ends",
    });
}

TEST_F(UnwindTest, ErrorsAfterDeepNestingStillReachTheirOwnCall)
{
    // After 60 nested levels have come back, the return point leads to the
    // outermost caller again: one more error resumes right here.
    depthReached = 0;
    resumedLevels = 0;
    HostValue first = {};
    first.intValue = 60;
    host().CallAddress(reinterpret_cast<const void*>(&NestingFunction), {first});
    EXPECT_EQ(resumedLevels, 60);
    const CallOutcome outcome = host().Call("_TROVANE_GETWINDOWHWND", {UnresizableText()});
    EXPECT_EQ(outcome.errors, std::vector<uint32_t>{182});
    EXPECT_EQ(host().Call("_TROVANE_GETMAINHWND").values.size(), 1u);
}

TEST_F(UnwindTest, AfterANestedErrorTheOuterFunctionsOwnErrorResumesItsOwnCall)
{
    // While the outer function waits for its window lookup, the host runs a
    // library call that raises 182; the jump back into that nested call must
    // put the outer call's point back, or the outer function's own error
    // would be sent into the nested call's finished frame.
    HostTexts title(host(), {"Trovane host"});
    bool nested = false;
    unsigned outerLocksAfterNested = 0;
    host().OnService([&](const ServiceCall& call) {
        if (call.service != kServiceFindHostWindow || nested)
            return;
        nested = true;
        const CallOutcome inner = host().Call("_TROVANE_GETWINDOWHWND", {UnresizableText()});
        host().Log().Note(inner.errors == std::vector<uint32_t>{182} ? "nested call ended by 182"
                                                                     : "nested call went on");
        // The nested error released only the nested call's locks.
        outerLocksAfterNested = title.Locks();
    });
    host().RaiseErrorAtService(kServiceFindHostWindow);
    const CallOutcome outer = host().Call("_TROVANE_GETWINDOWHWND", title.Args());
    host().RaiseErrorAtService(0);
    host().OnService(nullptr);
    host().Log().Note("outer call came back");
    EXPECT_TRUE(outer.values.empty());
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_GETWINDOWHWND",
        "call _TROVANE_GETWINDOWHWND", "service 83 182", "note nested call ended by 182",
        "service 113 \"Trovane host\" 0", "host error 84",
        "note outer call came back",
    });
    EXPECT_EQ(outerLocksAfterNested, 1u);
    EXPECT_EQ(title.Locks(), 0u);
    EXPECT_EMPTY_RETURN_POINT(host());
    EXPECT_TRUE(host().Call("_TROVANE_GETWINDOWHWND", title.Args()).HasValue());
}

TEST_F(UnwindTest, ANestedCallsErrorReleasesOnlyTheNestedCallsLocks)
{
    // The outer function holds its three texts locked while it hands back
    // its value; the host then runs a call that holds its title locked when
    // its window lookup is answered with a host error.
    HostTexts outerTexts(host(), {"Menu", "Colour", "no such file.ini"});
    HostTexts innerTitle(host(), {"Trovane host"});
    std::vector<unsigned> outerLocks;
    host().OnService([&](const ServiceCall& call) {
        if (call.service != kServiceReturnValue || !outerLocks.empty())
            return;
        outerLocks.push_back(outerTexts.Locks());
        host().Call("_TROVANE_GETWINDOWHWND", innerTitle.Args());
        outerLocks.push_back(outerTexts.Locks());
        outerLocks.push_back(innerTitle.Locks());
    });
    host().RaiseErrorAtService(kServiceFindHostWindow);
    const CallOutcome outer = host().Call("_TROVANE_GETPRIVSTR", outerTexts.Args());
    host().RaiseErrorAtService(0);
    host().OnService(nullptr);
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_GETPRIVSTR",
        "call _TROVANE_GETWINDOWHWND", "service 113 \"Trovane host\" 0", "host error 84",
        "service 11 text \"\"",
    });
    EXPECT_TRUE(outer.HasValue());
    EXPECT_EQ(outerLocks, (std::vector<unsigned>{3, 3, 0}));
    EXPECT_EQ(outerTexts.Locks(), 0u);
    EXPECT_EMPTY_RETURN_POINT(host());
}

TEST_F(UnwindTest, AHostErrorWithNoDispatchRunningComesBackToItsCaller)
{
    // Library code run outside any DispatchAPI has no call to abandon: the
    // error is raised with the host and the code simply stops.
    EXPECT_EMPTY_RETURN_POINT(host());
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
}
