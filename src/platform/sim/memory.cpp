#include "../memory.h"
#include <vector>
#include "sim.h"

using namespace sim;

uint8_t PeekByte(uint16_t segment, uint16_t offset) { return Peek(segment, offset); }
uint16_t PeekWord(uint16_t segment, uint16_t offset) { return PeekW(segment, offset); }
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) { Poke(segment, offset, value); }
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) { PokeW(segment, offset, value); }

void CopyBytes(uint16_t segment, uint16_t from, uint16_t to, uint16_t count) {
  std::vector<uint8_t> buffer(count);
  for (uint16_t i = 0; i < count; ++i) buffer[i] = Peek(segment, static_cast<uint16_t>(from + i));
  for (uint16_t i = 0; i < count; ++i) Poke(segment, static_cast<uint16_t>(to + i), buffer[i]);
}

void FillZero(uint16_t segment, uint16_t offset, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) Poke(segment, static_cast<uint16_t>(offset + i), 0);
}

void CopyFromFar(uint16_t segment, uint16_t offset, void* to, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) static_cast<uint8_t*>(to)[i] = Peek(segment, static_cast<uint16_t>(offset + i));
}

static void CopyRows(uint16_t segment, uint16_t offset, uint8_t* near, uint16_t count, uint16_t rows, uint16_t stride,
                     bool toFar) {
  for (uint16_t r = 0; r < rows; ++r) {
    uint16_t far = static_cast<uint16_t>(offset + r * stride);
    uint8_t* at = near + r * 2 * count;
    for (uint16_t i = 0; i < 2 * count; ++i) {
      uint16_t o = static_cast<uint16_t>(far + i);
      if (toFar) Poke(segment, o, at[i]);
      else at[i] = Peek(segment, o);
    }
  }
}

void CopyRowsToFar(uint16_t segment, uint16_t offset, const void* near, uint16_t count, uint16_t rows, uint16_t stride) {
  CopyRows(segment, offset, static_cast<uint8_t*>(const_cast<void*>(near)), count, rows, stride, true);
}

void CopyRowsFromFar(uint16_t segment, uint16_t offset, void* near, uint16_t count, uint16_t rows, uint16_t stride) {
  CopyRows(segment, offset, static_cast<uint8_t*>(near), count, rows, stride, false);
}

void FillRun(uint16_t segment, uint16_t offset, const uint16_t* run, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i)
    PokeW(segment, static_cast<uint16_t>(offset + 2 * i), run[i == 0 ? 0 : i + 1 == count ? 2 : 1]);
}

void CopyToFarAlternate(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) Poke(segment, static_cast<uint16_t>(offset + 2 * i), static_cast<const uint8_t*>(from)[i]);
}

void CopyFromFarAlternate(uint16_t segment, uint16_t offset, void* to, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) static_cast<uint8_t*>(to)[i] = Peek(segment, static_cast<uint16_t>(offset + 2 * i));
}

void FillAlternate(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count, uint16_t rows, uint16_t stride) {
  for (uint16_t r = 0; r < rows; ++r)
    for (uint16_t i = 0; i < count; ++i) Poke(segment, static_cast<uint16_t>(offset + r * stride + 2 * i), value);
}

uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  uint16_t i = 0;
  while (i < count && Peek(segment, static_cast<uint16_t>(offset + i)) != value) ++i;
  return static_cast<uint16_t>(offset + i);
}

uint16_t FirstMcbSegment() { return PC.FirstMcb; }
uint16_t OwnPspSegment() { return PC.OwnPsp; }
