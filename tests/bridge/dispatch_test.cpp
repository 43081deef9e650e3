// DispatchAPI's operations and the published function table.
#include <cstring>
#include <iterator>

#include "tests/support/host_fixture.h"

namespace {

// One expected table entry. The count is signed because it is not always a number of parameters:
// the last row below holds -3.
struct Row {
    const char* name;
    int16_t count;
    const char* types;
};

// Order matters: the test walks this array and the library's table with one index, so a row moved
// on either side fails even when the same names are present. The types hold one letter per
// parameter, joined by commas, as in "N,N,N" for a count of 3.
const Row kExpectedRows[] = {
    {"_TROVANE_ALTACTIVATE", 0, ""},
    {"_TROVANE_ALTDEACTIVATE", 0, ""},
    {"_TROVANE_MOUSEACTIVATE", 1, "I"},
    {"_TROVANE_MOUSEDEACTIVATE", 0, ""},
    {"_TROVANE_ACTIVATEHOOK", 0, ""},
    {"_TROVANE_DEACTIVATEHOOK", 0, ""},
    {"_TROVANE_GETMAINHWND", 0, ""},
    {"_TROVANE_GETWINDOWHWND", 1, "C"},
    {"_TROVANE_GETWINDOWTOP", 1, "N"},
    {"_TROVANE_GETWINDOWLEFT", 1, "N"},
    {"_TROVANE_GETWINDOWWIDTH", 1, "N"},
    {"_TROVANE_GETWINDOWHEIGHT", 1, "N"},
    {"_TROVANE_GETGRADCOLOR", 1, "N"},
    {"_TROVANE_GETGRADCOLOREXPAND", 1, "N"},
    {"_TROVANE_GETSYSTEMINFO", 0, ""},
    {"_TROVANE_MOUSEPOSHOR", 0, ""},
    {"_TROVANE_MOUSEPOSVER", 0, ""},
    {"_TROVANE_MOUSEPOSLOCHOR", 0, ""},
    {"_TROVANE_MOUSEPOSLOCVER", 0, ""},
    {"_TROVANE_MOUSEINWINDOW", 1, "C"},
    {"_TROVANE_MOUSEINWINDOWSELECT", 1, "C"},
    {"_TROVANE_SETACTIVEWINDOW", 1, "N"},
    {"_TROVANE_SETTRANSPARENCY", 2, "N,N"},
    {"_TROVANE_SETPARENTWINDOW", 2, "N,N"},
    {"_TROVANE_ACTIVATEWINPROC", 1, "N"},
    {"_TROVANE_DEACTIVATEWINPROC", 0, ""},
    {"_TROVANE_ACTIVATECHILDWINPROC", 1, "N"},
    {"_TROVANE_DEACTIVATECHILDWINPROC", 0, ""},
    {"_TROVANE_SETMOUSEEVENT", 3, "N,N,N"},
    {"_TROVANE_WRITEPRIVSTR", 4, "C,C,C,C"},
    {"_TROVANE_GETPRIVSTR", 3, "C,C,C"},
    {"_TROVANE_DEACTIVATEALLHOOK", -3, ""},
};

class DispatchTest : public HostFixture {};

// A plain library load, without the stand-in's operation 0.
class RawLibrary {
public:
    // LoadLibraryA takes a reference of its own on the DLL, which the destructor gives back. A
    // failed load or lookup leaves dispatch_ null, so a test must check it before calling through
    // it.
    RawLibrary() : module_(LoadLibraryA(TestLibraryPath().c_str()))
    {
        // The exported name carries the __fastcall decoration: a leading @, and @4 for four bytes
        // of arguments, here one 32-bit pointer.
        if (module_ != nullptr)
            dispatch_ = reinterpret_cast<DispatchEntry>(
                reinterpret_cast<void*>(GetProcAddress(module_, "@DispatchAPI@4")));
    }
    ~RawLibrary()
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
    }
    DispatchEntry dispatch() const { return dispatch_; }

private:
    HMODULE module_;
    DispatchEntry dispatch_ = nullptr;
};

// A request with room for a payload after its header.
struct Request {
    // Declared first, header is bound to the address of bytes before bytes is zeroed; that is
    // allowed because nothing is read through it yet.
    Request() : header(*reinterpret_cast<ApiRequest*>(bytes)) {}
    // Written out because the implicit copy would bind header to the other request's bytes, and a
    // write through the copy's header would then change the original.
    Request(const Request& other) : header(*reinterpret_cast<ApiRequest*>(bytes))
    {
        std::memcpy(bytes, other.bytes, sizeof bytes);
    }
    ApiRequest& header;
    alignas(8) uint8_t bytes[sizeof(ApiRequest) + 200] = {};
};

// The callbacks get no context pointer, so they leave what they received here for the tests to
// read once Dispatch returns.
uint32_t lastPlainFirst, lastPlainSecond, lastEventValue;
uint16_t lastEventCode;

void __fastcall PlainCallbackForTest(uint32_t first, uint32_t second)
{
    lastPlainFirst = first;
    lastPlainSecond = second;
}

// Reads the first two bytes of the record as the event code and returns a fixed value that the
// test then looks for in arg0.
uint32_t __fastcall EventCallbackForTest(uint32_t value, void* record)
{
    lastEventValue = value;
    std::memcpy(&lastEventCode, record, sizeof lastEventCode);
    return 0xABCD1234;
}

}  // namespace

TEST_F(DispatchTest, PublishesEveryRowInOrder)
{
    const FunctionTable* table = host().Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->next, 0u);
    const int rows = static_cast<int>(std::size(kExpectedRows));
    ASSERT_EQ(table->count, rows);
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(kExpectedRows[i].name);
        EXPECT_STREQ(table->entries[i].name, kExpectedRows[i].name);
        EXPECT_EQ(table->entries[i].paramCount, kExpectedRows[i].count);
        EXPECT_STREQ(table->entries[i].paramTypes, kExpectedRows[i].types);
        EXPECT_NE(table->entries[i].function, nullptr);
    }
}

TEST_F(DispatchTest, Operation14AnswersWithoutChangingTheHostReferences)
{
    RawLibrary library;
    ASSERT_NE(library.dispatch(), nullptr);
    Request request;
    request.header.op = kOpPublishTable;
    // 77 and 88 differ from the expected answers, so a field the operation failed to write would
    // show.
    request.header.arg0 = 77;
    request.header.arg1 = 88;
    EXPECT_EQ(library.dispatch()(&request.header), 0);
    EXPECT_EQ(request.header.arg1, 5000u);
    EXPECT_EQ(request.header.arg0, reinterpret_cast<uint32_t>(host().Table()));
    // The host's references from its own operation 0 still answer services.
    EXPECT_EQ(host().Call("_TROVANE_GETMAINHWND").Value().intValue,
              reinterpret_cast<int32_t>(host().MainWindow()));
}

namespace {
uint32_t servicesSeenBySecondEntry;
// Counts each service and answers it with arg0 = 0, so the count tells whether the library now
// asks here instead of at the host's own entry.
void __fastcall SecondServiceEntry(ServiceCall* call)
{
    ++servicesSeenBySecondEntry;
    call->arg0 = 0;
}
}  // namespace

TEST_F(DispatchTest, ASecondOperation0ReplacesAllThreeReferences)
{
    // 4 bytes and then eight 4-byte entries, 36 bytes in all, zeroed so that every entry starts
    // out free.
    HandleTable* secondHandles = static_cast<HandleTable*>(std::calloc(1, 4 + 4 * 8));
    secondHandles->capacity = 8;
    // The search starts at 1 because 0 stands for "no handle"; the first allocation below
    // therefore answers 1.
    secondHandles->nextFree = 1;
    Request request;
    request.header.op = kOpInitialise;
    request.header.arg0 = reinterpret_cast<uint32_t>(secondHandles);
    // The slots stay the host's own; the handle table and the service entry are the new ones.
    request.header.arg1 = reinterpret_cast<uint32_t>(host().Slots());
    request.header.target = reinterpret_cast<uint32_t>(&SecondServiceEntry);
    host().Dispatch(&request.header);
    EXPECT_EQ(request.header.arg1, 5000u);
    EXPECT_EQ(request.header.arg0, reinterpret_cast<uint32_t>(host().Table()));

    servicesSeenBySecondEntry = 0;
    host().Call("_TROVANE_GETMAINHWND");
    EXPECT_EQ(servicesSeenBySecondEntry, 3u);  // 113, 112, 11
    EXPECT_EQ(host().Request(kOpHandleAlloc, 4, 1), 1u);
    EXPECT_NE(secondHandles->blocks[1], 0u);
    // Must come before Reinitialise: handle 1 means this block only while the library still uses
    // the second table.
    host().Request(kOpHandleFree, 1);

    // The library has to let go of the second table before its memory is freed, or the next handle
    // operation would touch freed memory. The call afterwards shows that values come back again.
    host().Reinitialise();
    std::free(secondHandles);
    EXPECT_EQ(host().Call("_TROVANE_GETMAINHWND").values.size(), 1u);
}

TEST_F(DispatchTest, UnknownOperationsLeaveTheRequestUntouched)
{
    for (uint32_t op : {3u, 5u, 7u, 8u, 9u, 12u, 13u, 15u, 19u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(op);
        Request request;
        // A non-zero pattern over header and payload makes a stray write visible, even one that
        // stores 0. The operation is set afterwards, as the fill covers it too.
        std::memset(request.bytes, 0x5A, sizeof request.bytes);
        request.header.op = op;
        const Request before = request;
        // Known operations return 0 as well, so only the byte comparison shows that nothing was
        // done.
        EXPECT_EQ(host().Dispatch(&request.header), 0);
        EXPECT_EQ(std::memcmp(request.bytes, before.bytes, sizeof request.bytes), 0);
    }
    EXPECT_SEQUENCE(log(), {});
}

TEST_F(DispatchTest, PlainCallbackGetsBothArgumentsAndChangesNothing)
{
    Request request;
    request.header.op = kOpPlainCallback;
    // Two different values, so that swapped arguments would be noticed.
    request.header.arg0 = 0x11111111;
    request.header.arg1 = 0x22222222;
    request.header.target = reinterpret_cast<uint32_t>(&PlainCallbackForTest);
    host().Dispatch(&request.header);
    EXPECT_EQ(lastPlainFirst, 0x11111111u);
    EXPECT_EQ(lastPlainSecond, 0x22222222u);
    EXPECT_EQ(request.header.arg0, 0x11111111u);
    EXPECT_EQ(request.header.arg1, 0x22222222u);
}

TEST_F(DispatchTest, EventCallbackGetsThePayloadAndItsResultLandsInArg0)
{
    Request request;
    request.header.op = kOpEventCallback;
    request.header.arg0 = 42;
    request.header.arg1 = 43;
    request.header.target = reinterpret_cast<uint32_t>(&EventCallbackForTest);
    const uint16_t code = 17;
    // The callback receives the address of the payload, so the code stored at its start, 17, is
    // what it reads back.
    std::memcpy(request.header.payload, &code, sizeof code);
    host().Dispatch(&request.header);
    EXPECT_EQ(lastEventValue, 42u);
    EXPECT_EQ(lastEventCode, 17);
    EXPECT_EQ(request.header.arg0, 0xABCD1234u);
    EXPECT_EQ(request.header.arg1, 43u);
}

TEST_F(DispatchTest, OperationsWorkOnAStackAlignedOnlyTo4Bytes)
{
    // With 0, these are all the positions a 4-byte aligned stack pointer can have within 16 bytes.
    for (uint32_t misalignment : {4u, 8u, 12u}) {
        SCOPED_TRACE(misalignment);
        host().SetStackMisalignment(misalignment);
        const CallOutcome main = host().Call("_TROVANE_GETMAINHWND");
        EXPECT_EQ(main.Value().intValue, reinterpret_cast<int32_t>(host().MainWindow()));
        HostValue bad = {};
        // A length of 3 with every other field zero makes the call end in error 182, so the error
        // path also runs at each offset.
        bad.length = 3;
        const CallOutcome failed = host().Call("_TROVANE_GETWINDOWHWND", {Arg::Raw(bad)});
        EXPECT_EQ(failed.errors, std::vector<uint32_t>{182});
        const uint32_t handle = host().AllocText("abc");
        EXPECT_EQ(host().ReadText(handle, 3), "abc");
        host().FreeHandle(handle);
    }
    host().SetStackMisalignment(0);
}

TEST_F(DispatchTest, TheHostMayWriteTheTableHeadersLink)
{
    // A host keeps its list of loaded libraries in `next` and writes it when
    // it links the library in, so the header must lie in writable memory.
    // The address operation 0 published when the stand-in loaded the library.
    FunctionTable* table = const_cast<FunctionTable*>(host().Table());
    ASSERT_NE(table, nullptr);
    table->next = 0x5A5A1234;
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
    EXPECT_EQ(table->count, static_cast<int>(std::size(kExpectedRows)));
    EXPECT_STREQ(table->entries[0].name, "_TROVANE_ALTACTIVATE");
    EXPECT_EQ(table->next, 0x5A5A1234u);
    table->next = 0;
    EXPECT_TRUE(host().Call("_TROVANE_GETMAINHWND").HasValue());
}
