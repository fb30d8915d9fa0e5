// The program's entry from the start-up code.
#include "../../driver/setup.h"
#include "../toolkit/toolkit.h"
#include "regs.h"

extern "C" void IgnoreBreak();
extern "C" void AnswerCriticalError();

static void SetVector(uint8_t number, void (*handler)()) {
  Regs r = NewRegs();
  r.eax = static_cast<uint32_t>(0x2500 | number);
  r.edx = Offset(reinterpret_cast<const void*>(handler));
  IntCall(0x21, &r);
}

extern "C" int ProgramMain() {
  SetVector(0x23, IgnoreBreak);
  SetVector(0x24, AnswerCriticalError);
  ToolkitStart();
  RunProgram();
}
