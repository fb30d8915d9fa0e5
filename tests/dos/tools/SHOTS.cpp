// SHOTS file: stays resident and, each time PICK_BAT.COM ends, adds to file
// the screen as it leaves it: 4000 bytes of characters and attributes, the
// cursor's column and row (0-based) and the exit code, 4003 bytes a run. It
// watches INT 21h function 4Ch and knows the program by the name DOS put
// behind the ending program's environment.
#include "common.h"

extern "C" {
char ShotName[80];
char ShotProgram[] = "PICK_BAT.COM";  // as DOS gives it, upper case
uint8_t ShotTail[3];  // column, row, exit code
uint16_t OldDos[2];   // offset, segment: the previous INT 21h handler
void ExitHook();
}

// Runs on the ending program's stack, before DOS sees the call, so it may
// call DOS itself: the handle it opens is the program's and is closed again.
asm(R"(
    .code16
    .text
    .globl ExitHook
ExitHook:
    cmpb $0x4C, %ah
    je 1f
    ljmp *%cs:OldDos
1:
    sti
    pushw %ds
    pushw %es
    pushaw
    movw %cs, %bx
    movw %bx, %ds
    movb %al, ShotTail+2

    # The program's name: behind the environment's two zeros and a count.
    movb $0x62, %ah
    int $0x21
    movw %bx, %es
    movw %es:0x2C, %ax
    testw %ax, %ax
    jz 9f
    movw %ax, %es
    xorw %di, %di
2:
    cmpw $0, %es:(%di)
    je 3f
    incw %di
    cmpw $0x7FF0, %di
    jb 2b
    jmp 9f
3:
    addw $4, %di
    movw %di, %si
4:
    movb %es:(%di), %al
    testb %al, %al
    jz 5f
    incw %di
    cmpb $0x5C, %al
    je 41f
    cmpb $0x3A, %al
    jne 4b
41:
    movw %di, %si
    jmp 4b
5:
    movw %di, %cx
    subw %si, %cx
    cmpw $12, %cx
    jne 9f
    movw $ShotProgram, %bx
6:
    movb %es:(%si), %al
    cmpb $0x61, %al
    jb 7f
    cmpb $0x7A, %al
    ja 7f
    subb $0x20, %al
7:
    cmpb (%bx), %al
    jne 9f
    incw %si
    incw %bx
    loop 6b

    # PICK_BAT: the screen, the cursor and the code go at the end of the file.
    movw $0x3D02, %ax
    movw $ShotName, %dx
    int $0x21
    jnc 8f
    movb $0x3C, %ah
    xorw %cx, %cx
    movw $ShotName, %dx
    int $0x21
    jc 9f
8:
    movw %ax, %bx
    movw $0x4202, %ax
    xorw %cx, %cx
    xorw %dx, %dx
    int $0x21
    movw $0x40, %ax
    movw %ax, %es
    movb %es:0x62, %al
    xorb %ah, %ah
    movw %ax, %si
    shlw $1, %si
    movw %es:0x50(%si), %ax
    movw %ax, ShotTail
    movw %es:0x4E, %dx
    movw $0xB800, %si
    cmpb $7, %es:0x49
    jne 81f
    movw $0xB000, %si
81:
    pushw %ds
    movw %si, %ds
    movb $0x40, %ah
    movw $4000, %cx
    int $0x21
    popw %ds
    movb $0x40, %ah
    movw $3, %cx
    movw $ShotTail, %dx
    int $0x21
    movb $0x3E, %ah
    int $0x21
9:
    popaw
    popw %es
    popw %ds
    ljmp *%cs:OldDos
    .code16gcc
)");

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint8_t n = 0;
  for (uint8_t i = 0; i < length && n < sizeof ShotName - 1; ++i) {
    if (tail[i] == '\r') break;
    if (tail[i] != ' ') ShotName[n++] = tail[i];
  }
  ShotName[n] = 0;
  if (n == 0) return 1;
  HookInterrupt(0x21, &ExitHook, OldDos);
  StayResident();
  return 0;
}
