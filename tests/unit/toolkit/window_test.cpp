#include "../harness.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/window.h"

using namespace sim;

class Window : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    StandardMemory({});
    ToolkitStart();
    for (uint16_t i = 0; i < 2000; ++i) PokeW(0xB800, static_cast<uint16_t>(i * 2), static_cast<uint16_t>((i % 97) << 8 | ('a' + i % 26)));
    before = Video();
  }
  std::vector<uint8_t> Video() { return std::vector<uint8_t>(PC.Memory.begin() + 0xB8000, PC.Memory.begin() + 0xB8000 + 4000); }
  Text T(const char* s) {
    Text t;
    TextSet(t, s);
    return t;
  }
  WindowColors colors = {0x17, 0x1E, 0x1B, 0x07};
  std::vector<uint8_t> before;
};

TEST_F(Window, CreationIsRefusedWhenTheFrameWouldLeaveTheScreen) {
  FramedWindow w;
  EXPECT_FALSE(w.Create(1, 5, 10, 6, colors));
  EXPECT_FALSE(w.Create(5, 1, 10, 6, colors));
  EXPECT_FALSE(w.Create(5, 5, 80, 6, colors));
  EXPECT_FALSE(w.Create(5, 5, 10, 25, colors));
  EXPECT_TRUE(w.Create(2, 2, 79, 24, colors));
}

TEST_F(Window, HeadersAreAlignedAndCutBeforeTheRightCorner) {
  FramedWindow w;
  ASSERT_TRUE(w.Create(11, 5, 20, 7, colors));  // interior width 10
  w.AddHeader(T("A very long title"), kTopLeft);
  w.AddHeader(T("mid"), kBottomCentre);
  w.AddHeader(T("42"), kBottomRight);
  w.AddHeader(T(""), kTopRight);
  w.Display();
  EXPECT_EQ(RowText(4, 10, 12), "\xD5" "A very lon" "\xB8");
  EXPECT_EQ(RowText(8, 10, 12), "\xD4\xCD\xCD\xCD" "mid" "\xCD\xCD" "42" "\xBE");
  EXPECT_EQ(Attr(14, 8), 0x1B);
  EXPECT_EQ(Attr(13, 8), 0x1E);
  w.ChangeHeader(1, T("x"));
  w.ChangeHeader(2, T(""));
  EXPECT_EQ(RowText(8, 10, 12), "\xD4\xCD\xCD\xCD\xCD" "x" "\xCD\xCD\xCD\xCD\xCD\xBE") << "no character of the old text stays";
  w.ChangeHeader(0, T("Hi"));
  w.ChangeHeader(3, T("12:00"));
  EXPECT_EQ(RowText(4, 10, 12), "\xD5" "Hi" "\xCD\xCD\xCD" "12:00" "\xB8");
}

TEST_F(Window, EraseRestoresFrameInteriorAndShadowExactly) {
  FramedWindow w;
  ASSERT_TRUE(w.Create(70, 20, 78, 23, colors));  // the shadow runs off the right and bottom edges
  w.AddShadow();
  w.SetStageDelay(5);
  w.Display();
  EXPECT_NE(Video(), before);
  EXPECT_EQ(Attr(80, 22), 0x07);
  EXPECT_EQ(Char(80, 22), before[((22 - 1) * 80 + 79) * 2]);
  w.Erase();
  EXPECT_EQ(Video(), before);
}

TEST_F(Window, StagesGrowFromTheCentreWithThePauseAfterEach) {
  struct Case {
    uint8_t Left, Top, Right, Bottom;
    uint32_t Pauses;  // stages drawn
  };
  // Frame 24 x 7: E = 23, 12 stages, more than 10: k = 11, 9, 7, 5, 3 skipped -> 7 drawn.
  // Frame 10 x 3: E = 9, 5 stages, all drawn.
  for (Case c : {Case{30, 11, 51, 15, 7}, Case{30, 11, 37, 11, 5}}) {
    FramedWindow w;
    ASSERT_TRUE(w.Create(c.Left, c.Top, c.Right, c.Bottom, colors));
    w.SetStageDelay(10);
    uint32_t start = PC.NowMs;
    w.Display();
    EXPECT_EQ(PC.NowMs - start, c.Pauses * 10);
    start = PC.NowMs;
    w.Erase();
    EXPECT_EQ(PC.NowMs - start, (c.Pauses - 1) * 10);
    EXPECT_EQ(Video(), before);
  }
  FramedWindow w;
  ASSERT_TRUE(w.Create(30, 11, 51, 15, colors));
  w.SetStageDelay(0);
  uint32_t start = PC.NowMs;
  w.Display();
  w.Erase();
  EXPECT_EQ(PC.NowMs, start) << "no pause at 0";
}

TEST_F(Window, MovesByOneCellAndRefusesAtTheEdges) {
  FramedWindow w;
  ASSERT_TRUE(w.Create(2, 10, 10, 12, colors));
  w.AddHeader(T("T"), kTopLeft);
  w.AddShadow();
  w.Display();
  w.WriteAt(1, 2, T("line"));
  EXPECT_FALSE(w.MoveBy(-1, 0));
  EXPECT_EQ(w.InteriorLeft(), 2);
  EXPECT_TRUE(w.MoveBy(1, 0));
  EXPECT_TRUE(w.MoveBy(0, 1));
  EXPECT_EQ(w.InteriorLeft(), 3);
  EXPECT_EQ(w.InteriorTop(), 11);
  EXPECT_EQ(RowText(11, 3, 5), " line");
  EXPECT_EQ(RowText(10, 2, 2), "\xD5T");
  EXPECT_EQ(Attr(13, 13), 0x07) << "the shadow came along";
  EXPECT_EQ(Cell(1, 9), static_cast<uint16_t>(before[(8 * 80) * 2 + 1] << 8 | before[(8 * 80) * 2]))
      << "the old place is given back";
  w.Erase();
  EXPECT_EQ(Video(), before);
}

TEST_F(Window, WritingChangesCharactersOnlyAndStopsAtTheRightEdge) {
  FramedWindow w;
  ASSERT_TRUE(w.Create(10, 5, 14, 5, colors));
  w.Display();
  w.ColorRun(1, 2, 2, 0x4F);
  w.WriteAt(1, 2, T("abcdefgh"));
  EXPECT_EQ(RowText(5, 10, 6), " abcd\xB3");
  EXPECT_EQ(Attr(11, 5), 0x4F);
  EXPECT_EQ(Attr(13, 5), 0x17);
  Text back;
  w.ReadAt(1, 3, 10, back);
  EXPECT_TRUE(TextEquals(back, "bcd"));
}

// On a 132 x 50 screen the window still takes at most an 80 x 25 frame (what
// it saves under itself is that large), anywhere on the screen; moved and
// erased at the bottom right it gives back every cell, the shadow's too.
TEST_F(SimTest, OnALargerScreenTheFrameIsAtMostEightyByTwentyFiveAnywhere) {
  SetTextGeometry(132, 50);
  StandardMemory({});
  ToolkitStart();
  std::vector<uint8_t> screen(132 * 50 * 2);
  for (size_t i = 0; i < screen.size(); i += 2) {
    PokeW(0xB800, static_cast<uint16_t>(i), static_cast<uint16_t>(((i / 2) % 97) << 8 | ('a' + (i / 2) % 26)));
    screen[i] = PC.Memory[0xB8000 + i];
    screen[i + 1] = PC.Memory[0xB8000 + i + 1];
  }
  auto video = [] { return std::vector<uint8_t>(PC.Memory.begin() + 0xB8000, PC.Memory.begin() + 0xB8000 + 132 * 50 * 2); };
  WindowColors colors = {0x17, 0x1E, 0x1B, 0x07};
  FramedWindow w;
  EXPECT_FALSE(w.Create(2, 2, 80, 10, colors)) << "a frame of 81 columns";
  EXPECT_FALSE(w.Create(2, 2, 10, 25, colors)) << "a frame of 26 rows";
  EXPECT_FALSE(w.Create(60, 30, 131, 50, colors)) << "off the screen";
  ASSERT_TRUE(w.Create(54, 25, 131, 47, colors));  // the frame on the last column, its shadow cut off
  w.AddShadow();
  w.Display();
  EXPECT_EQ(Char(53, 24), 0xD5);
  EXPECT_EQ(Char(132, 48), 0xBE);
  EXPECT_EQ(Attr(60, 49), 0x07) << "the shadow's row";
  EXPECT_FALSE(w.MoveBy(1, 0));
  EXPECT_TRUE(w.MoveBy(-1, 1));
  EXPECT_EQ(Char(131, 49), 0xBE);
  EXPECT_EQ(Attr(132, 30), 0x07) << "the shadow on the last column";
  EXPECT_EQ(Attr(60, 50), 0x07) << "and on the last row";
  w.Erase();
  EXPECT_EQ(video(), screen);
}
