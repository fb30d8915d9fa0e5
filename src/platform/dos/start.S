# Start-up of the .COM, and the break and critical-error handlers. DOS starts
# it with every segment register on its PSP.
# First a processor check in code any 8086 runs; then the memory check, the
# whole of ESP set (code built with -m16 addresses the stack through ESP), BSS
# cleared (not the buffers of .noinit), and the program.
    .code16
    .section .text.start,"ax"
    .globl _start
_start:
    # An 8086 or 80186 keeps FLAGS bits 12-15 set; an 80286 in real mode keeps
    # them clear. A 386 lets IOPL and NT be set, except in virtual 8086 mode,
    # where the protected-mode bit of the machine status word tells.
    pushfw
    pushfw
    popw %ax
    andb $0x0F, %ah
    pushw %ax
    popfw
    pushfw
    popw %ax
    andb $0xF0, %ah
    cmpb $0xF0, %ah
    je 8f
    orb $0xF0, %ah
    pushw %ax
    popfw
    pushfw
    popw %ax
    testb $0xF0, %ah
    jnz 1f
    smsw %ax
    testb $1, %al
    jnz 1f
8:  popfw
    movw $NoCpu, %dx
    movw $0x4C67, %bx  # kExitNoProcessor (run/exit.h)
    jmp 9f
1:  popfw
    # The room is the PSP's top-of-memory word minus our segment, at most
    # 64 KiB: DOSBox leaves SP at FFFEh even for a smaller block.
    movzwl 2, %eax
    movw %cs, %bx
    subw %bx, %ax
    jb 2f
    shll $4, %eax
    cmpl $0x10000, %eax
    jb 3f
    movl $0x10000, %eax
3:  cmpl $__memory_need, %eax
    jae 4f
    # Too little room: the calls that end the run push at the top of the
    # block, as under MS-DOS, not above it.
    movw %ax, %sp
2:  movw $NoMemory, %dx
    movw $0x4C66, %bx  # kExitNoMemory (run/exit.h)
9:  movb $0x09, %ah
    int $0x21
    movw %bx, %ax
    int $0x21
4:  subl $4, %eax
    cli
    movl %eax, %esp
    sti
    cld
    movw $__bss_start, %di
    movw $__clear_end, %cx
    subw %di, %cx
    shrw $2, %cx
    xorl %eax, %eax
    rep stosl
    calll ProgramMain
    movb $0x4c, %ah
    int $0x21
    .code16gcc

# Ctrl-C and Ctrl-Break would end the program through DOS with the mouse
# handler still in place; the menu ignores them. DOS restores both vectors
# from the PSP when the program ends.
    .code16
    .globl IgnoreBreak
IgnoreBreak:
    iret

# A critical error (a drive not ready, a printer off line) fails the DOS call
# where DOS allows it, else is ignored where allowed; when neither is allowed
# (and before DOS 3, which has no Fail) the handler returns to the program
# itself as from a failed call: DOS's Abort would end the program behind the
# exit routine's back. DOS is in order again with the next call above 0Ch.
    .globl AnswerCriticalError
AnswerCriticalError:
    movb $3, %al
    testb $0x08, %ah
    jnz 1f
    movb $0, %al
    testb $0x20, %ah
    jnz 1f
    addw $8, %sp
    popw %bx
    popw %cx
    popw %dx
    popw %si
    popw %di
    popw %bp
    popw %ds
    popw %es
    pushw %bp
    movw %sp, %bp
    orb $1, 6(%bp)
    popw %bp
    movw $0x53, %ax
1:  iret

    .data
NoMemory:
    .ascii "Not enough memory for PICK_BAT.\r\n$"
NoCpu:
    .ascii "PICK_BAT needs a 386 or better.\r\n$"
