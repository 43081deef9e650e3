// The non-local return point through which a host error abandons a running
// host-callable function and resumes the innermost running DispatchAPI.
//
// It is a register-only jump buffer rather than msvcrt's setjmp: the jump
// only ever crosses the library's own frames (from the function that asked
// for a service up to the innermost DispatchAPI), none of which owns an
// object with a destructor, so there is nothing to unwind but the
// callee-saved registers, the stack pointer and the head of the thread's SEH
// chain.
//
// DispatchAPI (unwind_point.S) keeps the callee-saved registers, the outer
// call's point and the record of its function's held locks (held_locks.h) in
// its own frame, and the point holds only where that frame is and the SEH
// head: entering and leaving costs a handful of stores, which keeps a call
// through DispatchAPI within a few times a direct call. The jump releases the
// locks still noted in the record; leaving, by return or by the jump, puts
// the outer point back exactly as it was, so calls nest and the point is all
// zero again after the outermost.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bridge/held_locks.h"
#include "bridge/host_records.h"

struct UnwindPoint {
    uint32_t frame;        // stack pointer at the innermost DispatchAPI's record
                           // of held locks, below its saved registers; 0 while
                           // no DispatchAPI runs
    uint32_t sehHead;      // fs:[0] when that DispatchAPI began its operation
    uint32_t unused[14];   // never written; keeps the buffer at the 64 bytes
                           // of a jmp_buf
};
static_assert(sizeof(UnwindPoint) == 64, "UnwindPoint is a 64-byte jump buffer");
static_assert(offsetof(UnwindPoint, frame) == 0 && offsetof(UnwindPoint, sehHead) == 4,
              "unwind_point.S reads the point at these offsets");

// Leads back into the innermost running DispatchAPI; all zero while none runs.
extern "C" UnwindPoint unwindPoint;

// Empties the point for a request whose host error must abandon nothing
// (a command sent from a window or hook procedure, a request of the unload
// row); answers the point to put back afterwards with ResumeUnwindPoint.
// Library calls made during the request save and restore the empty point
// like any other.
inline UnwindPoint SuspendUnwindPoint()
{
    const UnwindPoint outer = unwindPoint;
    unwindPoint = UnwindPoint{};
    return outer;
}
inline void ResumeUnwindPoint(const UnwindPoint& outer)
{
    unwindPoint = outer;
}

// The innermost running DispatchAPI's frame, where the point's `frame`
// leads, as unwind_point.S lays it out.
struct DispatchFrame {
    HeldLocks heldLocks;    // the locks its function holds now
    uint32_t outerFrame;    // the point it put aside: the outer DispatchAPI's
                            // frame, 0 when no other one runs
    uint32_t outerSehHead;
};
static_assert(offsetof(DispatchFrame, heldLocks) == 0 && offsetof(DispatchFrame, outerFrame) == 36 &&
                  offsetof(DispatchFrame, outerSehHead) == 40,
              "unwind_point.S pushes the frame in this order");

// 0 while no DispatchAPI runs.
inline DispatchFrame* InnermostDispatch()
{
    return reinterpret_cast<DispatchFrame*>(unwindPoint.frame);
}

// True while the innermost DispatchAPI runs inside another one, that is while
// the library's own code waits further down the stack for host code to
// return (a service, or a message that a Windows call sent to a host
// window).
inline bool OuterDispatchRunning()
{
    const DispatchFrame* innermost = InnermostDispatch();
    return innermost != nullptr && innermost->outerFrame != 0;
}

// Carries out the request; DispatchAPI calls it with the point set.
extern "C" void __fastcall RunRequest(ApiRequest* request);

// Resumes the innermost running DispatchAPI as if RunRequest had returned.
// Never returns.
extern "C" void __fastcall __attribute__((noreturn)) JumpToUnwindPoint(const UnwindPoint* point);

// What a host error does: resumes the innermost running DispatchAPI. With
// none running (a hook or window procedure asked for the service) there is
// no call to abandon, and jumping through the empty point would crash the
// host, so it returns.
inline void AbandonInnermostCall()
{
    if (unwindPoint.frame != 0)
        JumpToUnwindPoint(&unwindPoint);
}
