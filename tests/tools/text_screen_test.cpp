// The screen pictures: colours by attribute, the blink bit, the PC's font.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include "../../tools/pictures/png_writer.h"

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadPsfFont(kConsoleFont, &font, &error)) << error;
    // 2000 cells of 80 by 25, a character byte and then its attribute. Blank grey on black
    // everywhere means only what a test puts adds other colours.
    for (int i = 0; i < 2000; ++i) cells[i * 2] = ' ', cells[i * 2 + 1] = 0x07;
  }
  // Column and row count from 1, unchecked: (80, 25) gives (24 * 80 + 79) * 2 = 3998, the last
  // pair of the 4000 bytes.
  void Put(int column, int row, uint8_t ch, uint8_t attr) {
    cells[((row - 1) * 80 + column - 1) * 2] = ch;
    cells[((row - 1) * 80 + column - 1) * 2 + 1] = attr;
  }
  // Tallies the 128 pixels of one 8 by 16 cell by colour index, which must be below 16. The
  // position is relative to the image, so in a picture of an area (1, 1) is the area's own corner.
  static std::vector<int> ColoursIn(const Image& image, int column, int row) {
    std::vector<int> count(16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) ++count[image.Pixels[((row - 1) * 16 + y) * image.Width + (column - 1) * 8 + x]];
    return count;
  }
  PsfFont font;
  uint8_t cells[4000];
};

TEST_F(TextScreen, DrawsEachCellInItsForegroundAndBackground) {
  Put(1, 1, 'A', 0x1E);   // yellow on blue
  Put(80, 25, 0xDB, 0x4F);  // the full block: white everywhere
  Image image = DrawTextScreen(cells, font, false);
  ASSERT_EQ(image.Width, 640);
  ASSERT_EQ(image.Height, 400);
  std::vector<int> a = ColoursIn(image, 1, 1);
  EXPECT_GT(a[14], 10);
  EXPECT_GT(a[1], 60);
  // The sum proves that no third colour occurs, whatever the glyph's shape.
  EXPECT_EQ(a[14] + a[1], 128);
  EXPECT_EQ(ColoursIn(image, 80, 25)[15], 128);
}

TEST_F(TextScreen, BitSevenIsABrightBackgroundUnlessBlinkIsOn) {
  // A blank shows background only. 9Fh has 9 in its high half; with blinking on, bit 7 drops out
  // and 1 remains.
  Put(1, 1, ' ', 0x9F);
  EXPECT_EQ(ColoursIn(DrawTextScreen(cells, font, false), 1, 1)[9], 128);
  EXPECT_EQ(ColoursIn(DrawTextScreen(cells, font, true), 1, 1)[1], 128);
}

TEST_F(TextScreen, DrawsAnAreaAndWritesItAsAPng) {
  Put(30, 10, 0xD5, 0x1E);  // a frame corner: lines in yellow, the rest blue
  CellArea area;
  area.Column = 30, area.Row = 10, area.Columns = 2, area.Rows = 1;
  Image image = DrawTextScreen(cells, font, false, area);
  EXPECT_EQ(image.Width, 16);
  std::vector<int> corner = ColoursIn(image, 1, 1);
  EXPECT_GT(corner[14], 0);
  EXPECT_EQ(corner[14] + corner[1], 128);
  std::string path = testing::TempDir() + "/area.png", error;
  ASSERT_TRUE(WritePng(path, image, &error)) << error;
  FILE* f = fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  // 8 signature bytes, the header chunk's length and name (8), then width and height, 4 bytes each
  // with the highest first: the low bytes are 19 and 23.
  unsigned char head[24];
  ASSERT_EQ(fread(head, 1, 24, f), 24u);
  fclose(f);
  EXPECT_EQ(memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_EQ(head[19], 16);  // width
  EXPECT_EQ(head[23], 16);  // height
}
