// NOMOUSE: clears the mouse driver's interrupt vector (INT 33h), so that the
// programs started afterwards find no mouse and show no pointer. For the
// README's pictures, which show the window as a keyboard user sees it.
#include "common.h"

extern "C" int ProgramMain() {
  Regs r = NewRegs();
  r.eax = 0x2533;
  r.ds = 0;
  r.edx = 0;
  IntCall(0x21, &r);
  return 0;
}
