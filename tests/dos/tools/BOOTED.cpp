// BOOTED: says through QEMU's debug console (port E9h) that the DOS has
// booted and reached its AUTOEXEC.BAT, so that a run which stalled in the boot
// is told apart from one that hung later.
#include "common.h"

extern "C" int ProgramMain() {
  OutByte(0xE9, 'B');
  return 0;
}
