#include "../memory.h"
#include "../speaker.h"
#include "../timer.h"
#include "regs.h"

// Timer channel 0 runs in mode 3 as the BIOS sets it: the count falls by 2 per
// input clock and wraps every 32768 clocks. Polled often enough, the drop
// between two readings is the time passed; the BIOS tick count (one tick per
// 65536 clocks) bounds it in case a long interrupt hid a wrap.
static uint16_t ReadCounter() {
  asm volatile("cli");
  OutByte(0x43, 0x00);
  uint8_t low = InByte(0x40);
  uint8_t high = InByte(0x40);
  asm volatile("sti");
  return static_cast<uint16_t>(low | (high << 8));
}

static uint32_t BiosTicks() {
  return static_cast<uint32_t>(PeekWord(0x40, 0x6C)) | (static_cast<uint32_t>(PeekWord(0x40, 0x6E)) << 16);
}

void WaitMilliseconds(uint16_t milliseconds) {
  const uint32_t need = static_cast<uint32_t>(milliseconds) * 1193U + (static_cast<uint32_t>(milliseconds) * 182U) / 1000U;
  uint32_t passed = 0;
  uint16_t last = ReadCounter();
  uint32_t firstTick = BiosTicks();
  while (passed < need) {
    uint16_t now = ReadCounter();
    passed += static_cast<uint16_t>(last - now) / 2;
    last = now;
    uint32_t ticks = BiosTicks() - firstTick;  // midnight wraps to a huge value: ends the wait
    if (ticks >= 2 && passed < (ticks - 1) * 65536U) passed = (ticks - 1) * 65536U;
  }
}

void SpeakerOn(uint16_t divisor) {
  OutByte(0x43, 0xB6);
  OutByte(0x42, static_cast<uint8_t>(divisor));
  OutByte(0x42, static_cast<uint8_t>(divisor >> 8));
  OutByte(0x61, static_cast<uint8_t>(InByte(0x61) | 0x03));
}

void SpeakerOff() { OutByte(0x61, static_cast<uint8_t>(InByte(0x61) & 0xFC)); }
