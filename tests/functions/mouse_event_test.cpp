// Synthetic mouse input, observed on the real cursor. The cursor is shared
// by every program on the display, so these tests run alone.
#include <limits>

#include "tests/functions/host_texts.h"
#include "tests/support/host_fixture.h"

namespace {

class MouseEventTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(SetCursorPos(kStartX, kStartY));
        ASSERT_TRUE(CursorIs(kStartX, kStartY));
    }
    // Waits, boundedly, for the cursor to reach a position.
    bool CursorIs(int x, int y)
    {
        return host().PumpUntil([&] {
            POINT cursor = {};
            GetCursorPos(&cursor);
            return cursor.x == x && cursor.y == y;
        }, 300);
    }
    POINT Cursor()
    {
        host().PumpMessages(30);
        POINT cursor = {};
        GetCursorPos(&cursor);
        return cursor;
    }
    // A number as the host would never build it: intValue and realValue
    // disagree, so a test can see which one was read.
    static Arg Mixed(int32_t intValue, double realValue)
    {
        HostValue value = Arg::Number(realValue).value;
        value.intValue = intValue;
        return Arg::Raw(value);
    }

    static constexpr int kStartX = 400;
    static constexpr int kStartY = 300;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

// Relative moves here are not accelerated (Wine applies no pointer
// ballistics; on Windows this holds only with enhanced precision off and
// the default speed).
TEST_F(MouseEventTest, OffsetsAreTruncatedTowardZeroAndTheFlagsComeFromIntValue)
{
    struct Case {
        double dx, dy;
        int movedX, movedY;
    };
    const Case cases[] = {
        {3.9, -3.9, 3, -3},
        {-2.5, 2.99, -2, 2},
        {4294967298.0, -4294967298.0, 2, -2},  // the low 32 bits of 2^32 + 2
        {std::numeric_limits<double>::quiet_NaN(), kInfinity, 0, 0},
        {-kInfinity, 1e300, 0, 0},
        {-1e300, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        SetCursorPos(kStartX, kStartY);
        ASSERT_TRUE(CursorIs(kStartX, kStartY));
        host().Log().Clear();
        // realValue of the flags would mean an absolute move to the corner;
        // the intValue of the offsets would be a far jump.
        host().Call("_TROVANE_SETMOUSEEVENT",
                    {Mixed(MOUSEEVENTF_MOVE, MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE),
                     Mixed(200, c.dx), Mixed(-200, c.dy)});
        EXPECT_SEQUENCE(log(), {"call _TROVANE_SETMOUSEEVENT"});
        if (c.movedX != 0 || c.movedY != 0) {
            EXPECT_TRUE(CursorIs(kStartX + c.movedX, kStartY + c.movedY));
        }
        const POINT cursor = Cursor();
        EXPECT_EQ(cursor.x, kStartX + c.movedX);
        EXPECT_EQ(cursor.y, kStartY + c.movedY);
    }
}

TEST_F(MouseEventTest, FlagsArePassedToWindowsUnchanged)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HostTexts blocks(host(), {"a", "b", "c"});
    HostValue flags = blocks[1];
    flags.intValue = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    HostValue x = blocks[2];
    x.realValue = 16384.0;  // a quarter of the way across
    HostValue y = blocks[3];
    y.realValue = 49152.0;  // three quarters of the way down
    host().Call("_TROVANE_SETMOUSEEVENT", {Arg::Raw(flags), Arg::Raw(x), Arg::Raw(y)});
    EXPECT_TRUE(CursorIs(width / 4, height * 3 / 4));
    EXPECT_EQ(blocks.Locks(), 0u);
}
