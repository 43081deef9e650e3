/* void CallStdcallEntry(DllCallRecord* call), cdecl; see dll_call.h.
 * The frame pointer and %ebx, %esi, %edi are kept by every Windows
 * calling convention, so the stack pointer is taken back from %ebp after
 * the call, whatever the function removed from the stack. %eax, %ecx and
 * %edx are the caller's to lose. */
    .text
    .globl  _CallStdcallEntry
    .def    _CallStdcallEntry; .scl 2; .type 32; .endef
_CallStdcallEntry:
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    movl    8(%ebp), %ebx           /* the record */
    movl    8(%ebx), %ecx           /* count */
    movl    4(%ebx), %esi           /* words */
    /* Room for the words, aligned so that the first argument lies on a
     * 16-byte boundary at the call. */
    movl    %ecx, %eax
    shll    $2, %eax
    subl    %eax, %esp
    andl    $-16, %esp
    addl    %eax, %esp
push_next:
    testl   %ecx, %ecx
    jz      pushed
    decl    %ecx
    pushl   (%esi,%ecx,4)
    jmp     push_next
pushed:
    movl    %esp, %edi              /* the stack with the arguments on it */
    call    *(%ebx)
    movl    %eax, 16(%ebx)
    movl    %edx, 20(%ebx)
    movl    %esp, %eax
    subl    %edi, %eax
    movl    %eax, 32(%ebx)          /* bytes removed by the function */
    cmpl    $0, 12(%ebx)
    je      no_float
    fstpl   24(%ebx)
no_float:
    /* The floating-point stack is empty between calls; a function declared
     * with another result type may leave a value on it: dropped here, at
     * most eight. */
    movl    $8, %ecx
drop_next:
    fnstsw  %ax
    testw   $0x3800, %ax
    jz      dropped
    fstp    %st(0)
    decl    %ecx
    jnz     drop_next
dropped:
    leal    -12(%ebp), %esp
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret
