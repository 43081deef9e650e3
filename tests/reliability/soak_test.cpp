// A million seeded random requests on small tables, each checked against a
// model of the two tables kept here: every answer, nextFree, used and the
// touched entry after every step, the whole tables and their rule every few
// thousand steps. The seed is in every failure message; set
// TROVANE_SOAK_SEED to replay one.
#include "tests/support/host_fixture.h"

#include <cstdlib>
#include <random>
#include <sstream>

#include "tests/reliability/table_rules.h"

namespace {

constexpr uint16_t kCapacity = 64;
constexpr int kSteps = 1000000;
constexpr int kFullCheckEvery = 4096;

// What the handle table must look like, by the library's own rules.
struct HandleModel {
    uint32_t nextFree = 1;
    std::vector<bool> occupied = std::vector<bool>(kCapacity, false);
    std::vector<uint16_t> tags = std::vector<uint16_t>(kCapacity, 0);

    bool Valid(uint32_t handle) const
    {
        return handle != 0 && handle < kCapacity && occupied[handle];
    }
    uint32_t Alloc(uint32_t size, uint16_t tag)
    {
        while (nextFree < kCapacity && occupied[nextFree])
            ++nextFree;
        // A size with no room for the tag fails after the search, as a
        // failed GlobalAlloc does.
        if (nextFree >= kCapacity || size > UINT32_MAX - kBlockTagSize)
            return 0;
        occupied[nextFree] = true;
        tags[nextFree] = tag;
        return nextFree;
    }
    void Free(uint32_t handle)
    {
        if (!Valid(handle))
            return;
        occupied[handle] = false;
        if (handle < nextFree)
            nextFree = handle;
    }
};

struct SlotModel {
    uint32_t nextFree = 1;
    uint32_t used = 0;
    std::vector<uint32_t> values = std::vector<uint32_t>(kCapacity, 0);

    uint32_t Add(uint32_t value)
    {
        // The library stores no 0: it would read as a free slot that `used`
        // still counts.
        if (value == 0)
            return 0;
        while (nextFree < kCapacity && values[nextFree] != 0)
            ++nextFree;
        if (nextFree >= kCapacity)
            return 0;
        ++used;
        values[nextFree] = value;
        return nextFree;
    }
    void Remove(uint32_t index)
    {
        if (index == 0 || index >= kCapacity || values[index] == 0)
            return;
        --used;
        values[index] = 0;
        if (index < nextFree)
            nextFree = index;
    }
    uint32_t Get(uint32_t index) const { return index != 0 && index < kCapacity ? values[index] : 0; }
};

class SoakTest : public HostFixture {
protected:
    HostOptions Options() const override
    {
        HostOptions options;
        options.handleCapacity = kCapacity;
        options.slotCapacity = kCapacity;
        return options;
    }

    uint32_t Random(uint32_t below) { return static_cast<uint32_t>(random_() % below); }

    // Mostly indexes in and just past the table, some held ones, some that
    // only a careless comparison would take for valid.
    uint32_t AnyIndex(const std::vector<bool>& held)
    {
        const uint32_t pick = Random(100);
        if (pick < 50)
            return Random(kCapacity + 2);
        if (pick < 90) {
            for (int tries = 0; tries < 8; ++tries) {
                const uint32_t index = 1 + Random(kCapacity - 1);
                if (held[index])
                    return index;
            }
            return Random(kCapacity);
        }
        static const uint32_t hostile[] = {0xFFFFFFFF, 0x80000000, 0x10000, 0x10001,
                                           0x10000 + kCapacity - 1, 0xFFFF};
        return hostile[Random(sizeof hostile / sizeof hostile[0])];
    }

    ::testing::AssertionResult HandleEntryMatches(uint32_t handle)
    {
        const HandleTable* table = host().Handles();
        if (table->nextFree != handles_.nextFree)
            return ::testing::AssertionFailure()
                   << "handle nextFree " << table->nextFree << ", model " << handles_.nextFree;
        if (handle != 0 && handle < kCapacity && (table->blocks[handle] != 0) != handles_.occupied[handle])
            return ::testing::AssertionFailure() << "handle " << handle << " occupied "
                                                 << (table->blocks[handle] != 0);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult SlotEntryMatches(uint32_t index)
    {
        const SlotTable* table = host().Slots();
        if (table->nextFree != slots_.nextFree || table->used != slots_.used)
            return ::testing::AssertionFailure()
                   << "slot nextFree " << table->nextFree << " used " << table->used
                   << ", model " << slots_.nextFree << " " << slots_.used;
        if (index != 0 && index < kCapacity && SlotAt(table, index) != slots_.values[index])
            return ::testing::AssertionFailure() << "slot " << index << " holds "
                                                 << SlotAt(table, index);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult TablesMatchModel()
    {
        for (uint32_t i = 0; i < kCapacity; ++i) {
            ::testing::AssertionResult handle = HandleEntryMatches(i);
            if (!handle)
                return handle;
            ::testing::AssertionResult slot = SlotEntryMatches(i);
            if (!slot)
                return slot;
        }
        ::testing::AssertionResult handleRule = HandleTableKeepsItsRule(host().Handles());
        return handleRule ? SlotTableKeepsItsRule(host().Slots()) : handleRule;
    }

    // A new block: the tag asked for, then zeros, and room for the size.
    ::testing::AssertionResult BlockIsFresh(uint32_t handle, uint32_t size, uint16_t tag)
    {
        HGLOBAL block = reinterpret_cast<HGLOBAL>(host().Handles()->blocks[handle]);
        if (GlobalSize(block) < size + kBlockTagSize)
            return ::testing::AssertionFailure() << "block of " << GlobalSize(block) << " bytes";
        const uint8_t* data = static_cast<const uint8_t*>(GlobalLock(block));
        uint16_t stored;
        std::memcpy(&stored, data, sizeof stored);
        bool zero = true;
        for (uint32_t i = 0; i < size; ++i)
            zero = zero && data[kBlockTagSize + i] == 0;
        GlobalUnlock(block);
        if (stored != tag || !zero)
            return ::testing::AssertionFailure() << "tag " << stored << " of " << tag
                                                 << (zero ? "" : ", data not zero");
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Step();
    ::testing::AssertionResult CallUtility();

    std::mt19937 random_;
    HandleModel handles_;
    SlotModel slots_;
};

::testing::AssertionResult SoakTest::Step()
{
    const uint32_t op = Random(100);
    if (op < 22) {
        const uint32_t size = Random(100) < 2 ? 0xFFFFFFFF - Random(2) : Random(48);
        const uint32_t tagArgument = static_cast<uint32_t>(random_());
        const uint32_t expected = handles_.Alloc(size, static_cast<uint16_t>(tagArgument));
        const uint32_t handle = host().Request(kOpHandleAlloc, size, tagArgument);
        if (handle != expected)
            return ::testing::AssertionFailure() << "op 2 gave " << handle << ", model " << expected;
        if (handle != 0) {
            ::testing::AssertionResult fresh = BlockIsFresh(handle, size, static_cast<uint16_t>(tagArgument));
            if (!fresh)
                return fresh;
        }
        return HandleEntryMatches(handle);
    }
    if (op < 44) {
        const uint32_t handle = AnyIndex(handles_.occupied);
        handles_.Free(handle);
        host().Request(kOpHandleFree, handle);
        return HandleEntryMatches(handle);
    }
    if (op < 56) {
        const uint32_t handle = AnyIndex(handles_.occupied);
        const char* data = reinterpret_cast<const char*>(host().Request(kOpHandlePointer, handle));
        if ((data != nullptr) != handles_.Valid(handle))
            return ::testing::AssertionFailure() << "op 6 of " << handle << " gave "
                                                 << static_cast<const void*>(data);
        if (data != nullptr) {
            uint16_t tag;
            std::memcpy(&tag, data - kBlockTagSize, sizeof tag);
            if (tag != handles_.tags[handle] || host().LockCount(handle) != 0)
                return ::testing::AssertionFailure() << "op 6 of " << handle << ": tag " << tag
                                                     << ", lock count " << host().LockCount(handle);
        }
        return HandleEntryMatches(handle);
    }
    std::vector<bool> slotsHeld(kCapacity);
    for (uint32_t i = 0; i < kCapacity; ++i)
        slotsHeld[i] = slots_.values[i] != 0;
    if (op < 72) {
        const uint32_t value = Random(100) < 3 ? 0 : static_cast<uint32_t>(random_()) | 1;
        const uint32_t expected = slots_.Add(value);
        const uint32_t index = host().Request(kOpSlotAdd, value);
        if (index != expected)
            return ::testing::AssertionFailure() << "op 16 gave " << index << ", model " << expected;
        return SlotEntryMatches(index);
    }
    if (op < 86) {
        const uint32_t index = AnyIndex(slotsHeld);
        slots_.Remove(index);
        host().Request(kOpSlotRemove, index);
        return SlotEntryMatches(index);
    }
    if (op < 99) {
        const uint32_t index = AnyIndex(slotsHeld);
        const uint32_t value = host().Request(kOpSlotGet, index);
        if (value != slots_.Get(index))
            return ::testing::AssertionFailure() << "op 18 of " << index << " gave " << value;
        return SlotEntryMatches(index);
    }
    return CallUtility();
}

// One of the cheap utility functions, some of them raising host errors;
// none may touch the tables or leave a lock behind.
::testing::AssertionResult SoakTest::CallUtility()
{
    const uint32_t which = Random(4);
    CallOutcome outcome;
    HostValue text = {};
    if (which == 0) {
        outcome = host().Call("_TROVANE_GETMAINHWND");
        if (!outcome.HasValue() || outcome.Value().intValue !=
                                       static_cast<int32_t>(reinterpret_cast<uintptr_t>(host().MainWindow())))
            return ::testing::AssertionFailure() << "_TROVANE_GETMAINHWND gave no main window";
    } else if (which == 1) {
        outcome = host().Call("_TROVANE_GETWINDOWTOP",
                              {Arg::Int(static_cast<int32_t>(reinterpret_cast<uintptr_t>(host().MainWindow())))});
        if (!outcome.HasValue())
            return ::testing::AssertionFailure() << "_TROVANE_GETWINDOWTOP gave no value";
    } else {
        // A title in a held handle (resized to hold its terminator), or in
        // handle 0, which cannot be resized: host error 182.
        text.length = Random(3);
        for (uint32_t i = 1; which == 2 && i < kCapacity; ++i) {
            if (handles_.occupied[i]) {
                text.handle = i;
                break;
            }
        }
        outcome = host().Call("_TROVANE_GETWINDOWHWND", {Arg::Raw(text)});
        const bool raised = text.handle == 0;
        if (raised != (outcome.errors == std::vector<uint32_t>{182}) ||
            outcome.values.size() != (raised ? 0u : 1u))
            return ::testing::AssertionFailure()
                   << "_TROVANE_GETWINDOWHWND with handle " << text.handle << " gave "
                   << outcome.values.size() << " values and " << outcome.errors.size() << " errors";
        if (host().LockCount(text.handle) != 0)
            return ::testing::AssertionFailure() << "handle " << text.handle << " left locked";
    }
    if (which < 2 && !outcome.errors.empty())
        return ::testing::AssertionFailure() << "unexpected host error";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(SoakTest, AMillionRandomRequestsAgreeWithTheModel)
{
    const char* given = std::getenv("TROVANE_SOAK_SEED");
    const uint32_t seed = given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 0))
                                           : GetTickCount() ^ (GetCurrentProcessId() << 16);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with TROVANE_SOAK_SEED=" +
                 std::to_string(seed) + ")");
    random_.seed(seed);
    for (int step = 1; step <= kSteps; ++step) {
        ::testing::AssertionResult result = Step();
        ASSERT_TRUE(result) << "at step " << step;
        if (step % kFullCheckEvery == 0) {
            ASSERT_TRUE(TablesMatchModel()) << "at step " << step;
            host().Log().Clear();
        }
    }
    ASSERT_TRUE(TablesMatchModel());
}
