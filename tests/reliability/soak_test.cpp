// A million seeded random requests on small tables, each checked against a
// model of the two tables kept here: every answer, nextFree, used and the
// touched entry after every step, the whole tables and their rule every few
// thousand steps. Among them, utility calls that the host answers with a
// host error (83 or 84) at a random service, and host commands that call
// back into the library, nested at random through the host event handler's
// commands and through host-callable functions of the stand-in, with such
// errors at random depths: afterwards every lock count is back, the tables
// agree with the model and the return point is empty. Every heap of the
// process is checked after every request. The seed is printed and in every
// failure message; set TROVANE_SOAK_SEED to replay one.
#include "tests/support/host_fixture.h"

#include <cstdlib>
#include <random>
#include <sstream>

#include "tests/reliability/table_rules.h"
#include "tests/support/heap_watch.h"
#include "tests/support/return_point.h"

namespace {

constexpr uint16_t kCapacity = 64;
constexpr int kSteps = 1000000;
constexpr int kFullCheckEvery = 4096;
// How deep host commands and host-callable functions of the stand-in nest.
constexpr int kMaxNesting = 8;

// The utility functions the soak calls, with the services each asks for, in
// order, when nothing fails.
enum class UtilityParam { None, Window, HeldTitle };
struct Utility {
    const char* name;
    UtilityParam param;
    std::vector<uint32_t> services;
};
const Utility kUtilities[] = {
    {"_TROVANE_GETMAINHWND", UtilityParam::None, {113, 112, 11}},
    {"_TROVANE_GETWINDOWTOP", UtilityParam::Window, {11}},
    {"_TROVANE_GETWINDOWHWND", UtilityParam::HeldTitle, {113, 112, 11}},
    {"_TROVANE_MOUSEPOSHOR", UtilityParam::None, {63, 11}},
    {"_TROVANE_MOUSEINWINDOW", UtilityParam::HeldTitle, {113, 63, 39, 11}},
};

class SoakTest;
SoakTest* soak;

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
public:
    void Level(int depth);

protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        soak = this;
        heaps_.WatchRequestsOf(host());
        // The hit test and the mouse answer the same whatever the screen.
        host().SetMousePosition(300, 200);
        host().SetWindowUnderMouse(host().MainHostWindow());
        host().OnOtherCommand([this](const std::string&) {
            ++commandsRun_;
            Level(commandDepth_);
        });
    }
    void TearDown() override
    {
        HostFixture::TearDown();
        soak = nullptr;
        heaps_.Check();
        EXPECT_TRUE(heaps_.AllValid()) << "after the release";
    }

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

    ::testing::AssertionResult NoLockHeld()
    {
        for (uint32_t i = 1; i < kCapacity; ++i) {
            if (host().LockCount(i) != 0)
                return ::testing::AssertionFailure() << "handle " << i << " left locked "
                                                     << host().LockCount(i) << " times";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Step();
    ::testing::AssertionResult CallUtility();
    ::testing::AssertionResult Nest();
    void NoteFailure(const ::testing::AssertionResult& result)
    {
        if (!result && nestFailure_.empty())
            nestFailure_ = result.message();
    }

    std::mt19937 random_;
    HandleModel handles_;
    SlotModel slots_;
    HeapWatch heaps_;
    int commandDepth_ = 0;      // the level the next host command runs
    std::string nestFailure_;   // the first failure inside a nested run
    int nestedRuns_ = 0;
    int deepest_ = 0;
    int injectedErrors_ = 0;
    int commandsSent_ = 0;      // host commands the host was to run
    int commandsRun_ = 0;
};

// A level of a host-callable function of the stand-in, called through
// DispatchAPI with the level in parameter 1's intValue.
void __fastcall NestedLevel(ParamBlock* params)
{
    soak->Level(params->params[0].intValue);
}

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
    return Random(2) == 0 ? CallUtility() : Nest();
}

// One of the cheap utility functions, half of the time answered at a random
// service with a host error; none may touch the tables or leave a lock
// behind, and a call abandoned by a host error asks for nothing after it.
::testing::AssertionResult SoakTest::CallUtility()
{
    const Utility& utility = kUtilities[Random(sizeof kUtilities / sizeof kUtilities[0])];
    std::vector<Arg> args;
    const int32_t main = static_cast<int32_t>(reinterpret_cast<uintptr_t>(host().MainWindow()));
    std::vector<uint32_t> services = utility.services;
    bool raises182 = false;
    if (utility.param == UtilityParam::Window)
        args.push_back(Arg::Int(main));
    if (utility.param == UtilityParam::HeldTitle) {
        // A title in a held handle (resized to hold its terminator), or in
        // handle 0, which cannot be resized: host error 182.
        HostValue text = {};
        text.length = Random(3);
        if (Random(2) == 0) {
            for (uint32_t i = 1; i < kCapacity; ++i) {
                if (handles_.occupied[i]) {
                    text.handle = i;
                    break;
                }
            }
        }
        raises182 = text.handle == 0;
        if (raises182)
            services = {kServiceRaiseError};
        args.push_back(Arg::Raw(text));
    }
    size_t failing = services.size();
    if (Random(2) == 0) {
        failing = Random(static_cast<uint32_t>(services.size()));
        host().RaiseErrorAtService(services[failing], Random(2) == 0 ? kServiceRaiseError
                                                                     : kServiceRaiseErrorAlt);
        ++injectedErrors_;
    }
    host().Log().Clear();
    const CallOutcome outcome = host().Call(utility.name, args);
    host().RaiseErrorAtService(0);
    const std::vector<uint32_t> asked = ServicesIn(host().Log().Lines());
    const std::vector<uint32_t> expected(services.begin(),
                                         services.begin() + std::min(failing + 1, services.size()));
    // The value was handed over before its service was answered with the
    // error, and only 182 is ever raised.
    const size_t values = raises182 || (failing < services.size() && services[failing] != 11) ? 0 : 1;
    if (asked != expected || outcome.values.size() != values ||
        outcome.errors.size() != (raises182 ? 1u : 0u))
        return ::testing::AssertionFailure()
               << utility.name << " with handle " << (args.empty() ? 0 : args[0].value.handle)
               << ", host error at " << (failing < services.size() ? services[failing] : 0) << ": "
               << asked.size() << " services, " << outcome.values.size() << " values and "
               << outcome.errors.size() << " errors";
    if (utility.name == std::string("_TROVANE_GETMAINHWND") && values == 1 &&
        outcome.Value().intValue != main)
        return ::testing::AssertionFailure() << "_TROVANE_GETMAINHWND gave no main window";
    return NoLockHeld();
}

void SoakTest::Level(int depth)
{
    deepest_ = std::max(deepest_, depth);
    NoteFailure(CallUtility());
    if (depth < kMaxNesting && Random(4) != 0) {
        if (Random(2) == 0) {
            // A host event whose command runs the next level; at times the
            // host answers the command itself with a host error, and it
            // does not run.
            const bool commandFails = Random(4) == 0;
            commandDepth_ = depth + 1;
            commandsSent_ += commandFails ? 0 : 1;
            host().FailCommandsWithError(commandFails);
            host().FireEvent(Random(2) == 0 ? 9 : 13);
            host().FailCommandsWithError(false);
        } else {
            HostValue level = {};
            level.intValue = depth + 1;
            host().CallAddress(reinterpret_cast<const void*>(&NestedLevel), {level});
        }
    }
    // The nested levels have all left: an error here comes back here.
    NoteFailure(CallUtility());
}

::testing::AssertionResult SoakTest::Nest()
{
    ++nestedRuns_;
    nestFailure_.clear();
    Level(1);
    if (!nestFailure_.empty())
        return ::testing::AssertionFailure() << "nested: " << nestFailure_;
    if (commandsRun_ != commandsSent_)
        return ::testing::AssertionFailure() << commandsRun_ << " host commands run of "
                                             << commandsSent_;
    ::testing::AssertionResult locks = NoLockHeld();
    return locks ? TablesMatchModel() : locks;
}

}  // namespace

TEST_F(SoakTest, AMillionRandomRequestsAgreeWithTheModel)
{
    const char* given = std::getenv("TROVANE_SOAK_SEED");
    const uint32_t seed = given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 0))
                                           : GetTickCount() ^ (GetCurrentProcessId() << 16);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with TROVANE_SOAK_SEED=" +
                 std::to_string(seed) + ")");
    std::printf("requests from seed %u (TROVANE_SOAK_SEED=%u repeats them)\n", seed, seed);
    random_.seed(seed);
    // The host event handler sends the commands that nest.
    host().Call("_TROVANE_MOUSEACTIVATE",
                {Arg::Int(static_cast<int32_t>(reinterpret_cast<uintptr_t>(host().MainWindow())))});
    ASSERT_EQ(host().EventHandlerCount(), 1u);
    for (int step = 1; step <= kSteps; ++step) {
        const int nestedBefore = nestedRuns_;
        ::testing::AssertionResult result = Step();
        ASSERT_TRUE(result) << "at step " << step;
        ASSERT_FALSE(heaps_.FoundBroken()) << heaps_.AllValid().message() << " at step " << step;
        if (nestedRuns_ != nestedBefore) {
            SCOPED_TRACE("after step " + std::to_string(step));
            EXPECT_EMPTY_RETURN_POINT(host());
            ASSERT_FALSE(HasFailure());
        }
        if (step % kFullCheckEvery == 0) {
            ASSERT_TRUE(TablesMatchModel()) << "at step " << step;
            host().Log().Clear();
        }
    }
    ASSERT_TRUE(TablesMatchModel());
    std::printf("%d nested runs (deepest %d, %d host commands), %d host errors at random "
                "services; every heap checked %zu times\n",
                nestedRuns_, deepest_, commandsRun_, injectedErrors_, heaps_.Checks());
}
