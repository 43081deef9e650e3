/* DispatchAPI and the jump back into it; see unwind_point.h. */
    .text

/* int __fastcall DispatchAPI(ApiRequest* request): request in %ecx.
 * Frame, from the point's `frame` up: the record of held locks (36 bytes,
 * held_locks.h), outer frame, outer SEH head, then %ebx, %esi, %edi, %ebp
 * and the return address. Only the record's count needs a value. */
    .globl  @DispatchAPI@4
    .def    @DispatchAPI@4; .scl 2; .type 32; .endef
@DispatchAPI@4:
    pushl   %ebp
    pushl   %edi
    pushl   %esi
    pushl   %ebx
    pushl   _unwindPoint+4
    pushl   _unwindPoint
    subl    $32, %esp
    pushl   $0
    movl    %fs:0, %eax
    movl    %eax, _unwindPoint+4
    movl    %esp, _unwindPoint
    call    @RunRequest@4
    addl    $36, %esp
resume_dispatch:
    popl    _unwindPoint
    popl    _unwindPoint+4
    popl    %ebx
    popl    %esi
    popl    %edi
    popl    %ebp
    xorl    %eax, %eax
    ret

/* void __fastcall JumpToUnwindPoint(const UnwindPoint* point): point in %ecx.
 * Drops every frame above the innermost DispatchAPI's, releases the locks
 * its function still holds and goes on where its RunRequest would have
 * returned. */
    .globl  @JumpToUnwindPoint@4
    .def    @JumpToUnwindPoint@4; .scl 2; .type 32; .endef
@JumpToUnwindPoint@4:
    movl    4(%ecx), %eax
    movl    %eax, %fs:0
    movl    0(%ecx), %esp
    call    @ReleaseHeldLocks@0
    addl    $36, %esp
    jmp     resume_dispatch
