# A .COM that only exits: the baseline every run is measured against.
    .code16
    .section .text.start,"ax"
    .globl _start
_start:
    movw $0x4C00, %ax
    int $0x21
