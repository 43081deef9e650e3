/* The window procedures of the table's entries; see entry_stubs.h.
 * Entry N's procedure is 16 bytes at _entryStubs + 16 * N: it loads N and
 * jumps to one shared body, which hands N to _RunEntryAt@20 as its first
 * argument (one stub per entry of the table: link_capacity.h). The body moves the caller's return address one slot down and
 * puts N in the freed slot, so RunEntryAt (stdcall, five arguments) returns
 * straight to the caller and takes the four arguments of a window procedure
 * and N off the stack, as a window procedure must. */
#include "events/link_capacity.h"

    .text
    .globl  _entryStubs
    .balign 16
_entryStubs:
    .set    entry, 0
    .rept   LINK_CAPACITY
    .balign 16
    movl    $entry, %eax
    jmp     entry_body
    .set    entry, entry + 1
    .endr
    .globl  _entryStubsEnd
_entryStubsEnd:

entry_body:
    popl    %ecx
    pushl   %eax
    pushl   %ecx
    jmp     _RunEntryAt@20
