#include "../harness.h"
#include "run/settings.h"
#include "platform/toolkit/picture.h"

using namespace sim;

class TitleClock : public SimTest {
 protected:
  std::string ClockAt(uint32_t ms) {
    AddKey(kEnter, ms);
    RunMenu(FiveItems(), " A MENU W0");
    return RowText(10, 47, 5);
  }
};

TEST_F(TitleClock, TheSeparatorAlternatesEverySecond) {
  PC.StartHour = 9; PC.StartMinute = 5; PC.StartSecond = 7;
  EXPECT_EQ(ClockAt(300), "09:05");  // the beep takes 200 ms
  Reset();
  PC.StartHour = 9; PC.StartMinute = 5; PC.StartSecond = 7;
  EXPECT_EQ(ClockAt(1300), "09.05");
  Reset();
  PC.StartHour = 9; PC.StartMinute = 5; PC.StartSecond = 7;
  EXPECT_EQ(ClockAt(2300), "09:05");
}

TEST_F(TitleClock, MidnightGoesOnWithoutAPause) {
  PC.StartHour = 23; PC.StartMinute = 59; PC.StartSecond = 58;
  EXPECT_EQ(ClockAt(2500), "00:00");
}

TEST_F(TitleClock, DateAndTimeWhenTheWindowIsWide) {
  PC.StartHour = 7; PC.StartMinute = 3;
  PC.Year = 1995; PC.Month = 12; PC.Day = 21;
  AddKey(kEnter, 300);
  RunMenu(Batch({"PICK_BAT A %0", "REM Menu", ("REM " + std::string(40, 'i')).c_str(), "X"}), " A MENU W0");
  // Width 40: interior 20..61; 14 characters end in column 61.
  EXPECT_EQ(RowText(10 + 2, 48, 14), "12-21-95 07:03");
}

TEST_F(TitleClock, NoClockForALongTitle) {
  AddKey(kEnter, 1500);
  std::string title = "REM " + std::string(70, 't');
  RunMenu(Batch({"PICK_BAT A %0", title.c_str(), "REM a", "X"}), " A MENU W0");
  SCREEN_TRACE();
  EXPECT_EQ(RowText(12, 73, 5), "tt\xCD\xCD\xB8") << "the last two interior columns stay empty";
}

TEST(Pictures, NumbersAreRightAlignedInTheirRuns) {
  Text pic, out;
  TextSet(pic, "mm-dd-yy ");
  FormatDate(out, pic, DosDate{2026, 3, 4});
  EXPECT_TRUE(TextEquals(out, "03-04-26 "));
  TextSet(pic, "hh:mm:ss");
  FormatTime(out, pic, DosTime{0, 7, 9, 0});
  EXPECT_TRUE(TextEquals(out, "00:07:09"));
  TextSet(pic, "HH.MM");
  FormatTime(out, pic, DosTime{7, 3, 0, 0});
  EXPECT_TRUE(TextEquals(out, " 7. 3")) << "capitals pad with blanks";
}
