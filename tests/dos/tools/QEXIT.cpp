// QEXIT: writes DOS's buffers to disk, then powers the QEMU PC off through its
// debug exit port (F4h). QEMU then ends with status 2 * 10h + 1 = 33, which
// no QEMU failure gives, so a run that got here is told apart from one that
// never started.
#include "common.h"

extern "C" int ProgramMain() {
  Regs r = NewRegs();
  r.eax = 0x0D00;
  IntCall(0x21, &r);
  OutByte(0xF4, 0x10);
  for (;;) asm volatile("hlt");
}
