// The host's slot table as the library keeps it: operations 16, 17 and 18.
#include <cstring>

#include "tests/support/host_fixture.h"

namespace {

class SmallSlotTable : public HostFixture {
protected:
    HostOptions Options() const override
    {
        HostOptions options;
        options.slotCapacity = 4;
        return options;
    }
    SlotTable& table() { return *host().Slots(); }
    // The slots lie at offset 6 of the table, unaligned.
    uint32_t RawSlot(uint32_t index)
    {
        uint32_t value;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&table()) + 6 + 4 * index,
                    sizeof value);
        return value;
    }
};

}  // namespace

TEST_F(SmallSlotTable, AddRemoveAndGetKeepUsedAndNextFree)
{
    EXPECT_EQ(host().Request(kOpSlotAdd, 0xAAAA0001), 1u);
    EXPECT_EQ(host().Request(kOpSlotAdd, 0xAAAA0002), 2u);
    EXPECT_EQ(host().Request(kOpSlotAdd, 0xAAAA0003), 3u);
    EXPECT_EQ(host().Request(kOpSlotAdd, 0xAAAA0004), 0u);  // full
    EXPECT_EQ(table().used, 3);
    EXPECT_EQ(table().nextFree, 4);
    EXPECT_EQ(RawSlot(2), 0xAAAA0002u);
    EXPECT_EQ(host().Request(kOpSlotGet, 2), 0xAAAA0002u);

    host().Request(kOpSlotRemove, 2);
    EXPECT_EQ(table().used, 2);
    EXPECT_EQ(table().nextFree, 2);
    EXPECT_EQ(host().Request(kOpSlotGet, 2), 0u);
    host().Request(kOpSlotRemove, 2);  // already free: nothing changes
    EXPECT_EQ(table().used, 2);

    EXPECT_EQ(host().Request(kOpSlotAdd, 0xBBBB0000), 2u);
    EXPECT_EQ(table().used, 3);
}

TEST_F(SmallSlotTable, InvalidIndexesChangeNothing)
{
    ASSERT_EQ(host().Request(kOpSlotAdd, 5), 1u);
    for (uint32_t index : {0u, 4u, 0x10001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(host().Request(kOpSlotGet, index), 0u);
        host().Request(kOpSlotRemove, index);
        EXPECT_EQ(table().used, 1);
        EXPECT_EQ(table().nextFree, 1);
    }
}

TEST_F(SmallSlotTable, TheValueZeroIsNotStored)
{
    // A slot holding 0 reads as free: storing it would count a slot that no
    // removal can count down again.
    EXPECT_EQ(host().Request(kOpSlotAdd, 0), 0u);
    EXPECT_EQ(table().used, 0);
    EXPECT_EQ(host().Request(kOpSlotAdd, 9), 1u);
    EXPECT_EQ(table().used, 1);
}

TEST_F(SmallSlotTable, SlotZeroIsNeverFilledWhenTheSearchStartsThere)
{
    // 0 is the answer for "no slot": a value stored in slot 0 could never be
    // read or removed.
    table().nextFree = 0;
    EXPECT_EQ(host().Request(kOpSlotAdd, 0x1234), 1u);
    EXPECT_EQ(RawSlot(0), 0u);
    EXPECT_EQ(RawSlot(1), 0x1234u);
    EXPECT_EQ(table().used, 1);
    EXPECT_EQ(table().nextFree, 1);
}
