// MCBS: writes to the standard output what a program sees of DOS memory: the
// first control block and its own PSP, every control block of the chain
// (segment, signature, owner, size in paragraphs, name), then the parent links
// from its own PSP up to a program that is its own parent (PSP, parent,
// environment segment, the environment's size in bytes and its owner). Numbers
// are hexadecimal. Both walks are bounded.
#include "common.h"

static char Line[80];
static uint8_t LineLength;

static void Put(const char* s) {
  while (*s != 0) Line[LineLength++] = *s++;
}

static void PutHex(uint16_t n) {
  for (int shift = 12; shift >= 0; shift -= 4) Line[LineLength++] = "0123456789ABCDEF"[(n >> shift) & 15];
  Line[LineLength++] = ' ';
}

static void EndLine() {
  Line[LineLength++] = '\r';
  Line[LineLength++] = '\n';
  WriteHandle(1, Line, LineLength);
  LineLength = 0;
}

// The name DOS 4 and later keep at offset 8 of a program's control block.
static void PutName(uint16_t mcb) {
  for (uint8_t i = 0; i < 8; ++i) {
    uint8_t c = PeekByte(mcb, static_cast<uint16_t>(8 + i));
    if (c < 0x20 || c > 0x7E) break;
    Line[LineLength++] = static_cast<char>(c);
  }
}

extern "C" int ProgramMain() {
  Regs r = NewRegs();
  r.eax = 0x5200;
  IntCall(0x21, &r);
  uint16_t first = PeekWord(r.es, static_cast<uint16_t>(r.ebx - 2));
  r = NewRegs();
  r.eax = 0x6200;
  IntCall(0x21, &r);
  uint16_t own = static_cast<uint16_t>(r.ebx);
  Put("FIRST ");
  PutHex(first);
  Put("OWN ");
  PutHex(own);
  EndLine();
  uint16_t mcb = first;
  for (uint16_t n = 0; n < 1000; ++n) {
    uint8_t signature = PeekByte(mcb, 0);
    Put("MCB ");
    PutHex(mcb);
    Line[LineLength++] = static_cast<char>(signature == 'M' || signature == 'Z' ? signature : '?');
    Line[LineLength++] = ' ';
    PutHex(PeekWord(mcb, 1));
    PutHex(PeekWord(mcb, 3));
    PutName(mcb);
    EndLine();
    uint32_t next = static_cast<uint32_t>(mcb) + PeekWord(mcb, 3) + 1;
    if (signature != 'M' || next > 0xFFFF) break;
    mcb = static_cast<uint16_t>(next);
  }
  uint16_t psp = own;
  for (uint8_t n = 0; n < 16 && psp != 0; ++n) {
    uint16_t parent = PeekWord(psp, 0x16), env = PeekWord(psp, 0x2C);
    Put("PSP ");
    PutHex(psp);
    PutHex(parent);
    PutHex(env);
    uint16_t envMcb = static_cast<uint16_t>(env - 1);
    PutHex(env == 0 ? 0 : static_cast<uint16_t>(PeekWord(envMcb, 3) * 16));
    PutHex(env == 0 ? 0 : PeekWord(envMcb, 1));
    uint16_t own = static_cast<uint16_t>(psp - 1);
    Line[LineLength++] = static_cast<char>(PeekByte(own, 0) == 'M' || PeekByte(own, 0) == 'Z' ? PeekByte(own, 0) : '?');
    Line[LineLength++] = ' ';
    PutHex(PeekWord(own, 1));
    PutHex(PeekWord(own, 3));
    PutName(own);
    EndLine();
    if (parent == psp) break;
    psp = parent;
  }
  return 0;
}
