// The host's handle table as the library keeps it: operations 2, 4 and 6.
#include <cstring>

#include "tests/support/host_fixture.h"

namespace {

class SmallHandleTable : public HostFixture {
protected:
    HostOptions Options() const override
    {
        HostOptions options;
        options.handleCapacity = 4;
        return options;
    }
    uint32_t Alloc(uint32_t size = 8, uint32_t tag = 1)
    {
        return host().Request(kOpHandleAlloc, size, tag);
    }
    HandleTable& table() { return *host().Handles(); }
};

}  // namespace

TEST_F(SmallHandleTable, FillsFromTheLowestFreeIndexUntilFull)
{
    EXPECT_EQ(Alloc(), 1u);
    EXPECT_EQ(Alloc(), 2u);
    EXPECT_EQ(Alloc(), 3u);
    EXPECT_EQ(Alloc(), 0u);
    EXPECT_EQ(table().nextFree, 4);

    host().Request(kOpHandleFree, 2);
    EXPECT_EQ(table().nextFree, 2);
    EXPECT_EQ(table().blocks[2], 0u);
    EXPECT_EQ(Alloc(), 2u);
    EXPECT_EQ(table().nextFree, 2);  // not moved past the entry just filled
}

TEST_F(SmallHandleTable, FreeingAboveNextFreeLeavesItAlone)
{
    EXPECT_EQ(Alloc(), 1u);
    EXPECT_EQ(Alloc(), 2u);
    EXPECT_EQ(Alloc(), 3u);
    host().Request(kOpHandleFree, 1);
    EXPECT_EQ(table().nextFree, 1);
    host().Request(kOpHandleFree, 3);
    EXPECT_EQ(table().nextFree, 1);
    EXPECT_EQ(Alloc(), 1u);
    EXPECT_EQ(Alloc(), 3u);
}

TEST_F(SmallHandleTable, AllocationGivesAZeroFilledTaggedBlock)
{
    const uint32_t handle = host().Request(kOpHandleAlloc, 10, 0xFFFF0007);
    ASSERT_EQ(handle, 1u);
    HGLOBAL block = reinterpret_cast<HGLOBAL>(table().blocks[handle]);
    EXPECT_EQ(GlobalSize(block), 12u);
    EXPECT_EQ(host().LockCount(handle), 0u);
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    uint16_t tag;
    std::memcpy(&tag, bytes, sizeof tag);
    EXPECT_EQ(tag, 7);  // only the low 16 bits of arg1
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bytes[2 + i], 0) << i;
    EXPECT_EQ(host().Request(kOpHandlePointer, handle), reinterpret_cast<uint32_t>(bytes) + 2);
    GlobalUnlock(block);
    EXPECT_EQ(host().LockCount(handle), 0u);  // the pointer leaves no lock
}

TEST_F(SmallHandleTable, InvalidHandlesAreRefusedEverywhere)
{
    ASSERT_EQ(Alloc(), 1u);
    ASSERT_EQ(Alloc(), 2u);
    host().Request(kOpHandleFree, 2);
    const uint32_t before = table().blocks[1];
    for (uint32_t handle : {0u, 2u, 4u, 5u, 0xFFFFu, 0x10001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(host().Request(kOpHandlePointer, handle), 0u);
        host().Request(kOpHandleFree, handle);
        EXPECT_EQ(table().blocks[1], before);
        EXPECT_EQ(table().nextFree, 2);
    }
}

TEST_F(SmallHandleTable, SizesThatCannotBeHadAnswer0)
{
    // Near 4 GiB the block size would wrap around once the tag is added.
    EXPECT_EQ(Alloc(0xFFFFFFFF), 0u);
    EXPECT_EQ(Alloc(0xFFFFFFFE), 0u);
    EXPECT_EQ(Alloc(0x7FFFFFF0), 0u);
    EXPECT_EQ(table().blocks[1], 0u);
    EXPECT_EQ(Alloc(0), 1u);
}

TEST_F(SmallHandleTable, EntryZeroIsNeverFilledWhenTheSearchStartsThere)
{
    // 0 is the answer for "no handle": a block stored in entry 0 would be
    // handed over as a failure and leak.
    table().nextFree = 0;
    EXPECT_EQ(Alloc(), 1u);
    EXPECT_EQ(table().blocks[0], 0u);
    EXPECT_NE(table().blocks[1], 0u);
    EXPECT_EQ(table().nextFree, 1);
    host().Request(kOpHandleFree, 1);
}
