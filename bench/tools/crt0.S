# Start-up of the benchmark tools: segments from CS, the whole of ESP set,
# BSS cleared, ProgramMain's result as the exit status. Kept apart from the
# program's own start-up so that the tools stay the same while it changes.
    .code16gcc
    .section .text.start,"ax"
    .globl _start
_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    cli
    movzwl %sp, %esp
    andl $0xFFFC, %esp
    sti
    cld
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll ProgramMain
    movb $0x4c, %ah
    int $0x21
