#include "../harness.h"
#include "run/settings.h"

using namespace sim;

class Closing : public SimTest {};

// The closing line of EA, however many rows it takes, stays above the cursor
// the run leaves, where the batch file's next output goes.
TEST_F(Closing, AClosingLineThatWrapsIsLeftAboveTheCursor) {
  struct Case {
    const char* What;
    uint8_t Rows;       // of the screen
    uint8_t StartRow;   // the cursor's at start, 1-based
    uint8_t ItemLength;
    uint8_t FirstRow;   // where the closing line starts
    uint8_t EndRow;     // the cursor's at the end
  };
  const Case cases[] = {
      {"one row", 25, 3, 4, 5, 6},
      {"two rows", 25, 3, 76, 5, 7},
      {"two rows scrolled at the bottom", 25, 25, 76, 23, 25},
      {"two rows just above the last row", 25, 21, 76, 23, 25},
      {"two rows on 50 rows", 50, 30, 76, 32, 34},
      {"two rows scrolled at the bottom of 50", 50, 50, 76, 48, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    if (c.Rows != 25) {
      SetTextGeometry(80, c.Rows);
      FillScreen(0x0720);
    }
    PC.CursorRow = static_cast<uint8_t>(c.StartRow - 1);
    std::string item = "Item" + std::string(c.ItemLength - 4, '-');
    AddKey(kEnter);
    Result r = RunMenu(Batch({"PICK_BAT A %0 EA", "REM Menu", ("REM " + item).c_str(), "X"}), " A MENU EA");
    EXPECT_EQ(r.Status, 1);
    std::string line = "Your Choice was \"" + item + "\"!";
    for (size_t at = 0, row = c.FirstRow; at < line.size(); at += 80, ++row)
      EXPECT_EQ(RowText(static_cast<uint8_t>(row), 1, 80), (line.substr(at, 80) + std::string(80, ' ')).substr(0, 80));
    EXPECT_EQ(RowText(c.EndRow, 1, 80), std::string(80, ' '));
    EXPECT_EQ(PC.CursorRow + 1, int(c.EndRow));
    EXPECT_EQ(PC.CursorColumn, 0);
  }
}
