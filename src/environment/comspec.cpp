#include "comspec.h"
#include "../platform/dosblocks.h"
#include "../platform/memory.h"

// Measured on SvarCOM 2025.1 under the Enhanced DR-DOS kernel: the resident
// part has a PSP of its own, in a block named SVARCOM; it owns the
// environment block and names it at 2Ch. At 1CEh it keeps the offset of
// COMSPEC's value, and behind it, at 1D0h, the shell it falls back on
// ("A:\COMMAND.COM", the boot drive's letter first). Its stack grows down
// from 1CCh through the bytes below, its name at 191h among them: those
// cannot be relied on. Older versions keep the offset elsewhere.
const uint16_t kComspecWord = 0x1CE, kFallback = 0x1D1;

// Whether the bytes at segment:offset begin with text.
__attribute__((noinline)) static bool Holds(uint16_t segment, uint16_t offset, const char* text) {
  for (; *text != 0; ++text, ++offset)
    if (PeekByte(segment, offset) != static_cast<uint8_t>(*text)) return false;
  return true;
}

bool EnvKeepComspec(const EnvBlock& block) {
  uint16_t owner = McbOwner(static_cast<uint16_t>(block.Segment - 1));
  if (PspEnvironment(owner) != block.Segment || !Holds(static_cast<uint16_t>(owner - 1), kMcbNameAt, "SVARCOM"))
    return true;  // not SvarCOM's
  if (!Holds(owner, kFallback, ":\\COMM")) return false;
  static Text key;  // out of the frame
  TextSet(key, "COMSPEC=");
  uint16_t entry = EnvFindKey(block, key);
  PokeWord(owner, kComspecWord, entry == kNotFound ? 0 : static_cast<uint16_t>(entry + 8));
  return true;
}
