#include "comspec.h"
#include "../platform/memory.h"

// Measured on SvarCOM 2025.1 under the Enhanced DR-DOS kernel: the resident
// part has a PSP of its own, in a block named SVARCOM; it owns the
// environment block and names it at 2Ch. Its module starts at 100h; at 191h
// its stack buffer holds its name (a running program's calls fill that
// buffer from 1CCh down to 1B0h); at 1CEh it keeps the offset of COMSPEC's
// value. Older versions keep that word elsewhere.
const uint16_t kLayoutName = 0x191, kComspecWord = 0x1CE;

// Whether the bytes at segment:offset start with "SVARCO". Out of line: 24 bytes smaller (g++ 12.2).
__attribute__((noinline)) static bool SaysSvarCom(uint16_t segment, uint16_t offset) {
  uint32_t bytes[2];
  CopyFromFar(segment, offset, bytes, 6);
  return bytes[0] == ('S' | 'V' << 8 | 'A' << 16 | static_cast<uint32_t>('R') << 24) &&
         static_cast<uint16_t>(bytes[1]) == ('C' | 'O' << 8);
}

bool EnvKeepComspec(const EnvBlock& block) {
  uint16_t owner = PeekWord(static_cast<uint16_t>(block.Segment - 1), 1);
  if (PeekWord(owner, 0x2C) != block.Segment ||
      !SaysSvarCom(static_cast<uint16_t>(owner - 1), 8))
    return true;  // not SvarCOM's
  if (!SaysSvarCom(owner, kLayoutName)) return false;
  static Text key;  // out of the frame
  TextSet(key, "COMSPEC=");
  uint16_t entry = EnvFindKey(block, key);
  PokeWord(owner, kComspecWord, entry == kNotFound ? 0 : static_cast<uint16_t>(entry + 8));
  return true;
}
