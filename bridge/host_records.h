// The records that cross the boundary between Visual FoxPro (the host) and
// Trovane.fll. Their byte layout is fixed by the host, so every record is
// packed and every field's offset is checked at compile time. The host
// stand-in includes this same header, so both sides agree by construction.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "the host ABI is 32-bit");

#pragma pack(push, 1)

// A request of the host, passed by address to DispatchAPI.
struct ApiRequest {
    uint32_t arg0;          // first argument; receives results
    uint32_t arg1;          // second argument; receives 5000 at initialisation
    uint8_t reserved8[12];  // never touched by the library
    uint32_t op;            // operation code
    uint32_t target;        // code address to call, or the host's service entry
    uint8_t reserved28[8];  // never touched by the library
    uint8_t payload[];      // ParamBlock (op 1) or event record (op 11)
};
static_assert(offsetof(ApiRequest, arg0) == 0, "ApiRequest.arg0");
static_assert(offsetof(ApiRequest, arg1) == 4, "ApiRequest.arg1");
static_assert(offsetof(ApiRequest, reserved8) == 8, "ApiRequest.reserved8");
static_assert(offsetof(ApiRequest, op) == 20, "ApiRequest.op");
static_assert(offsetof(ApiRequest, target) == 24, "ApiRequest.target");
static_assert(offsetof(ApiRequest, reserved28) == 28, "ApiRequest.reserved28");
static_assert(offsetof(ApiRequest, payload) == 36, "ApiRequest.payload");
static_assert(sizeof(ApiRequest) == 36, "ApiRequest header");

// One request for a host service, built afresh for every call.
struct ServiceCall {
    uint32_t arg0;     // first argument; the service's result on return
    uint32_t arg1;
    uint32_t arg2;
    uint32_t arg3;     // taken by no service the library uses
    uint32_t service;  // service number; 83 or 84 on return means "unwind"
    uint32_t status;   // 0 before every call
    uint32_t arg4;     // taken by no service the library uses
};
static_assert(offsetof(ServiceCall, arg0) == 0, "ServiceCall.arg0");
static_assert(offsetof(ServiceCall, arg1) == 4, "ServiceCall.arg1");
static_assert(offsetof(ServiceCall, arg2) == 8, "ServiceCall.arg2");
static_assert(offsetof(ServiceCall, arg3) == 12, "ServiceCall.arg3");
static_assert(offsetof(ServiceCall, service) == 16, "ServiceCall.service");
static_assert(offsetof(ServiceCall, status) == 20, "ServiceCall.status");
static_assert(offsetof(ServiceCall, arg4) == 24, "ServiceCall.arg4");
static_assert(sizeof(ServiceCall) == 28, "ServiceCall");

// Value kinds of HostValue::type.
enum : uint8_t {
    kValueInteger = 0x49,  // 'I'
    kValueNumber = 0x4E,   // 'N'
    kValueLogical = 0x4C,  // 'L'
    kValueText = 0x48,     // 'H'
};

// One value as the host exchanges it. realValue sits at offset 12, not on an
// 8-byte boundary; direct member access through the packed type is safe, but
// never take its address as a double*.
struct HostValue {
    uint8_t type;
    uint8_t reserved;
    int16_t width;       // display width of a number
    uint32_t length;     // text length, number of decimals, or logical value
    int32_t intValue;
    double realValue;
    uint8_t currency[8];
    uint32_t handle;     // text: the handle of its block; 0 names none
    uint32_t object;
};
static_assert(offsetof(HostValue, type) == 0, "HostValue.type");
static_assert(offsetof(HostValue, reserved) == 1, "HostValue.reserved");
static_assert(offsetof(HostValue, width) == 2, "HostValue.width");
static_assert(offsetof(HostValue, length) == 4, "HostValue.length");
static_assert(offsetof(HostValue, intValue) == 8, "HostValue.intValue");
static_assert(offsetof(HostValue, realValue) == 12, "HostValue.realValue");
static_assert(offsetof(HostValue, currency) == 20, "HostValue.currency");
static_assert(offsetof(HostValue, handle) == 28, "HostValue.handle");
static_assert(offsetof(HostValue, object) == 32, "HostValue.object");
static_assert(sizeof(HostValue) == 36, "HostValue");

// The parameters of one call of a host-callable function. Parameter n
// (numbered from 1) is params[n - 1].
struct ParamBlock {
    int16_t count;  // never read by the library
    HostValue params[];
};
static_assert(offsetof(ParamBlock, count) == 0, "ParamBlock.count");
static_assert(offsetof(ParamBlock, params) == 2, "ParamBlock.params");
static_assert(sizeof(ParamBlock) == 2, "ParamBlock header");

// A position exchanged with services 63, 39 and 40.
struct HostPoint {
    int32_t horizontal;
    int32_t vertical;
};
static_assert(offsetof(HostPoint, horizontal) == 0, "HostPoint.horizontal");
static_assert(offsetof(HostPoint, vertical) == 4, "HostPoint.vertical");
static_assert(sizeof(HostPoint) == 8, "HostPoint");

// One row of the published function table.
struct FunctionEntry {
    const char* name;        // upper-case name host code calls
    const void* function;    // code address called by operation 1
    int16_t paramCount;      // 0 to 4; -3 marks the unload entry
    const char* paramTypes;  // "C,N,..." or ""
};
static_assert(offsetof(FunctionEntry, name) == 0, "FunctionEntry.name");
static_assert(offsetof(FunctionEntry, function) == 4, "FunctionEntry.function");
static_assert(offsetof(FunctionEntry, paramCount) == 8, "FunctionEntry.paramCount");
static_assert(offsetof(FunctionEntry, paramTypes) == 10, "FunctionEntry.paramTypes");
static_assert(sizeof(FunctionEntry) == 14, "FunctionEntry");

// Header of the published function table.
struct FunctionTable {
    uint32_t next;                 // 0 at load; the host's own link, never read
    int16_t count;                 // number of rows
    const FunctionEntry* entries;  // first row
};
static_assert(offsetof(FunctionTable, next) == 0, "FunctionTable.next");
static_assert(offsetof(FunctionTable, count) == 4, "FunctionTable.count");
static_assert(offsetof(FunctionTable, entries) == 6, "FunctionTable.entries");
static_assert(sizeof(FunctionTable) == 10, "FunctionTable");

// The host's table of movable global memory blocks, indexed by handle.
struct HandleTable {
    uint16_t nextFree;    // where the search for a free entry starts
    uint16_t capacity;    // number of entries, index 0 included
    uint32_t blocks[];    // HGLOBAL per index, 0 for a free entry
};
static_assert(offsetof(HandleTable, nextFree) == 0, "HandleTable.nextFree");
static_assert(offsetof(HandleTable, capacity) == 2, "HandleTable.capacity");
static_assert(offsetof(HandleTable, blocks) == 4, "HandleTable.blocks");
static_assert(sizeof(HandleTable) == 4, "HandleTable header");

// The host's table of plain 32-bit values. The slots start at offset 6, on
// no 4-byte boundary.
struct SlotTable {
    uint16_t nextFree;    // where the search for a free slot starts
    uint16_t used;        // number of occupied slots
    uint16_t capacity;    // number of slots, index 0 included
    uint32_t slots[];     // 0 is a free slot
};
static_assert(offsetof(SlotTable, nextFree) == 0, "SlotTable.nextFree");
static_assert(offsetof(SlotTable, used) == 2, "SlotTable.used");
static_assert(offsetof(SlotTable, capacity) == 4, "SlotTable.capacity");
static_assert(offsetof(SlotTable, slots) == 6, "SlotTable.slots");
static_assert(sizeof(SlotTable) == 6, "SlotTable header");

// A memory block behind a handle: a 16-bit tag, then the data.
constexpr uint32_t kBlockTagSize = 2;

#pragma pack(pop)

// Calling conventions of the code addresses exchanged with the host. All are
// fastcall: the first two 32-bit arguments travel in ECX and EDX.
typedef void(__fastcall* HostFunction)(ParamBlock* params);
typedef uint32_t(__fastcall* EventCallback)(uint32_t value, void* eventRecord);
typedef void(__fastcall* PlainCallback)(uint32_t first, uint32_t second);
typedef void(__fastcall* ServiceEntry)(ServiceCall* call);
typedef int(__fastcall* DispatchEntry)(ApiRequest* request);

// Operation codes of DispatchAPI.
enum : uint32_t {
    kOpInitialise = 0,
    kOpCallFunction = 1,
    kOpHandleAlloc = 2,
    kOpHandleFree = 4,
    kOpHandlePointer = 6,
    kOpPlainCallback = 10,
    kOpEventCallback = 11,
    kOpPublishTable = 14,
    kOpSlotAdd = 16,
    kOpSlotRemove = 17,
    kOpSlotGet = 18,
};

// Service numbers the library asks the host for.
enum : uint32_t {
    kServiceReturnValue = 11,
    kServiceHostWindowAtPoint = 39,
    kServicePointToWindow = 40,
    kServiceSelectWindowSecond = 42,
    kServiceSelectWindowFirst = 43,
    kServiceCurrentHostWindow = 45,
    kServiceExecuteCommand = 54,
    kServiceAddEventHandler = 56,
    kServiceRemoveEventHandler = 57,
    kServiceMousePosition = 63,
    kServiceRaiseError = 83,
    kServiceRaiseErrorAlt = 84,
    kServiceWin32Window = 112,
    kServiceFindHostWindow = 113,
};

// The answer DispatchAPI gives in arg1 at initialisation.
constexpr uint32_t kLibraryApiVersion = 5000;

// The one host error number the library raises: a text parameter's block
// could not be resized.
constexpr uint32_t kErrorCannotResizeText = 182;
