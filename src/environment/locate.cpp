// Finding the command interpreters in DOS memory and their environment blocks.
#include "envblock.h"
#include "../platform/dosblocks.h"
#include "../platform/memory.h"

const uint16_t kMaxChainBlocks = 4096;
const uint8_t kMaxParentSteps = 32;

static const EnvBlock kMissing = {0, 0};

bool BlockBelongsTo(uint16_t controlBlock, uint16_t psp) {
  return McbSignature(controlBlock) == kMcbMiddle && McbOwner(controlBlock) == psp;
}

// The PSP starts a block of its own, marked "M", or "Z" for a shell that
// keeps its resident part at the top of memory (SvarCOM).
static bool StartsItsBlock(uint16_t psp) {
  uint16_t own = static_cast<uint16_t>(psp - 1);
  uint8_t signature = McbSignature(own);
  return (signature == kMcbMiddle || signature == kMcbLast) && McbOwner(own) == psp;
}

// The chain may hold no interpreter at all (DOSBox keeps its shell below the
// first control block); then the parent links from our own PSP lead to it.
static uint16_t InterpreterByParents() {
  uint16_t psp = OwnPspSegment();
  for (uint8_t step = 0; step < kMaxParentSteps && psp != 0; ++step) {
    uint16_t parent = PspParent(psp);
    if (parent == psp) return StartsItsBlock(psp) ? psp : 0;
    psp = parent;
  }
  return 0;
}

// DOSBox and DOSBox-X mark only their first shell as its own parent: a
// COMMAND /C there has the shell that started it as parent. It is told by the
// name DOS puts into its program's control block.
static bool IsChildCommand(uint16_t psp) {
  uint32_t name[2];
  CopyFromFar(static_cast<uint16_t>(psp - 1), kMcbNameAt, name, sizeof name);
  return name[0] == ('C' | 'O' << 8 | 'M' << 16 | static_cast<uint32_t>('M') << 24) && name[1] == ('A' | 'N' << 8 | 'D' << 16) &&
         PspParent(psp) != psp;
}

uint16_t FindInterpreterPsp(bool first) {
  if (!first) {
    // The shell that started us runs the batch file.
    uint16_t parent = PspParent(OwnPspSegment());
    if (IsChildCommand(parent)) return parent;
  }
  uint16_t segment = FirstMcbSegment();
  uint16_t result = 0;
  for (uint16_t blocks = 0; blocks < kMaxChainBlocks; ++blocks) {
    uint16_t owner = McbOwner(segment);
    bool top = McbSignature(segment) == kMcbLast;
    if (PspParent(owner) == owner && owner == static_cast<uint16_t>(segment + 1)) {
      // The first one found, or the last; but SvarCOM moves its resident part
      // to the top of memory, so a shell in the last block was loaded before
      // any below it (a COMMAND /C of its own) and counts as the first.
      if (result == 0 || top == first) result = owner;
    }
    uint32_t next = static_cast<uint32_t>(segment) + McbSize(segment) + 1;
    if (top || next > 0xFFFF) break;
    segment = static_cast<uint16_t>(next);
  }
  return result != 0 ? result : InterpreterByParents();
}

// The block at segment env, sized by the control block in front of it.
// Out of line: 28 bytes smaller (g++ 12.2).
__attribute__((noinline)) static EnvBlock BlockAt(uint16_t env) {
  EnvBlock block = {env, static_cast<uint16_t>(McbSize(static_cast<uint16_t>(env - 1)) * 16)};
  return block;
}

EnvBlock EnvOfProcess(uint16_t psp) {
  if (psp == 0) return kMissing;
  uint16_t own = static_cast<uint16_t>(psp - 1);
  if (!StartsItsBlock(psp)) return kMissing;
  uint16_t env = PspEnvironment(psp);
  if (env == 0) {
    // Behind a block marked "Z" lies no block of the chain.
    uint16_t behind = static_cast<uint16_t>(psp + McbSize(own));
    if (McbSignature(own) != kMcbMiddle || !BlockBelongsTo(behind, psp)) return kMissing;
    env = static_cast<uint16_t>(behind + 1);
  }
  return BlockAt(env);
}

EnvBlock MasterEnv() { return EnvOfProcess(FindInterpreterPsp(true)); }
EnvBlock CommandEnv() { return EnvOfProcess(FindInterpreterPsp(false)); }

EnvBlock CurrentEnv() {
  uint16_t psp = OwnPspSegment();
  uint16_t env = PspEnvironment(psp);
  if (env == 0 || !BlockBelongsTo(static_cast<uint16_t>(env - 1), psp)) return kMissing;
  return BlockAt(env);
}
