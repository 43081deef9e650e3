// Every row of the function table called with each of its parameters taken
// from a table of hostile values, the others harmless: no fault, either
// exactly one value or host error 182 and none, every parameter's lock count
// back where it was, both tables still keeping their rule, and the stand-in
// still usable afterwards. Switches are switched off again after each call;
// the unload row runs last. Every heap of the process is checked after
// every request.
#include "tests/support/host_fixture.h"

#include <cmath>
#include <limits>
#include <set>

#include "tests/reliability/table_rules.h"
#include "tests/support/heap_watch.h"
#include "tests/support/keyboard.h"

namespace {

// Rows that hand host code a value (service 11) when they are built.
const std::set<std::string> kValueRows = {
    "_TROVANE_GETMAINHWND",       "_TROVANE_GETWINDOWHWND",     "_TROVANE_GETWINDOWTOP",
    "_TROVANE_GETWINDOWLEFT",     "_TROVANE_GETWINDOWWIDTH",    "_TROVANE_GETWINDOWHEIGHT",
    "_TROVANE_GETGRADCOLOR",      "_TROVANE_GETGRADCOLOREXPAND", "_TROVANE_GETSYSTEMINFO",
    "_TROVANE_MOUSEPOSHOR",       "_TROVANE_MOUSEPOSVER",       "_TROVANE_MOUSEPOSLOCHOR",
    "_TROVANE_MOUSEPOSLOCVER",    "_TROVANE_MOUSEINWINDOW",     "_TROVANE_SETACTIVEWINDOW",
    "_TROVANE_WRITEPRIVSTR",      "_TROVANE_GETPRIVSTR",
};

// Each switch with the row that switches it off again.
const std::map<std::string, std::string> kSwitchOff = {
    {"_TROVANE_ALTACTIVATE", "_TROVANE_ALTDEACTIVATE"},
    {"_TROVANE_MOUSEACTIVATE", "_TROVANE_MOUSEDEACTIVATE"},
    {"_TROVANE_ACTIVATEHOOK", "_TROVANE_DEACTIVATEHOOK"},
    {"_TROVANE_ACTIVATEWINPROC", "_TROVANE_DEACTIVATEWINPROC"},
    {"_TROVANE_ACTIVATECHILDWINPROC", "_TROVANE_DEACTIVATECHILDWINPROC"},
};
// Switches that count their activations (the others: one removal is off).
const std::set<std::string> kCountedSwitches = {"_TROVANE_ALTACTIVATE", "_TROVANE_ACTIVATEHOOK"};

bool IsSwitchOff(const std::string& name)
{
    for (const auto& pair : kSwitchOff) {
        if (pair.second == name)
            return true;
    }
    return false;
}

// How a hostile value's block is made for each call.
enum class Block {
    None,      // the value's handle is used as it stands
    Live,      // a live block, checked for its lock count afterwards
    Capacity,  // the handle equal to the table's capacity
    Freed,     // a handle freed just before the call
};

struct Hostile {
    std::string label;
    HostValue value;
    Block block;
    bool textInvalid;  // as a text parameter it cannot be resized: error 182
};

HostValue NumberValue(int32_t intValue, double realValue)
{
    HostValue value = {};
    value.type = 'N';
    value.width = 10;
    value.intValue = intValue;
    value.realValue = realValue;
    return value;
}

HostValue TextValue(uint32_t length)
{
    HostValue value = {};
    value.type = 'C';
    value.length = length;
    return value;
}

int32_t HandleValue(HWND window)
{
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(window));
}

// What the host puts into intValue for a number outside the 32-bit range.
constexpr int32_t kIndefinite = std::numeric_limits<int32_t>::min();

std::vector<Hostile> NumberCases(HWND destroyed, HWND main)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    return {
        {"window 0", NumberValue(0, 0), Block::None, false},
        {"window -1", NumberValue(-1, -1), Block::None, false},
        {"window 0x7FFFFFFF", NumberValue(0x7FFFFFFF, 2147483647.0), Block::None, false},
        {"destroyed window", NumberValue(HandleValue(destroyed), HandleValue(destroyed)), Block::None, false},
        {"desktop", NumberValue(HandleValue(GetDesktopWindow()), HandleValue(GetDesktopWindow())),
         Block::None, false},
        {"host main window", NumberValue(HandleValue(main), HandleValue(main)), Block::None, false},
        {"NaN", NumberValue(kIndefinite, nan), Block::None, false},
        {"+infinity", NumberValue(kIndefinite, infinity), Block::None, false},
        {"-infinity", NumberValue(kIndefinite, -infinity), Block::None, false},
        {"1e300", NumberValue(kIndefinite, 1e300), Block::None, false},
        {"-1e300", NumberValue(kIndefinite, -1e300), Block::None, false},
        {"-0.0", NumberValue(0, -0.0), Block::None, false},
        {"2^31", NumberValue(kIndefinite, 2147483648.0), Block::None, false},
        {"-2^31-1", NumberValue(kIndefinite, -2147483649.0), Block::None, false},
        {"number in a live block", NumberValue(0, 0.5), Block::Live, false},
        {"number with handle = capacity", NumberValue(0, 0.5), Block::Capacity, false},
        {"number with a freed handle", NumberValue(0, 0.5), Block::Freed, false},
    };
}

std::vector<Hostile> TextCases()
{
    return {
        {"text handle 0", TextValue(4), Block::None, true},
        {"text handle = capacity", TextValue(4), Block::Capacity, true},
        {"text freed handle", TextValue(4), Block::Freed, true},
        {"text length 0", TextValue(0), Block::Live, false},
        {"text length 1", TextValue(1), Block::Live, false},
        {"text length 0x7FFFFFF0", TextValue(0x7FFFFFF0), Block::Live, true},
        {"text length 0xFFFFFFFF", TextValue(0xFFFFFFFF), Block::Live, true},
    };
}

std::vector<char> KindsOf(const FunctionEntry& row)
{
    std::vector<char> kinds;
    for (const char* type = row.paramTypes; *type != '\0'; ++type) {
        if (*type != ',')
            kinds.push_back(*type);
    }
    return kinds;
}

class HostileInputTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        heaps_.WatchRequestsOf(host());
        destroyed_ = CreateWindowExA(0, "STATIC", "gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
        DestroyWindow(destroyed_);
        char directory[MAX_PATH];
        GetTempPathA(sizeof directory, directory);
        profile_ = std::string(directory) + "trovane_hostile.ini";
        mainProcedure_ = GetWindowLongA(host().MainWindow(), GWL_WNDPROC);
        mainExStyle_ = GetWindowLongA(host().MainWindow(), GWL_EXSTYLE);
        GetCursorPos(&cursor_);
    }
    void TearDown() override
    {
        DeleteFileA(profile_.c_str());
        HostFixture::TearDown();
        heaps_.Check();
        EXPECT_TRUE(heaps_.AllValid()) << "after the release";
    }

    // The harmless value of parameter `index` of a row. Texts are allocated
    // here, before any hostile value, so that a handle freed for a case stays
    // free until the call; FreeOwned() frees them again.
    Arg Harmless(const std::string& row, size_t index, char kind)
    {
        if (kind != 'C')
            return Arg::Int(0);
        std::string text = "Trovane host";
        if (row == "_TROVANE_WRITEPRIVSTR")
            text = std::vector<std::string>{"hostile", "key", "value", profile_}.at(index);
        if (row == "_TROVANE_GETPRIVSTR")
            text = std::vector<std::string>{"hostile", "key", profile_}.at(index);
        HostValue value = TextValue(static_cast<uint32_t>(text.size()));
        value.handle = host().AllocText(text);
        owned_.push_back(value.handle);
        return Arg::Raw(value);
    }
    std::vector<Arg> HarmlessArgs(const FunctionEntry& row)
    {
        std::vector<Arg> args;
        const std::vector<char> kinds = KindsOf(row);
        for (size_t i = 0; i < kinds.size(); ++i)
            args.push_back(Harmless(row.name, i, kinds[i]));
        return args;
    }
    void FreeOwned()
    {
        for (uint32_t handle : owned_) {
            EXPECT_EQ(host().LockCount(handle), 0u) << "a harmless text left locked";
            host().FreeHandle(handle);
        }
        owned_.clear();
    }

    // The hostile value with its block made as the case says; the handle it
    // holds a lock count on, or 0.
    HostValue Make(const Hostile& hostile, uint32_t* live)
    {
        HostValue value = hostile.value;
        *live = 0;
        switch (hostile.block) {
        case Block::None:
            break;
        case Block::Live:
            // '|' can name no file, so no profile call writes anywhere real.
            value.handle = *live = host().AllocText("|ab");
            break;
        case Block::Capacity:
            value.handle = host().Handles()->capacity;
            break;
        case Block::Freed:
            value.handle = host().AllocText("gone");
            host().FreeHandle(value.handle);
            break;
        }
        return value;
    }

    // The mouse as it was, whatever buttons a hostile flag pressed.
    void PutMouseBack()
    {
        mouse_event(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEUP, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_XUP, 0, 0, XBUTTON1 | XBUTTON2, 0);
        SetCursorPos(cursor_.x, cursor_.y);
    }

    void ExpectStandInIntact(const std::string& where)
    {
        HWND main = host().MainWindow();
        EXPECT_EQ(GetWindowLongA(main, GWL_WNDPROC), mainProcedure_) << where;
        EXPECT_EQ(GetWindowLongA(main, GWL_EXSTYLE), mainExStyle_) << where;
        EXPECT_EQ(GetParent(main), nullptr) << where;
        EXPECT_EQ(host().EventHandlerCount(), 0u) << where;
        EXPECT_TRUE(HandleTableKeepsItsRule(host().Handles())) << where;
        EXPECT_TRUE(SlotTableKeepsItsRule(host().Slots())) << where;
        ASSERT_TRUE(heaps_.AllValid()) << where;
    }

    // One call's outcome by the rules every row keeps.
    void ExpectWellDefined(const std::string& row, const std::string& where, const CallOutcome& outcome,
                           bool givesValue, bool mayRaise)
    {
        ASSERT_TRUE(outcome.found) << where;
        if (!outcome.errors.empty()) {
            EXPECT_TRUE(mayRaise) << where << ": unexpected host error";
            EXPECT_EQ(outcome.errors, std::vector<uint32_t>{182}) << where;
            EXPECT_TRUE(outcome.values.empty()) << where << ": a value after the error";
        } else {
            EXPECT_EQ(outcome.values.size(), givesValue ? 1u : 0u) << where;
        }
        (void)row;
    }

    // Whether a value row answers harmless input with its value; a row that
    // does not has not been built yet and is held to giving none.
    bool GivesValue(const FunctionEntry& row)
    {
        if (kValueRows.count(row.name) == 0)
            return false;
        const bool gives = host().Call(row.name, HarmlessArgs(row)).HasValue();
        FreeOwned();
        return gives;
    }

    void CallWith(const FunctionEntry& row, const std::vector<Arg>& args, const std::string& where,
                  bool givesValue, bool mayRaise, bool mustRaise)
    {
        const CallOutcome outcome = host().Call(row.name, args);
        ++calls_;
        ExpectWellDefined(row.name, where, outcome, givesValue, mayRaise);
        if (mustRaise && givesValue) {
            EXPECT_EQ(outcome.errors, std::vector<uint32_t>{182}) << where;
        }
        const auto off = kSwitchOff.find(row.name);
        if (off != kSwitchOff.end()) {
            const CallOutcome switchedOff = host().Call(off->second);
            ExpectWellDefined(off->second, where + " then " + off->second, switchedOff, false, false);
        }
        if (std::string(row.name) == "_TROVANE_SETMOUSEEVENT")
            PutMouseBack();
        // Given the main window, these rightly change it: put it back.
        if (std::string(row.name) == "_TROVANE_SETTRANSPARENCY")
            SetWindowLongA(host().MainWindow(), GWL_EXSTYLE, mainExStyle_);
        if (std::string(row.name) == "_TROVANE_SETPARENTWINDOW" && GetParent(host().MainWindow()) != nullptr)
            SetParent(host().MainWindow(), nullptr);
        ExpectStandInIntact(where);
        host().Log().Clear();
    }

    HeapWatch heaps_;
    HWND destroyed_ = nullptr;
    int calls_ = 0;
    int valueRowsBuilt_ = 0;
    std::vector<uint32_t> owned_;
    std::string profile_;
    LONG mainProcedure_ = 0;
    LONG mainExStyle_ = 0;
    POINT cursor_ = {};
};

}  // namespace

// The lists above name rows of the table, so that a row renamed or mistyped
// there is not silently left out of what the sweep expects of it; a counted
// switch is a switch.
TEST_F(HostileInputTest, ItsListsNameRowsOfTheTable)
{
    const FunctionTable* table = host().Table();
    ASSERT_NE(table, nullptr);
    std::set<std::string> rows;
    for (int16_t r = 0; r < table->count; ++r)
        rows.insert(table->entries[r].name);
    for (const std::string& name : kValueRows)
        EXPECT_EQ(rows.count(name), 1u) << name << " of kValueRows";
    for (const auto& pair : kSwitchOff) {
        EXPECT_EQ(rows.count(pair.first), 1u) << pair.first << " of kSwitchOff";
        EXPECT_EQ(rows.count(pair.second), 1u) << pair.second << " of kSwitchOff";
    }
    for (const std::string& name : kCountedSwitches)
        EXPECT_EQ(kSwitchOff.count(name), 1u) << name << " of kCountedSwitches";
}

TEST_F(HostileInputTest, EveryRowSurvivesEveryHostileParameter)
{
    const FunctionTable* table = host().Table();
    ASSERT_NE(table, nullptr);
    const std::vector<Hostile> numbers = NumberCases(destroyed_, host().MainWindow());
    const std::vector<Hostile> texts = TextCases();
    const FunctionEntry* unloadRow = nullptr;
    for (int16_t r = 0; r < table->count; ++r) {
        const FunctionEntry& row = table->entries[r];
        const std::string name = row.name;
        if (row.paramCount == -3) {
            unloadRow = &row;
            continue;
        }
        if (IsSwitchOff(name))
            continue;  // called after its switch, below
        const bool givesValue = GivesValue(row);
        valueRowsBuilt_ += givesValue ? 1 : 0;
        const std::vector<char> kinds = KindsOf(row);
        const bool hasText = std::find(kinds.begin(), kinds.end(), 'C') != kinds.end();

        if (kinds.empty()) {
            // The parameter block is not read: live blocks in it stay unlocked.
            std::vector<Arg> junk;
            std::vector<uint32_t> live(4);
            for (uint32_t& handle : live) {
                HostValue value = Make(texts[3], &handle);
                junk.push_back(Arg::Raw(value));
            }
            CallWith(row, junk, name + " with a block of junk", givesValue, false, false);
            for (uint32_t handle : live) {
                EXPECT_EQ(host().LockCount(handle), 0u) << name;
                host().FreeHandle(handle);
            }
        }
        for (size_t p = 0; p < kinds.size(); ++p) {
            for (const Hostile& hostile : kinds[p] == 'C' ? texts : numbers) {
                std::vector<Arg> args = HarmlessArgs(row);
                uint32_t live = 0;
                args[p] = Arg::Raw(Make(hostile, &live));
                const std::string where =
                    name + " parameter " + std::to_string(p + 1) + " = " + hostile.label;
                const bool invalidText = kinds[p] == 'C' && hostile.textInvalid;
                CallWith(row, args, where, givesValue, hasText, invalidText);
                if (HasFatalFailure())
                    return;  // a broken heap: every later check would say so again
                EXPECT_EQ(host().LockCount(live), 0u) << where << ": lock left behind";
                host().FreeHandle(live);
                FreeOwned();
            }
        }
        // The counted switches also taken below zero and back.
        const auto off = kSwitchOff.find(name);
        if (off != kSwitchOff.end()) {
            ExpectWellDefined(off->second, off->second + " first", host().Call(off->second), false, false);
            if (kCountedSwitches.count(name) != 0)
                ExpectWellDefined(name, name + " after", host().Call(name, HarmlessArgs(row)), false, false);
            FreeOwned();
            ExpectStandInIntact(off->second + " first");
        }
    }
    ASSERT_NE(unloadRow, nullptr);
    uint32_t live = 0;
    HostValue junk = Make(texts[3], &live);
    CallWith(*unloadRow, {Arg::Raw(junk)}, "the unload row", false, false, false);
    EXPECT_EQ(host().LockCount(live), 0u);
    host().FreeHandle(live);

    // The stand-in still works: its main window answers and can be brought
    // to the front again, and a normal call gives its value.
    EXPECT_TRUE(MakeForeground(host(), host().MainWindow()));
    const CallOutcome main = host().Call("_TROVANE_GETMAINHWND");
    ASSERT_TRUE(main.HasValue());
    EXPECT_EQ(main.Value().intValue, HandleValue(host().MainWindow()));
    EXPECT_TRUE(IsWindowVisible(host().MainWindow()));
    std::printf("%d hostile calls; %d of %zu value rows built; every heap checked %zu times\n",
                calls_, valueRowsBuilt_, kValueRows.size(), heaps_.Checks());
}
