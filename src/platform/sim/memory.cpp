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

uint16_t FirstMcbSegment() { return PC.FirstMcb; }
uint16_t OwnPspSegment() { return PC.OwnPsp; }
