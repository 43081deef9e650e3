// The non-local return point through which a host error abandons a running
// host-callable function and resumes the innermost running DispatchAPI.
//
// It is a register-only jump buffer rather than msvcrt's setjmp: the jump
// only ever crosses the library's own frames (from the function that asked
// for a service up to the innermost DispatchAPI), none of which registers an
// SEH handler or owns an object with a destructor, so there is nothing to
// unwind but the callee-saved registers, the stack pointer, the resume address
// and the head of the thread's SEH chain. That keeps every DispatchAPI call a
// few instructions dearer than a bare call.
#pragma once

#include <cstdint>

struct UnwindPoint {
    uint32_t ebx, esi, edi, ebp;
    uint32_t esp;          // stack pointer after SaveUnwindPoint returns
    uint32_t resume;       // address SaveUnwindPoint returns to
    uint32_t sehHead;      // fs:[0] when the point was saved
    uint32_t unused[9];    // keeps the buffer at the 64 bytes of a jmp_buf
};
static_assert(sizeof(UnwindPoint) == 64, "UnwindPoint is a 64-byte jump buffer");

// Leads back into the innermost running DispatchAPI; all zero while none runs.
extern UnwindPoint unwindPoint;

// Saves the caller's registers in *point and returns 0; returns again, with
// 1, when JumpToUnwindPoint(point) is called later.
extern "C" int __fastcall __attribute__((returns_twice)) SaveUnwindPoint(UnwindPoint* point);

// Resumes the SaveUnwindPoint call that filled *point. Never returns.
extern "C" void __fastcall __attribute__((noreturn)) JumpToUnwindPoint(const UnwindPoint* point);
