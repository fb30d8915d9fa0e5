# The mouse driver calls this far, at interrupt time, with the event in AX,
# the button state in BX and the pointer in CX, DX (pixels). It records the
# buttons, and the place of a press: the pointer may have moved on before the
# click is read.
    .code16
    .section .text.mouse,"ax"
    .globl MouseEventHandler
MouseEventHandler:
    pushw %ds
    pushw %cs
    popw %ds
    movb %bl, MouseHeld
    orb %bl, MouseLatched
    testb $0x2A, %al
    jz 1f
    movw %cx, MousePressX
    movw %dx, MousePressY
1:  popw %ds
    lret

    .data
    .globl MouseHeld, MouseLatched, MousePressX, MousePressY
MousePressX:
    .word 0
MousePressY:
    .word 0
MouseHeld:
    .byte 0
MouseLatched:
    .byte 0
