// DOS environment blocks in memory: locating them and editing variables in place.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

struct EnvBlock {
  uint16_t Segment;  // 0 = no block
  uint16_t Size;     // bytes: the control block's paragraphs times 16
};

const uint16_t kNotFound = 0xFFFF;

uint16_t FindInterpreterPsp(bool first);
bool BlockBelongsTo(uint16_t controlBlock, uint16_t psp);
EnvBlock EnvOfProcess(uint16_t psp);
EnvBlock MasterEnv();
EnvBlock CommandEnv();
EnvBlock CurrentEnv();

// Walks never pass the block's size. A block without its closing empty string
// inside that size counts as full.
void EnvSkipString(const EnvBlock& block, uint16_t& offset);
uint16_t EnvUsedLength(const EnvBlock& block);
uint16_t EnvFreeSpace(const EnvBlock& block);
// The entry that starts with key as it stands, or kNotFound.
uint16_t EnvFindKey(const EnvBlock& block, const Text& key);
// The string from offset up to its zero or the block's end, cut at 255 characters.
void EnvCopyString(const EnvBlock& block, uint16_t offset, Text& out);
// The key an entry of the name starts with: the name upper-cased, and "="
// appended unless it ends in one.
void EnvMakeKey(Text& name);
// Makes the name its key in place; the entry's offset or kNotFound.
uint16_t EnvFindVar(const EnvBlock& block, Text& name);
void EnvGetVar(const EnvBlock& block, const Text& name, Text& value);
// An empty value deletes. Returns false and leaves the block untouched when
// there is no block, the name is empty, or there is no room. Afterwards every
// byte behind the used part is zero. zeroBehind: the caller knows they are
// already (an earlier change to this block succeeded), so only the bytes the
// change frees are cleared, not the whole tail.
bool EnvSetVar(const EnvBlock& block, const Text& name, const Text& value, bool zeroBehind = false);
// Picks an entry for EnvDeleteFirsts: the number (below 32) of the name whose
// key the entry at offset entry starts with, or kKeep. keys: what the caller
// tells its names by.
const uint8_t kKeep = 0xFF;
typedef uint8_t (*EnvPick)(const EnvBlock& block, uint16_t entry, const Text* keys);
// In one walk, the block that deleting each of the picked names with EnvSetVar
// leaves, when no entry starts with the keys of two names: of the entries
// picked for one number only the first goes. Returns false and leaves the
// block untouched when there is no block or it is full.
bool EnvDeleteFirsts(const EnvBlock& block, EnvPick pick, const Text* keys);
// The offset behind the characters when the bytes from at on are they, else
// kNotFound. Reads no further than the first byte that differs or is zero, so
// never past the entry at holds.
uint16_t EnvMatchRun(const EnvBlock& block, uint16_t at, const Text& chars);
