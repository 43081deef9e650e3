/* Register-only jump buffer; see unwind_point.h. Offsets follow UnwindPoint. */
    .text

/* int __fastcall SaveUnwindPoint(UnwindPoint* point): point in %ecx. */
    .globl  @SaveUnwindPoint@4
    .def    @SaveUnwindPoint@4; .scl 2; .type 32; .endef
@SaveUnwindPoint@4:
    movl    (%esp), %edx
    movl    %ebx, 0(%ecx)
    movl    %esi, 4(%ecx)
    movl    %edi, 8(%ecx)
    movl    %ebp, 12(%ecx)
    leal    4(%esp), %eax
    movl    %eax, 16(%ecx)
    movl    %edx, 20(%ecx)
    movl    %fs:0, %eax
    movl    %eax, 24(%ecx)
    xorl    %eax, %eax
    ret

/* void __fastcall JumpToUnwindPoint(const UnwindPoint* point): point in %ecx. */
    .globl  @JumpToUnwindPoint@4
    .def    @JumpToUnwindPoint@4; .scl 2; .type 32; .endef
@JumpToUnwindPoint@4:
    movl    24(%ecx), %eax
    movl    %eax, %fs:0
    movl    0(%ecx), %ebx
    movl    4(%ecx), %esi
    movl    8(%ecx), %edi
    movl    12(%ecx), %ebp
    movl    16(%ecx), %esp
    movl    $1, %eax
    jmp     *20(%ecx)
