// Colours blended from the real system palette and the real menu show delay.
// Both are shared by every program on the display, so these tests run alone
// and put back what they change.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/functions/host_texts.h"
#include "tests/functions/import_patch.h"
#include "tests/support/host_fixture.h"

namespace {

// The three system colours the library reads, set for the test and put back
// at its end.
class SystemColours {
public:
    SystemColours(COLORREF highlight, COLORREF window, COLORREF menu)
    {
        for (int i = 0; i < kCount; ++i)
            saved_[i] = GetSysColor(kIndexes[i]);
        Set(highlight, window, menu);
    }
    ~SystemColours() { SetSysColors(kCount, kIndexes, saved_); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

    void Set(COLORREF highlight, COLORREF window, COLORREF menu)
    {
        const COLORREF colours[kCount] = {highlight, window, menu};
        SetSysColors(kCount, kIndexes, colours);
    }

private:
    static constexpr int kCount = 3;
    static constexpr INT kIndexes[kCount] = {COLOR_HIGHLIGHT, COLOR_WINDOW, COLOR_MENU};
    COLORREF saved_[kCount];
};

// The menu show delay, set for the test (for this session only, with no
// broadcast) and put back at its end.
class MenuShowDelay {
public:
    explicit MenuShowDelay(UINT milliseconds)
    {
        SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &saved_, 0);
        Set(milliseconds);
    }
    ~MenuShowDelay() { Set(saved_); }
    MenuShowDelay(const MenuShowDelay&) = delete;
    MenuShowDelay& operator=(const MenuShowDelay&) = delete;

    static void Set(UINT milliseconds)
    {
        SystemParametersInfoA(SPI_SETMENUSHOWDELAY, milliseconds, nullptr, 0);
    }

private:
    UINT saved_ = 0;
};

constexpr COLORREF kHighlight = 0x6A240A;  // red 10, green 36, blue 106
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kMenu = 0xC8D0D4;       // red 212, green 208, blue 200

class ColourFunctionsTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_EQ(GetSysColor(COLOR_HIGHLIGHT), kHighlight);
        ASSERT_EQ(GetSysColor(COLOR_MENU), kMenu);
    }
    // The colour a function gives for a factor, checked for its one service.
    int32_t Colour(const char* function, double factor)
    {
        host().Log().Clear();
        const CallOutcome outcome = host().Call(function, {Arg::Number(factor)});
        EXPECT_TRUE(outcome.HasValue());
        if (!outcome.HasValue())
            return -1;
        EXPECT_SEQUENCE(log(), {"call " + std::string(function),
                                "service 11 int 10 " + std::to_string(outcome.Value().intValue)});
        return outcome.Value().intValue;
    }

    SystemColours colours_{kHighlight, kWhite, kMenu};
};

struct FactorCase {
    double factor;
    int32_t expected;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Describe(double factor)
{
    char text[40];
    std::snprintf(text, sizeof text, "factor %.17g", factor);
    return text;
}

}  // namespace

TEST_F(ColourFunctionsTest, GradientBlendsTheHighlightTowardsTheWindowColour)
{
    const FactorCase cases[] = {
        {0, 0x6A240A},    // the highlight colour
        {0.5, 0xB49184},  // 132.5, 145.5, 180.5 truncated
        {1, 0xFFFFFF},    // the window colour
        {-1, 0x2BB7EB},   // -235, -183, -43 made positive
        {2, 0x94DAF4},    // 500, 474, 404 wrapped
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(Describe(c.factor));
        EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOR", c.factor), c.expected);
    }
}

TEST_F(ColourFunctionsTest, EachChannelIsBlendedTowardsTheSameChannelOfTheWindowColour)
{
    // Every channel differs from every other in both colours, so a channel
    // blended towards another channel of the window colour shows.
    colours_.Set(RGB(10, 36, 106), RGB(200, 100, 50), kMenu);
    const FactorCase cases[] = {
        {0, RGB(10, 36, 106)},
        {0.25, RGB(57, 52, 92)},   // 57.5, 52, 92
        {0.5, RGB(105, 68, 78)},
        {1, RGB(200, 100, 50)},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(Describe(c.factor));
        EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOR", c.factor), c.expected);
    }
}

TEST_F(ColourFunctionsTest, ExpandScalesTheMenuColourTowardsBlack)
{
    const FactorCase cases[] = {
        {0, 0xC8D0D4},    // the menu colour
        {0.5, 0x64686A},  // 106, 104, 100
        {1, 0},
        {1.5, 0x64686A},  // -106, -104, -100 made positive
        {2, 0xC8D0D4},    // -212, -208, -200 made positive
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(Describe(c.factor));
        EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOREXPAND", c.factor), c.expected);
    }
}

TEST_F(ColourFunctionsTest, TheBlendIsRoundedToDoubleAfterTheProductAndAfterTheSum)
{
    // -200 * 0.1 rounds to -20 exactly, so 180; with a 64-bit mantissa the
    // blend would lie just below 180 and truncate to 179.
    colours_.Set(kHighlight, kWhite, RGB(200, 0, 0));
    EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOREXPAND", 0.1), 180);
}

TEST_F(ColourFunctionsTest, FactorsBeyondTheIntegerRangesGiveWellDefinedColours)
{
    // Blends beyond 32 bits keep the low 32 bits of their 64-bit truncation;
    // beyond 64 bits, infinite or not a number, a channel is 0.
    const FactorCase gradient[] = {
        {kNaN, 0},
        {kInfinity, 0},
        {-kInfinity, 0},
        {1e300, 0},
        {-1e300, 0},
        // 245, 219 and 149 are odd, so each channel lands on 2^31 + start,
        // a negative 32-bit value: 2^31 - 10, 2^31 - 36, 2^31 - 106.
        {2147483648.0, 0x96DCF6},
        {1e7, 0xEA5C76},
        {-1e7, 0x16A48A},
        {1099511627776.0, 0x6A240A},  // 2^40: whole multiples of 2^32 vanish
    };
    for (const FactorCase& c : gradient) {
        SCOPED_TRACE(Describe(c.factor));
        EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOR", c.factor), c.expected);
    }
    const FactorCase expand[] = {
        {kNaN, 0},
        {kInfinity, 0},
        {-kInfinity, 0},
        {1e300, 0},
        {-1e300, 0},
        {2147483648.0, 0xC8D0D4},  // even channels times 2^31 vanish
        {1e7, 0x38302C},
    };
    for (const FactorCase& c : expand) {
        SCOPED_TRACE(Describe(c.factor));
        EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOREXPAND", c.factor), c.expected);
    }
}

TEST_F(ColourFunctionsTest, TheFactorComesFromRealValueAndItsBlockIsUnlocked)
{
    HostTexts block(host(), {"x"});
    HostValue factor = block[1];
    factor.realValue = 0.5;
    factor.intValue = 1;  // never read
    EXPECT_EQ(host().Call("_TROVANE_GETGRADCOLOR", {Arg::Raw(factor)}).Value().intValue, 0xB49184);
    EXPECT_EQ(host().Call("_TROVANE_GETGRADCOLOREXPAND", {Arg::Raw(factor)}).Value().intValue, 0x64686A);
    EXPECT_EQ(block.Locks(), 0u);
}

TEST_F(ColourFunctionsTest, SystemColoursAreReadAfreshAtEveryCall)
{
    EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOR", 0), 0x6A240A);
    colours_.Set(0x123456, kWhite, 0x654321);
    EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOR", 0), 0x123456);
    EXPECT_EQ(Colour("_TROVANE_GETGRADCOLOREXPAND", 0), 0x654321);
}

TEST_F(ColourFunctionsTest, TheMenuShowDelayIsGivenInSecondsOfTheSinglePrecisionMillisecond)
{
    MenuShowDelay delay(400);
    const double expected = 400 * static_cast<double>(0.001f);
    ASSERT_EQ(expected, 0.40000001899898052);
    CallOutcome outcome = host().Call("_TROVANE_GETSYSTEMINFO");
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_GETSYSTEMINFO",
        "service 11 number 10.5 0.40000001899898052",
    });
    ASSERT_TRUE(outcome.HasValue());
    EXPECT_EQ(outcome.Value().type, 'N');
    EXPECT_EQ(outcome.Value().width, 10);
    EXPECT_EQ(outcome.Value().length, 5u);
    EXPECT_EQ(outcome.Value().realValue, expected);

    // The count is unsigned: the largest one is not a negative delay.
    MenuShowDelay::Set(0xFFFFFFFF);
    outcome = host().Call("_TROVANE_GETSYSTEMINFO");
    UINT read = 0;
    SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &read, 0);
    EXPECT_EQ(outcome.Value().realValue, static_cast<double>(read) * static_cast<double>(0.001f));
    EXPECT_GT(outcome.Value().realValue, 0.0);

    MenuShowDelay::Set(0);
    EXPECT_EQ(host().Call("_TROVANE_GETSYSTEMINFO").Value().realValue, 0.0);
}

namespace {

BOOL WINAPI FailingSystemParametersInfoA(UINT, UINT, PVOID, UINT)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Fills the stack below the caller with a pattern, so that a variable the
// library reads without writing would show it.
__attribute__((noinline)) void PoisonStackBelow()
{
    volatile unsigned char area[16384];
    for (size_t i = 0; i < sizeof area; ++i)
        area[i] = 0x5A;
}

}  // namespace

TEST_F(ColourFunctionsTest, AMenuShowDelayThatCannotBeReadIsZero)
{
    MenuShowDelay delay(400);
    ImportPatch failing(GetModuleHandleA("Trovane.fll"), "USER32.dll", "SystemParametersInfoA",
                        reinterpret_cast<const void*>(&FailingSystemParametersInfoA));
    ASSERT_TRUE(failing.Applied());
    PoisonStackBelow();
    host().Call("_TROVANE_GETSYSTEMINFO");
    EXPECT_SEQUENCE(log(), {"call _TROVANE_GETSYSTEMINFO", "service 11 number 10.5 0"});
}

namespace {

DWORD WINAPI RecordingGetSysColor(int index)
{
    FllHost::Current()->Log().Append("GetSysColor " + std::to_string(index));
    return GetSysColor(index);
}

}  // namespace

TEST_F(ColourFunctionsTest, EachChannelIsReadWithACallOfItsOwn)
{
    ImportPatch recording(GetModuleHandleA("Trovane.fll"), "USER32.dll", "GetSysColor",
                          reinterpret_cast<const void*>(&RecordingGetSysColor));
    ASSERT_TRUE(recording.Applied());
    host().Call("_TROVANE_GETGRADCOLOR", {Arg::Number(0.5)});
    host().Call("_TROVANE_GETGRADCOLOREXPAND", {Arg::Number(0.5)});
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_GETGRADCOLOR",
        "GetSysColor 13",
        "GetSysColor 13",
        "GetSysColor 13",
        "GetSysColor 5",
        "GetSysColor 5",
        "GetSysColor 5",
        "service 11 int 10 " + std::to_string(0xB49184),
        "call _TROVANE_GETGRADCOLOREXPAND",
        "GetSysColor 4",
        "GetSysColor 4",
        "GetSysColor 4",
        "service 11 int 10 " + std::to_string(0x64686A),
    });
}

TEST_F(ColourFunctionsTest, AStackAlignedToFourBytesGivesTheSameValues)
{
    MenuShowDelay delay(400);
    for (uint32_t misalignment : {4u, 8u, 12u}) {
        SCOPED_TRACE("stack misaligned by " + std::to_string(misalignment));
        host().SetStackMisalignment(misalignment);
        host().Log().Clear();
        host().Call("_TROVANE_GETSYSTEMINFO");
        host().Call("_TROVANE_GETGRADCOLOR", {Arg::Number(0.5)});
        host().Call("_TROVANE_GETGRADCOLOREXPAND", {Arg::Number(0.1)});
        EXPECT_SEQUENCE(log(), {
            "call _TROVANE_GETSYSTEMINFO",
            "service 11 number 10.5 0.40000001899898052",
            "call _TROVANE_GETGRADCOLOR",
            "service 11 int 10 " + std::to_string(0xB49184),
            "call _TROVANE_GETGRADCOLOREXPAND",
            "service 11 int 10 " + std::to_string(0xB4BBBE),
        });
    }
    host().SetStackMisalignment(0);
}
