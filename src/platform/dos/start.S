# Start-up of the .COM: segments from CS, the whole of ESP set (code built with
# -m16 addresses the stack through ESP), BSS cleared, then the program.
# SS is CS already: DOS starts a .COM with all segment registers equal.
    .code16gcc
    .section .text.start,"ax"
    .globl _start
_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    # DOS puts SP at the top of the memory it gave us (FFFEh when 64 KiB were
    # free). Keep that top; refuse to run when code, data and a stack of
    # 4 KiB do not fit below it, before BSS is cleared.
    cmpw $__bss_end + 0x1000, %sp
    jae 1f
    movw $NoMemory, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C66, %ax
    int $0x21
1:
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

# void IntCall(uint32_t number, Regs* r): loads the registers from r, raises the
# interrupt, stores the registers and flags back into r.
    .text
    .globl IntCall
IntCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    movl 8(%ebp), %eax
    movb %al, int_number
    jmp 1f
1:
    movl 12(%ebp), %edi
    pushl %edi
    movl 0(%edi), %eax
    movl 4(%edi), %ebx
    movl 8(%edi), %ecx
    movl 12(%edi), %edx
    movl 16(%edi), %esi
    movw 26(%edi), %es
    pushw 24(%edi)
    movl 20(%edi), %edi
    popw %ds
    .byte 0xCD
int_number:
    .byte 0x21
    pushfw
    pushw %ds
    pushl %edi
    movw %cs, %di
    movw %di, %ds
    movl 8(%esp), %edi
    movl %eax, 0(%edi)
    movl %ebx, 4(%edi)
    movl %ecx, 8(%edi)
    movl %edx, 12(%edi)
    movl %esi, 16(%edi)
    popl %eax
    movl %eax, 20(%edi)
    popw %ax
    movw %ax, 24(%edi)
    movw %es, 26(%edi)
    popw %ax
    movw %ax, 28(%edi)
    addl $4, %esp
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

# The mouse driver calls this far, at interrupt time, with the button state in
# BX and the pointer in CX, DX (pixels). It only records them.
    .code16
    .globl MouseEventHandler
MouseEventHandler:
    pushw %ds
    pushw %ax
    movw %cs, %ax
    movw %ax, %ds
    movb %bl, MouseHeld
    orb %bl, MouseLatched
    popw %ax
    popw %ds
    lret

# Ctrl-C and Ctrl-Break would end the program through DOS with the mouse
# handler still in place; the menu ignores them. DOS restores both vectors
# from the PSP when the program ends.
    .globl IgnoreBreak
IgnoreBreak:
    iret

# A critical error (a drive not ready) fails the DOS call instead of offering
# Abort, which would also end the program behind our back.
    .globl FailCriticalError
FailCriticalError:
    movb $3, %al
    iret

    .data
NoMemory:
    .ascii "Not enough memory for PICK_BAT.\r\n$"
    .globl MouseHeld, MouseLatched
MouseHeld:
    .byte 0
MouseLatched:
    .byte 0
