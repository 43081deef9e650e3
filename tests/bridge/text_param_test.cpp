// Text parameters: resized to hold a terminator, locked while in use, and
// error 182 with nothing locked when a block cannot be resized.
#include <cstring>

#include "tests/support/host_fixture.h"

namespace {

// Each test passes a hand-built HostValue through Arg::Raw, so handle and length can disagree with
// the block, and then checks the log, the errors and the lock count.
class TextParamTest : public HostFixture {
protected:
    // A text value over a block that holds more bytes than its length.
    HostValue TextOver(const std::string& block, uint32_t length)
    {
        HostValue value = {};
        value.type = 'C';
        // The length is set apart from the block's size: "Abcdefgh" with length 5 leaves 'f' where
        // the terminator has to go. The caller frees the handle.
        value.length = length;
        value.handle = host().AllocText(block);
        return value;
    }
};

}  // namespace

TEST_F(TextParamTest, TheTerminatorGoesAtTheLengthWhateverStoodThere)
{
    const HostValue title = TextOver("Abcdefgh", 5);
    // The title matches only the cut text, so a lookup that ran on into "fgh" would not ask for
    // this name.
    const uint32_t window = host().AddHostWindow(host().MainWindow(), "Abcde");
    const CallOutcome outcome = host().Call("_TROVANE_GETWINDOWHWND", {Arg::Raw(title)});
    EXPECT_SEQUENCE(log(), {
        "call _TROVANE_GETWINDOWHWND",
        "service 113 \"Abcde\" 0",
        "service 112 " + Hex(window),
        "service 11 int 15 " + std::to_string(reinterpret_cast<int32_t>(host().MainWindow())),
    });
    HGLOBAL block = reinterpret_cast<HGLOBAL>(host().Handles()->blocks[title.handle]);
    EXPECT_EQ(GlobalSize(block), 8u);  // tag, 5 characters, terminator
    EXPECT_EQ(host().LockCount(title.handle), 0u);
    // Six bytes are read to include the terminator. The expected string needs its explicit count,
    // or it would end before the zero.
    EXPECT_EQ(host().ReadText(title.handle, 6), std::string("Abcde\0", 6));
    host().FreeHandle(title.handle);
}

TEST_F(TextParamTest, UnresizableTextsRaise182WithNothingLocked)
{
    const uint32_t kept = host().AllocText("kept");
    const uint32_t freed = host().AllocText("gone");
    // Freed only after "kept" was allocated, so that "kept" cannot have been given this handle.
    host().FreeHandle(freed);
    struct Case {
        const char* what;
        uint32_t handle;
        uint32_t length;
    };
    // The first four rows fail on the handle, the last two on the length over a valid block.
    // Adding 1 for the terminator wraps 0xFFFFFFFF to 0 in 32 bits, while 0x7FFFFFF0 does not wrap
    // and has to fail in the allocation.
    const Case cases[] = {
        {"handle 0", 0, 4},
        {"handle equal to the capacity", host().Handles()->capacity, 4},
        {"a freed handle", freed, 4},
        {"a negative handle", 0xFFFFFFFF, 4},
        {"a length that cannot be allocated", kept, 0x7FFFFFF0},
        {"a length with no room for a terminator", kept, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host().Log().Clear();
        HostValue value = {};
        value.type = 'C';
        value.handle = c.handle;
        value.length = c.length;
        const CallOutcome outcome = host().Call("_TROVANE_GETWINDOWHWND", {Arg::Raw(value)});
        EXPECT_EQ(outcome.errors, std::vector<uint32_t>{182});
        EXPECT_TRUE(outcome.values.empty());
        // No service 113 or 11 appears: the error ends the function before its window lookup and
        // its return value.
        EXPECT_SEQUENCE(log(), {"call _TROVANE_GETWINDOWHWND", "service 83 182"});
        EXPECT_EQ(host().LockCount(kept), 0u);
    }
    // The next call works.
    EXPECT_TRUE(host().Call("_TROVANE_GETWINDOWHWND", {Arg::Text("Trovane host")}).HasValue());
    host().FreeHandle(kept);
}

TEST_F(TextParamTest, NumberParametersWithABlockAreLockedAndUnlocked)
{
    RECT rect;
    GetWindowRect(host().MainWindow(), &rect);
    HostValue window = Arg::Int(reinterpret_cast<int32_t>(host().MainWindow())).value;
    // A number carries its value in intValue. The block is attached only to show that its lock
    // count is back at 0 after the call.
    window.handle = host().AllocText("x");
    const CallOutcome outcome = host().Call("_TROVANE_GETWINDOWTOP", {Arg::Raw(window)});
    EXPECT_EQ(outcome.Value().intValue, rect.top);
    EXPECT_EQ(host().LockCount(window.handle), 0u);
    host().FreeHandle(window.handle);
}
