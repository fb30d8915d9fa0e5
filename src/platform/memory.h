// Conventional memory below 1 MiB, addressed by segment and offset.
#pragma once
#include <stdint.h>

// A static buffer that is always written before it is read: the start-up
// leaves it as it finds it instead of clearing it. On the simulated PC the
// buffers lie in a section of their own, which each run starts by filling
// with a pattern, as DOS leaves whatever was there before.
#if __STDC_HOSTED__
#define UNCLEARED __attribute__((section("pickbat_uncleared")))
#else
#define UNCLEARED __attribute__((section(".noinit")))
#endif

uint8_t PeekByte(uint16_t segment, uint16_t offset);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
// Copies inside one segment; overlapping runs behave as if through a buffer.
void CopyBytes(uint16_t segment, uint16_t from, uint16_t to, uint16_t count);
void FillZero(uint16_t segment, uint16_t offset, uint16_t count);
// A run of bytes from segment:offset into near memory.
void CopyFromFar(uint16_t segment, uint16_t offset, void* to, uint16_t count);
// Rows of count words, stride bytes apart at segment:offset and one after
// another in near memory (rows of the screen and a copy of them), copied to
// segment:offset or from it.
void CopyRowsToFar(uint16_t segment, uint16_t offset, const void* near, uint16_t count, uint16_t rows, uint16_t stride);
void CopyRowsFromFar(uint16_t segment, uint16_t offset, void* near, uint16_t count, uint16_t rows, uint16_t stride);
// count words from segment:offset on, drawn from three: run[0] first, run[1]
// in the middle, run[2] last (run[0] alone when count is 1); count is not 0.
void FillRun(uint16_t segment, uint16_t offset, const uint16_t* run, uint16_t count);
// Every second byte from segment:offset on: count of them written from near
// memory, read into it, or all given one value on rows rows stride bytes
// apart (the characters or the attributes of runs of screen cells).
void CopyToFarAlternate(uint16_t segment, uint16_t offset, const void* from, uint16_t count);
void CopyFromFarAlternate(uint16_t segment, uint16_t offset, void* to, uint16_t count);
void FillAlternate(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count, uint16_t rows, uint16_t stride);
// The offset of the first byte equal to value among the count bytes from
// offset on; offset + count when there is none.
uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value);

// The word just before the DOS list of lists: the first memory control block.
uint16_t FirstMcbSegment();
uint16_t OwnPspSegment();
