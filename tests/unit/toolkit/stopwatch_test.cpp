// The millisecond wait's clock, fed with the readings a PC would give: timer
// channel 0 in mode 2 or 3 with a reload value, the BIOS tick count with its
// interrupt a little late, midnight, a torn tick count, polls far apart.
#include <gtest/gtest.h>
#include "platform/toolkit/stopwatch.h"

namespace {

struct Machine {
  uint8_t Mode = 3;
  uint32_t Reload = 65536;         // channel 0
  uint32_t ClocksPerTick = 65536;  // how often the BIOS counts a tick
  uint32_t StartTicks = 1000;
  uint32_t Latency = 0;            // clocks from a wrap to the tick count going up
  uint32_t Phase = 12345;          // where in a tick the wait starts
  bool TornCarry = false;          // the reading at a carry into the high word is torn

  TimerReading At(uint64_t t) const {
    uint64_t clock = t + Phase;
    uint32_t within = static_cast<uint32_t>(Mode == 3 ? clock % (Reload / 2) * 2 : clock % Reload);
    uint32_t count = Reload - within;
    uint8_t out = Mode == 3 && clock % Reload < Reload / 2 ? 0x80 : 0;
    uint64_t ticks = StartTicks + (clock >= Latency ? (clock - Latency) / ClocksPerTick : 0);
    uint32_t day = static_cast<uint32_t>(ticks % 0x1800B0);
    // Just after a carry into the high word, one reading takes the old low word.
    if (TornCarry && (day & 0xFFFF) == 0 && clock >= Latency && (clock - Latency) % ClocksPerTick < 40) day |= 0xFFFF;
    return {day, static_cast<uint16_t>(count & 0xFFFF), static_cast<uint8_t>(out | 0x30 | (Mode << 1))};
  }
};

struct WaitCase {
  const char* Name;
  Machine Pc;
  uint16_t Milliseconds;
  uint32_t PollClocks;  // between two readings
  uint32_t Late;        // clocks the wait may run over: what is lost at each reload, or ticks
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.Name; }

// The wait's loop: the clocks of true time that passed when it ended.
uint64_t Waited(const WaitCase& c) {
  const uint32_t need = ClocksIn(c.Milliseconds);
  uint64_t t = 0;
  Stopwatch s;
  StopwatchStart(s, c.Pc.At(t));
  do t += c.PollClocks;
  while (StopwatchAdvance(s, c.Pc.At(t)) < need && t < 100ULL * need);
  return t;
}

Machine Mode2() {
  Machine m;
  m.Mode = 2;
  return m;
}
Machine Midnight() {
  Machine m;
  m.StartTicks = 0x1800AF - 1;
  return m;
}
Machine Torn() {
  Machine m;
  m.StartTicks = 0x2FFFF;
  m.Phase = 60000;  // the carry comes 5 ms into the wait
  m.TornCarry = true;
  return m;
}
Machine Late() {
  Machine m;
  m.Latency = 3000;
  return m;
}
Machine Fast(uint32_t perTick) {
  Machine m;
  m.Reload = 16384;
  m.ClocksPerTick = perTick;
  return m;
}

class MillisecondWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(MillisecondWait, EndsNeitherEarlyNorMuchLate) {
  const WaitCase& c = GetParam();
  uint64_t waited = Waited(c);
  uint32_t need = ClocksIn(c.Milliseconds);
  EXPECT_GE(waited, need) << "ended early";
  EXPECT_LE(waited, need + c.PollClocks + c.Late) << "ran late";
}

INSTANTIATE_TEST_SUITE_P(
    Readings, MillisecondWait,
    ::testing::Values(
        WaitCase{"Mode3Short", Machine(), 20, 40, 1200}, WaitCase{"Mode3AcrossTicks", Machine(), 200, 40, 1200},
        WaitCase{"Mode2Short", Mode2(), 20, 40, 1200}, WaitCase{"Mode2AcrossTicks", Mode2(), 200, 40, 1200},
        WaitCase{"TickCountedLateAfterTheWrap", Late(), 200, 40, 1200},
        WaitCase{"AcrossMidnight", Midnight(), 200, 40, 1200},
        WaitCase{"TornTickCountShort", Torn(), 20, 40, 1200}, WaitCase{"TornTickCount", Torn(), 200, 40, 1200},
        WaitCase{"FasterChannelTicksKept", Fast(65536), 200, 40, 2400},
        WaitCase{"FasterChannelTicksFaster", Fast(16384), 200, 40, 2400},
        WaitCase{"PollsFurtherApartThanAHalfCycle", Machine(), 500, 40000, 2 * 65536},
        // A reading that sees two ticks go by counts one: slower, never early.
        WaitCase{"PollsMoreThanATickApartInMode2", Mode2(), 500, 70000, 4 * 65536}),
    [](const ::testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.Name); });

}  // namespace
