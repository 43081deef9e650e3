/*
 * Every request to the host is built as a zeroed ServiceCall on the stack and goes through
 * SendServiceCall, which calls hostCallback and reads the result back from arg0. An answer of 83
 * or 84 abandons the running DispatchAPI, so code after a service call may never run. The
 * value-returning helpers pass the address of a local HostValue, which is valid only during the
 * call.
 */
#include "bridge/host_services.h"

#include "bridge/host_link.h"
#include "bridge/unwind_point.h"

namespace {

// The host asks for main-window lookups with this pair in service 113.
constexpr uint32_t kFindMainWindow = 1;

// The host answered the request with a host error.
bool Raised(const ServiceCall& call)
{
    return call.service == kServiceRaiseError || call.service == kServiceRaiseErrorAlt;
}

uint32_t SendServiceCall(ServiceCall* call)
{
    call->status = 0;
    // Before operation 0 there is no host entry, so the answer is 0, the same as a genuine result
    // of 0.
    if (hostCallback == nullptr)
        return 0;
    hostCallback(call);
    // Comes back only when no DispatchAPI is running; arg0 is then returned although the host
    // raised an error.
    if (Raised(*call))
        AbandonInnermostCall();
    return call->arg0;
}

}  // namespace

uint32_t CallService(uint32_t service, uint32_t arg0)
{
    ServiceCall call = {};
    call.service = service;
    call.arg0 = arg0;
    return SendServiceCall(&call);
}

// False can be seen only outside any DispatchAPI, as inside one the jump skips the return. An
// uninitialised library yields true.
bool CallServiceUnlessRaised(uint32_t service, uint32_t arg0)
{
    ServiceCall call = {};
    call.service = service;
    call.arg0 = arg0;
    SendServiceCall(&call);
    return !Raised(call);
}

uint32_t CallService(uint32_t service, uint32_t arg0, uint32_t arg1)
{
    ServiceCall call = {};
    call.service = service;
    call.arg0 = arg0;
    call.arg1 = arg1;
    return SendServiceCall(&call);
}

uint32_t CallService(uint32_t service, uint32_t arg0, uint32_t arg1, uint32_t arg2)
{
    ServiceCall call = {};
    call.service = service;
    call.arg0 = arg0;
    call.arg1 = arg1;
    call.arg2 = arg2;
    return SendServiceCall(&call);
}

void ReturnInt(int32_t value, int16_t width)
{
    HostValue result = {};
    result.type = kValueInteger;
    result.width = width;
    result.intValue = value;
    CallService(kServiceReturnValue, reinterpret_cast<uint32_t>(&result));
}

void ReturnFloat(double value, int16_t width, uint32_t decimals)
{
    HostValue result = {};
    result.type = kValueNumber;
    result.width = width;
    result.length = decimals;
    result.realValue = value;
    CallService(kServiceReturnValue, reinterpret_cast<uint32_t>(&result));
}

void ReturnLogical(uint32_t flag)
{
    HostValue result = {};
    result.type = kValueLogical;
    // A logical travels in length, reduced to 0 or 1: a flag of 8 is sent as 1.
    result.length = flag != 0 ? 1 : 0;
    CallService(kServiceReturnValue, reinterpret_cast<uint32_t>(&result));
}

void ExecuteCommand(const char* command)
{
    CallService(kServiceExecuteCommand, reinterpret_cast<uint32_t>(command));
}

void RaiseError(uint32_t errorNumber)
{
    CallService(kServiceRaiseError, errorNumber);
    // A host that does not unwind leaves nothing sensible to resume, so the
    // innermost DispatchAPI is resumed all the same.
    AbandonInnermostCall();
}

uint32_t MainWindowHandle()
{
    // The host's own window reference comes first, since service 112 turns that into the Win32
    // handle.
    const uint32_t hostWindow = CallService(kServiceFindHostWindow, 0, kFindMainWindow);
    return CallService(kServiceWin32Window, hostWindow);
}
