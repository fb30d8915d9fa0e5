// The program's entry from the start-up code.
#include "../../driver/setup.h"
#include "../toolkit/toolkit.h"
#include "ports.h"

extern "C" void IgnoreBreak();
extern "C" void AnswerCriticalError();

static void SetVector(uint8_t number, void (*handler)()) {
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x2500 | number)), "d"(Offset(reinterpret_cast<const void*>(handler))));
}

extern "C" int ProgramMain() {
  SetVector(0x23, IgnoreBreak);
  SetVector(0x24, AnswerCriticalError);
  ToolkitStart();
  RunProgram();
}
