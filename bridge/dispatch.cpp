// The operations of DispatchAPI, the library's one exported entry: every
// request of the host arrives here. The entry itself, which sets the return
// point around each request, is in unwind_point.S.
#include "bridge/dispatch.h"

#include "bridge/function_table.h"
#include "bridge/handle_table.h"
#include "bridge/host_link.h"
#include "bridge/slot_table.h"
#include "bridge/unwind_point.h"

ServiceEntry hostCallback;
HandleTable* handleTable;
SlotTable* slotTable;
UnwindPoint unwindPoint;

namespace {

void PublishTable(ApiRequest* request)
{
    request->arg1 = kLibraryApiVersion;
    request->arg0 = reinterpret_cast<uint32_t>(&functionTable);
}

}  // namespace

// DispatchAPI itself (unwind_point.S) sets the return point around this.
extern "C" void __fastcall RunRequest(ApiRequest* request)
{
    switch (request->op) {
    case kOpInitialise:
        hostCallback = reinterpret_cast<ServiceEntry>(request->target);
        handleTable = reinterpret_cast<HandleTable*>(request->arg0);
        slotTable = reinterpret_cast<SlotTable*>(request->arg1);
        PublishTable(request);
        break;
    case kOpPublishTable:
        PublishTable(request);
        break;
    case kOpCallFunction:
        reinterpret_cast<HostFunction>(request->target)(
            reinterpret_cast<ParamBlock*>(request->payload));
        break;
    case kOpHandleAlloc:
        request->arg0 = HandleAlloc(request->arg0, static_cast<uint16_t>(request->arg1));
        break;
    case kOpHandleFree:
        HandleFree(request->arg0);
        break;
    case kOpHandlePointer:
        request->arg0 = reinterpret_cast<uint32_t>(HandlePointer(request->arg0));
        break;
    case kOpPlainCallback:
        reinterpret_cast<PlainCallback>(request->target)(request->arg0, request->arg1);
        break;
    case kOpEventCallback:
        request->arg0 = reinterpret_cast<EventCallback>(request->target)(request->arg0,
                                                                          request->payload);
        break;
    case kOpSlotAdd:
        request->arg0 = SlotAdd(request->arg0);
        break;
    case kOpSlotRemove:
        SlotRemove(request->arg0);
        break;
    case kOpSlotGet:
        request->arg0 = SlotGet(request->arg0);
        break;
    default:
        // Unknown operations leave the request untouched.
        break;
    }
}

