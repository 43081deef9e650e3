/* int __fastcall CallWithStackOffset(entry, request, offset):
   entry in %ecx, request in %edx, offset on the stack. */
    .text
    .globl  @CallWithStackOffset@12
    .def    @CallWithStackOffset@12; .scl 2; .type 32; .endef
@CallWithStackOffset@12:
    pushl   %ebp
    movl    %esp, %ebp
    andl    $-16, %esp
    subl    8(%ebp), %esp
    movl    %ecx, %eax
    movl    %edx, %ecx
    call    *%eax
    movl    %ebp, %esp
    popl    %ebp
    ret     $4
