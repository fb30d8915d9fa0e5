#include "../harness.h"

using namespace sim;

class Beep : public SimTest {};

TEST_F(Beep, SoundsBeforeTheWindowForItsLength) {
  struct Case {
    const char* Options;
    size_t Tones;
    uint16_t Divisor;
    uint32_t WindowAfterMs;  // the first wait of the window's build stages comes after the beep
  };
  for (Case c : {Case{"", 1, 1193180 / 700, 200}, Case{"B1000-50", 1, 1193, 50}, Case{"B18-300", 0, 0, 300},
                 Case{"B0-500", 0, 0, 500}, Case{"B700-0", 1, 1704, 0}}) {
    Reset();
    uint32_t firstStage = 0;
    PC.OnWait = [&](uint16_t ms) {
      if (ms == 20 && firstStage == 0) firstStage = PC.NowMs;
    };
    AddKey(kEnter);
    EXPECT_EQ(RunMenu(FiveItems(), std::string(" A MENU ") + c.Options).Status, 1);
    SCOPED_TRACE(c.Options);
    ASSERT_EQ(PC.Tones.size(), c.Tones);
    if (c.Tones) {
      EXPECT_EQ(PC.Tones[0].Divisor, c.Divisor);
      EXPECT_EQ(PC.Tones[0].EndMs - PC.Tones[0].StartMs, c.WindowAfterMs);
    }
    EXPECT_GE(firstStage, c.WindowAfterMs);
    EXPECT_LE(firstStage, c.WindowAfterMs + 20);
    EXPECT_FALSE(PC.SpeakerRunning);
  }
}
