// DOS's own records in memory, read where they lie: the program segment
// prefix (PSP) and the memory control block (MCB). One set of names for both
// builds, as the BIOS data area's in bios.h.
#pragma once
#include <stdint.h>
#include "memory.h"

// The PSP, at the segment its program was loaded at.
enum : uint16_t {
  kPspParentAt = 0x16,       // the PSP of the program that started it
  kPspEnvironmentAt = 0x2C,  // the segment of its environment block; 0 for none
  kPspTailAt = 0x80,         // the command tail: a length byte, the characters, a CR
};
inline uint16_t PspParent(uint16_t psp) { return PeekWord(psp, kPspParentAt); }
inline uint16_t PspEnvironment(uint16_t psp) { return PeekWord(psp, kPspEnvironmentAt); }

// The MCB, one paragraph in front of the memory it describes.
enum : uint16_t {
  kMcbSignatureAt = 0,  // kMcbMiddle, or kMcbLast on the chain's last block
  kMcbOwnerAt = 1,      // the owner's PSP; 0 for a free block
  kMcbSizeAt = 3,       // paragraphs, not counting the MCB itself
  kMcbNameAt = 8,       // up to 8 characters of the owner's program name (DOS 4 on)
};
const uint8_t kMcbMiddle = 'M', kMcbLast = 'Z';
inline uint8_t McbSignature(uint16_t mcb) { return PeekByte(mcb, kMcbSignatureAt); }
inline uint16_t McbOwner(uint16_t mcb) { return PeekWord(mcb, kMcbOwnerAt); }
inline uint16_t McbSize(uint16_t mcb) { return PeekWord(mcb, kMcbSizeAt); }
