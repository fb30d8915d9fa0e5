// READER file: the reference for the scan. Reads the file through INT 21h
// with the same buffer size as PICK_BAT and touches each byte once, counting
// the carriage returns; ends with that count's low 8 bits (255 when the file
// cannot be read).
#include "tool.h"

static char Buffer[4096];

extern "C" int ProgramMain() {
  char* tail = Tail();
  char* name = Word(&tail);
  if (!name) return 255;
  uint16_t ax = 0x3D00;
  if (!Dos(ax, 0, 0, Near(name))) return 255;
  uint16_t handle = ax;
  uint16_t lines = 0;
  for (;;) {
    ax = 0x3F00;
    if (!Dos(ax, handle, sizeof Buffer, Near(Buffer))) return 255;
    if (ax == 0) break;
    for (uint16_t i = 0; i < ax; ++i)
      if (Buffer[i] == '\r') ++lines;
  }
  ax = 0x3E00;
  Dos(ax, handle);
  return lines & 0xFF;
}
