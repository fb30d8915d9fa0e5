# The tools' one way to DOS and the BIOS: a register record in, the same
# record out with the flags.
    .code16gcc
    .text
    .globl IntCall
# void IntCall(uint32_t number, Regs* r): loads the registers from r, raises the
# interrupt, stores the registers and flags back into r.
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
