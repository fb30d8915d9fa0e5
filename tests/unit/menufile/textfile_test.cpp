// The batch file read as text: line ends, the 80-character cut and Ctrl-Z
// anywhere around the reader's buffer, devices, and read failures; seen
// through the menu that a whole run reads.
#include "menufile/textfile.h"
#include "reader.h"

using namespace sim;

class TextFile : public MenuReader {};

TEST_F(TextFile, AMegabyteFileIsReadThroughTheBuffer) {
  std::string big;
  while (big.size() < (1u << 20)) big += "ECHO This line is only here to make the batch file large enough.\r\n";
  big += Batch({"PICK_BAT A %0", "REM T", "REM Found", "X"});
  PC.ReadCalls = 0;
  Result r = Read(big);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(Item(1), "Found");
  EXPECT_LE(PC.ReadCalls, big.size() / 4096 + 2);
}

// The reader works on its 4096-byte buffer: every line end, the 80-character
// cut and a Ctrl-Z may fall on either side of a refill, and DOS may give fewer
// bytes than asked.
TEST_F(TextFile, LineRulesHoldAcrossBufferRefills) {
  const std::string menu = Batch({"PICK_BAT A %0", ("REM " + std::string(90, 't')).c_str(), "REM Item", "X"});
  for (uint16_t chunk : {0, 1, 7, 100}) {
    for (size_t filler = 4096 - 120; filler <= 4096 + 4; ++filler) {
      // One long line that ends a little before, at or after the buffer's end.
      std::string before = "ECHO " + std::string(filler - 7, 'x') + "\r\n";
      Reset();
      PC.ReadChunk = chunk;
      Result r = Read(before + menu);
      ASSERT_EQ(r.Status, 1) << "filler " << filler << ", chunk " << chunk;
      EXPECT_EQ(Title(), std::string(76, 't')) << "filler " << filler << ", chunk " << chunk;
      EXPECT_EQ(Item(1), "Item") << "filler " << filler << ", chunk " << chunk;

      Reset();
      PC.ReadChunk = chunk;
      AddKey(kEnter, 100);
      r = Read(before + "PICK_BAT A %0\r\n\x1A" + menu);
      EXPECT_EQ(r.Status, 27) << "a Ctrl-Z behind the call line; filler " << filler << ", chunk " << chunk;
    }
  }
}

// A device opens under its name on any path and with any extension; reading
// NUL ends at once, reading the others waits for ever.
TEST_F(TextFile, ADeviceNameIsAFileNotFound) {
  struct Case {
    const char* Name;
    const char* Line;
  };
  const Case cases[] = {{"NUL", "File C:\\NUL.BAT not found."},
                        {"con", "File C:\\CON.BAT not found."},
                        {"AUX.TXT", "File C:\\AUX.TXT not found."},
                        {"C:\\UTIL\\COM1", "File C:\\UTIL\\COM1.BAT not found."}};
  for (const Case& c : cases) {
    Reset();
    AddKey(kEnter, 100);
    Result r;
    ASSERT_NO_THROW(r = Start(std::string(" A ") + c.Name)) << c.Name;
    SCREEN_TRACE();
    EXPECT_EQ(r.Status, 26) << c.Name;
    EXPECT_EQ(RowText(4, 1, static_cast<uint8_t>(strlen(c.Line) + 1)), std::string(c.Line) + " ") << c.Name;
  }
}

TEST_F(TextFile, AReadErrorAfterTheOpenIsARunTimeError) {
  PC.FailReads = true;
  Result r = Read(FiveItems());
  EXPECT_EQ(r.Status, 100);
  EXPECT_NE(PC.Stderr.find("Runtime error"), std::string::npos);
  EXPECT_FALSE(PC.HandlerInstalled);
}

TEST_F(TextFile, LinesKeepTheirFirst80Characters) {
  std::string title = "REM " + std::string(100, 'x');
  Read(Batch({"PICK_BAT A %0", title.c_str(), "REM a", "X"}));
  EXPECT_EQ(MenuTitle().Length, 76);  // 80 read, marker removed
}

// A batch file whose menu line holds its byte `index` at file offset `at`:
// a padding line, the call line and the title come first.
static std::string Placed(size_t at, const std::string& lines, size_t index) {
  const std::string head = "PICK_BAT A %0\r\nREM Title\r\n";
  size_t padding = at - index - head.size();  // the whole padding line, CR LF included
  std::string batch = "ECHO " + std::string(padding - 7, 'x') + "\r\n" + head + lines;
  EXPECT_EQ(batch[at], lines[index]) << "offset " << at;
  return batch;
}

// Line ends, a lone LF, a Ctrl-Z and the 81st column just before, at and just
// after the start of a second buffer, and what lies past column 80.
TEST_F(TextFile, LineRulesAtTheBufferEdgeAndPastColumn80) {
  struct Case {
    std::string What;
    std::string Batch;
    std::vector<std::string> Items;
  };
  std::vector<Case> cases;
  const std::string two = "REM Two\r\nX\r\n", xs(76, 'x');
  for (size_t at : {kTextBufferSize - 1u, kTextBufferSize + 0u, kTextBufferSize + 1u}) {
    const std::string where = " at offset " + std::to_string(at);
    cases.push_back({"CR LF" + where, Placed(at, "REM One\r\n" + two, 7), {"One", "Two"}});
    cases.push_back({"a CR alone" + where, Placed(at, "REM One\r" + two, 7), {"One", "Two"}});
    cases.push_back({"an LF alone" + where, Placed(at, "REM One\nmore\r\n" + two, 7), {"One\nmore", "Two"}});
    cases.push_back({"Ctrl-Z" + where, Placed(at, "REM On\x1A" "e\r\n" + two, 6), {"On"}});
    cases.push_back({"column 81" + where, Placed(at, "REM" + std::string(77, ' ') + "Hidden\r\n" + two, 80), {"", "Two"}});
  }
  cases.push_back({"a REM past column 80 makes no menu line",
                   Batch({"PICK_BAT A %0", "REM T", "REM One", ("ECHO " + xs + "REM").c_str(), "X"}), {"One"}});
  cases.push_back({"a REM past column 80 keeps the call line",
                   Batch({("PICK_BAT A %0" + std::string(67, ' ') + "REM").c_str(), "REM T", "REM One", "X"}), {"One"}});
  cases.push_back({"the call past column 80 is no call line",
                   Batch({("ECHO " + xs + "PICK_BAT A %0").c_str(), "REM T", "REM Wrong", "X", "PICK_BAT A %0", "REM T",
                          "REM Right", "X"}),
                   {"Right"}});
  for (const Case& c : cases) {
    Reset();
    AddKey(kEnter, 500);  // answers an error's key wait
    Result r = Read(c.Batch);
    EXPECT_EQ(r.Status, 1) << c.What;
    if (r.Status != 1) continue;
    std::vector<std::string> items;
    for (uint8_t k = 1; k <= ItemCount(); ++k) items.push_back(Item(k));
    EXPECT_EQ(items, c.Items) << c.What;
  }
}
