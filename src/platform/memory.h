// Conventional memory below 1 MiB, addressed by segment and offset.
#pragma once
#include <stdint.h>

uint8_t PeekByte(uint16_t segment, uint16_t offset);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
// Copies inside one segment; overlapping runs behave as if through a buffer.
void CopyBytes(uint16_t segment, uint16_t from, uint16_t to, uint16_t count);
void FillZero(uint16_t segment, uint16_t offset, uint16_t count);

// The word just before the DOS list of lists: the first memory control block.
uint16_t FirstMcbSegment();
uint16_t OwnPspSegment();
