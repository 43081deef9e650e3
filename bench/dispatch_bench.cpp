// What a call through DispatchAPI costs over calling the same code directly:
// the save, set and restore of the return point and the operation switch.
#include "bench/bench_support.h"

namespace bench {

namespace {

__attribute__((noinline)) void __fastcall EmptyFunction(ParamBlock*)
{
    asm volatile("");
}

// Read through a volatile so that the compiler can neither inline the call
// nor hoist it out of the loop.
HostFunction volatile emptyFunction = &EmptyFunction;
Request* callRequest;
Request* slotRequest;

void ThroughDispatch(int iterations)
{
    const DispatchEntry entry = Entry();
    ApiRequest* request = &callRequest->header;
    for (int i = 0; i < iterations; ++i)
        entry(request);
}

void DirectCall(int iterations)
{
    ParamBlock* params = callRequest->Params();
    for (int i = 0; i < iterations; ++i)
        emptyFunction(params);
}

void SlotRead(int iterations)
{
    const DispatchEntry entry = Entry();
    ApiRequest* request = &slotRequest->header;
    const uint32_t index = request->arg0;
    for (int i = 0; i < iterations; ++i) {
        request->arg0 = index;
        entry(request);
    }
}

}  // namespace

bool DispatchScenario()
{
    Heading("1. Dispatch: DispatchAPI against a direct indirect call of the same empty function");
    Request call;
    call.header.op = kOpCallFunction;
    call.header.target = reinterpret_cast<uint32_t>(&EmptyFunction);
    callRequest = &call;

    const uint32_t slot = Dispatch(kOpSlotAdd, 0x5107);
    Request read;
    read.header.op = kOpSlotGet;
    read.header.arg0 = slot;
    slotRequest = &read;

    const int iterations = 200000;
    const int rounds = 41;
    const PairTiming operation1 = TimePair(ThroughDispatch, DirectCall, iterations, rounds);
    const PairTiming operation18 = TimePair(SlotRead, DirectCall, iterations, rounds);
    Dispatch(kOpSlotRemove, slot);

    Row("operation 1, empty function", Format("%.2f ns", operation1.a));
    Row("direct indirect call", Format("%.2f ns", operation1.b));
    Row("operation 18, read a slot", Format("%.2f ns", operation18.a));
    Row("direct indirect call (paired with operation 18)", Format("%.2f ns", operation18.b));
    const bool callMet = Verdict("dispatch", operation1.Ratio(), 4.0,
                                 Format("(op1 %.2f ns, direct %.2f ns)", operation1.a, operation1.b));
    const bool slotMet = Verdict("dispatch_op18", operation18.Ratio(), 4.0,
                                 Format("(op18 %.2f ns, direct %.2f ns)", operation18.a, operation18.b));
    return callMet && slotMet;
}

}  // namespace bench
