#include "envblock.h"
#include "../platform/memory.h"
#include "../platform/toolkit/upcase.h"
#include "../platform/stackargs.h"

void EnvSkipString(const EnvBlock& block, uint16_t& offset) {
  if (offset < block.Size) offset = FindByte(block.Segment, offset, static_cast<uint16_t>(block.Size - offset), 0);
}

uint16_t EnvFreeSpace(const EnvBlock& block) {
  uint16_t used = EnvUsedLength(block);
  if (block.Segment == 0 || used >= block.Size) return 0;
  return static_cast<uint16_t>(block.Size - used - 1);
}

uint16_t EnvMatchRun(const EnvBlock& block, uint16_t at, const Text& chars) {
  for (uint8_t k = 0; k < chars.Length; ++k, ++at) {
    if (at >= block.Size) return kNotFound;
    uint8_t c = PeekByte(block.Segment, at);
    if (c == 0 || c != static_cast<uint8_t>(chars.Chars[k])) return kNotFound;
  }
  return at;
}

// One walk over the strings: the entry that starts with key (kNotFound when
// none does) and the used length as EnvUsedLength gives it.
static uint16_t Scan(const EnvBlock& block, const Text& key, uint16_t* entry) {
  *entry = kNotFound;
  uint16_t offset = 0;
  while (offset < block.Size && PeekByte(block.Segment, offset) != 0) {
    uint16_t start = offset;
    if (*entry == kNotFound) {
      uint8_t k = 0;
      while (k < key.Length && offset < block.Size && PeekByte(block.Segment, offset) == static_cast<uint8_t>(key.Chars[k])) {
        ++k;
        ++offset;
      }
      if (k == key.Length) *entry = start;
    }
    EnvSkipString(block, offset);
    if (offset >= block.Size) return block.Size;
    ++offset;
  }
  return offset;  // never past Size
}

// Offset of the zero that ends the sequence, or Size when there is none.
// Out of line: 16 bytes smaller (g++ 12.2).
__attribute__((noinline)) uint16_t EnvUsedLength(const EnvBlock& block) {
  static Text none;  // empty: cleared at start-up, never written
  uint16_t entry;
  return Scan(block, none, &entry);
}

// Out of line: 12 bytes smaller (g++ 12.2).
__attribute__((noinline)) uint16_t EnvFindKey(const EnvBlock& block, const Text& key) {
  uint16_t entry;
  Scan(block, key, &entry);
  return entry;
}

void EnvCopyString(const EnvBlock& block, uint16_t offset, Text& out) {
  TextClear(out);
  if (offset >= block.Size) return;
  uint16_t end = FindByte(block.Segment, offset, static_cast<uint16_t>(block.Size - offset), 0);
  uint16_t count = static_cast<uint16_t>(end - offset);
  out.Length = static_cast<uint8_t>(count > 255 ? 255 : count);
  CopyFromFar(block.Segment, offset, out.Chars, out.Length);
}

void EnvMakeKey(Text& name) {
  UpCaseText(name);
  if (name.Length == 0 || name.Chars[name.Length - 1] != '=') TextAppendChar(name, '=');
}

uint16_t EnvFindVar(const EnvBlock& block, Text& name) {
  EnvMakeKey(name);
  return EnvFindKey(block, name);
}

void EnvGetVar(const EnvBlock& block, const Text& name, Text& value) {
  TextClear(value);
  if (block.Segment == 0 || name.Length == 0) return;
  Text key = name;
  uint16_t entry = EnvFindVar(block, key);
  if (entry != kNotFound) EnvCopyString(block, static_cast<uint16_t>(entry + key.Length), value);
}

// Writes the text's characters from offset on; the offset behind them.
static uint16_t PokeText(const EnvBlock& block, uint16_t offset, const Text& t) {
  for (uint8_t i = 0; i < t.Length; ++i) PokeByte(block.Segment, offset++, static_cast<uint8_t>(t.Chars[i]));
  return offset;
}

// Takes out the entry from entry up to next (behind its zero); the used length after.
STACK_ARGUMENTS static uint16_t Remove(const EnvBlock& block, uint16_t entry, uint16_t next, uint16_t used) {
  CopyBytes(block.Segment, next, entry, static_cast<uint16_t>(used - next));
  return static_cast<uint16_t>(used - (next - entry));
}

STACK_ARGUMENTS bool EnvSetVar(const EnvBlock& block, const Text& name, const Text& value, bool zeroBehind) {
  if (block.Segment == 0 || name.Length == 0) return false;
  UNCLEARED static Text key;  // out of the frame; only the name's characters copied
  TextClear(key);
  TextAppendText(key, name);
  EnvMakeKey(key);
  uint16_t entry;
  uint16_t used = Scan(block, key, &entry);
  if (used >= block.Size) return false;  // no closing zero: full
  const uint16_t closing = used;
  // The old entry with its zero; it lies inside the used part, so the room fits 16 bits.
  uint16_t old = 0;
  if (entry != kNotFound) {
    uint16_t end = static_cast<uint16_t>(entry + key.Length);
    EnvSkipString(block, end);
    old = static_cast<uint16_t>(end + 1 - entry);
  }
  // The used length after the change must stay below Size, so the closing zero fits.
  uint16_t room = static_cast<uint16_t>(block.Size - used + old);
  if (value.Length != 0 && key.Length + value.Length + 1u >= room) return false;
  if (old != 0) used = Remove(block, entry, static_cast<uint16_t>(entry + old), used);
  if (value.Length != 0) {
    used = PokeText(block, PokeText(block, used, key), value);
  }
  // From its old closing zero on, a tidy block is all zero already.
  uint16_t clearTo = zeroBehind ? closing : block.Size;
  if (clearTo > used) FillZero(block.Segment, used, static_cast<uint16_t>(clearTo - used));
  return true;
}

bool EnvDeleteFirsts(const EnvBlock& block, EnvPick pick, const Text* keys) {
  if (block.Segment == 0) return false;
  uint16_t used = EnvUsedLength(block);
  if (used >= block.Size) return false;  // no closing zero: full
  uint32_t gone = 0;
  for (uint16_t at = 0; at < used;) {
    uint16_t next = at;
    EnvSkipString(block, next);
    ++next;
    uint8_t n = pick(block, at, keys);
    uint32_t bit = 1UL << (n & 31);
    if (n == kKeep || (gone & bit) != 0) {
      at = next;
      continue;
    }
    gone |= bit;
    used = Remove(block, at, next, used);
  }
  FillZero(block.Segment, used, static_cast<uint16_t>(block.Size - used));
  return true;
}
