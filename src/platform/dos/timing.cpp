#include "../speaker.h"
#include "../timer.h"
#include "../toolkit/stopwatch.h"
#include "ports.h"

// The BIOS tick count at 0040:006Ch in one 32-bit read.
static uint32_t BiosTicks() {
  uint32_t ticks;
  asm volatile("movw %w1, %%fs\n\tmovl %%fs:(%%bx), %0"
               : "=r"(ticks) : "r"(static_cast<uint16_t>(0x40)), "b"(static_cast<uint16_t>(0x6C)) : "memory");
  return ticks;
}

// One reading with interrupts off, so the BIOS cannot change the tick count
// between its two words. The read-back command latches the count of channel
// 0 together with its status, which gives the mode the BIOS set.
static void ReadTimer(TimerReading& r) {
  asm volatile("cli");
  OutByte(0x43, 0xC2);
  r.Status = InByte(0x40);
  uint8_t low = InByte(0x40);
  uint8_t high = InByte(0x40);
  r.Count = static_cast<uint16_t>(low | (high << 8));
  r.Ticks = BiosTicks();
  asm volatile("sti");
}

void WaitMilliseconds(uint16_t milliseconds) {
  const uint32_t need = ClocksIn(milliseconds);
  TimerReading r;
  ReadTimer(r);
  Stopwatch s;
  StopwatchStart(s, r);
  do ReadTimer(r);
  while (StopwatchAdvance(s, r) < need);
}

void SpeakerOn(uint16_t divisor) {
  OutByte(0x43, 0xB6);
  OutByte(0x42, static_cast<uint8_t>(divisor));
  OutByte(0x42, static_cast<uint8_t>(divisor >> 8));
  OutByte(0x61, static_cast<uint8_t>(InByte(0x61) | 0x03));
}

void SpeakerOff() { OutByte(0x61, static_cast<uint8_t>(InByte(0x61) & 0xFC)); }
