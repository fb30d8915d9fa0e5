// GUARD n: stays resident and leaves a free block of about n KiB with a
// 16 KiB block of a known pattern right above it, the rest of memory taken,
// so the next program runs in the n KiB with the pattern at its end.
// GUARD C: writes "intact", "damaged <bytes> from <offset>" or "missing" for
// that pattern.
#include "common.h"

static const uint16_t kGuard = 0x400;  // paragraphs
static const char kMagic[8] = {'G', 'U', 'A', 'R', 'D', 'B', 'L', 'K'};

static uint8_t Pattern(uint16_t at) { return static_cast<uint8_t>((at * 7u + (at >> 8)) ^ 0x5A); }

static uint8_t FarByte(uint16_t seg, uint16_t off) {
  uint8_t v;
  asm volatile("pushw %%es\n\tmovw %w1, %%es\n\tmovb %%es:(%%bx), %0\n\tpopw %%es" : "=q"(v) : "r"(seg), "b"(off) : "memory");
  return v;
}
static void FarPut(uint16_t seg, uint16_t off, uint8_t v) {
  asm volatile("pushw %%es\n\tmovw %w0, %%es\n\tmovb %2, %%es:(%%bx)\n\tpopw %%es" : : "r"(seg), "b"(off), "q"(v) : "memory");
}
static uint16_t FarWord(uint16_t seg, uint16_t off) {
  return static_cast<uint16_t>(FarByte(seg, off) | (FarByte(seg, static_cast<uint16_t>(off + 1)) << 8));
}

static void Say(const char* text, uint16_t length) { WriteHandle(1, text, length); }

static uint16_t Allocate(uint16_t paragraphs, uint16_t* largest) {
  Regs r = NewRegs();
  r.eax = 0x4800;
  r.ebx = paragraphs;
  IntCall(0x21, &r);
  if (r.flags & kCarry) { *largest = static_cast<uint16_t>(r.ebx); return 0; }
  return static_cast<uint16_t>(r.eax);
}

static int Check() {
  Regs r = NewRegs();
  r.eax = 0x5200;
  IntCall(0x21, &r);
  uint16_t mcb = FarWord(r.es, static_cast<uint16_t>(r.ebx - 2));
  for (int n = 0; n < 1000; ++n) {
    uint8_t sig = FarByte(mcb, 0);
    if (sig != 'M' && sig != 'Z') break;
    uint16_t size = FarWord(mcb, 3), seg = static_cast<uint16_t>(mcb + 1);
    bool magic = size == kGuard;
    for (uint16_t i = 0; magic && i < 8; ++i) magic = FarByte(seg, i) == static_cast<uint8_t>(kMagic[i]);
    if (magic) {
      uint16_t count = 0, lowest = 0, cs;
      asm volatile("movw %%cs, %0" : "=r"(cs));
      for (uint16_t i = 8; i < kGuard * 16u; ++i) {
        // DOSBox itself starts a .COM through a 0 word and CS:IP at SS:FFFAh.
        uint32_t fromCs = (static_cast<uint32_t>(seg) - cs) * 16u + i;
        if (fromCs >= 0xFFFA && fromCs < 0x10000) continue;
        if (FarByte(seg, i) != Pattern(i)) {
          if (!count) lowest = i;
          ++count;
        }
      }
      if (count) {
        // "damaged <bytes> from <offset from our CS>"
        static char t[] = "damaged 0000 from 0000\r\n";
        const char* h = "0123456789ABCDEF";
        uint16_t at = static_cast<uint16_t>((seg - cs) * 16u + lowest);
        for (int k = 0; k < 4; ++k) t[8 + k] = h[(count >> (12 - 4 * k)) & 15];
        for (int k = 0; k < 4; ++k) t[18 + k] = h[(at >> (12 - 4 * k)) & 15];
        Say(t, sizeof t - 1);
        return 1;
      }
      Say("intact\r\n", 8);
      return 0;
    }
    if (sig == 'Z') break;
    mcb = static_cast<uint16_t>(seg + size);
  }
  Say("missing\r\n", 9);
  return 2;
}

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint16_t kib = 0;
  for (uint8_t i = 0; i < length && tail[i] != '\r'; ++i) {
    if (tail[i] == 'C' || tail[i] == 'c') return Check();
    if (tail[i] >= '0' && tail[i] <= '9') kib = static_cast<uint16_t>(kib * 10 + (tail[i] - '0'));
  }
  uint16_t cs;
  asm volatile("movw %%cs, %0" : "=r"(cs));
  Regs r = NewRegs();
  r.eax = 0x4A00;  // keep 64 KiB: the stack stays inside
  r.ebx = 0x1000;
  r.es = cs;
  IntCall(0x21, &r);
  uint16_t largest = 0;
  uint16_t hole = Allocate(static_cast<uint16_t>(kib * 64u), &largest);
  uint16_t guard = Allocate(kGuard, &largest);
  if (!hole || !guard) return 1;
  for (uint16_t i = 0; i < 8; ++i) FarPut(guard, i, static_cast<uint8_t>(kMagic[i]));
  for (uint16_t i = 8; i < kGuard * 16u; ++i) FarPut(guard, i, Pattern(i));
  Allocate(0xFFFF, &largest);
  if (largest) Allocate(largest, &largest);
  r = NewRegs();
  r.eax = 0x4900;
  r.es = hole;
  IntCall(0x21, &r);
  r = NewRegs();
  r.eax = 0x3100;
  r.edx = 0x1000;
  IntCall(0x21, &r);
  return 1;
}
