// End-to-end: menus under DOS, chosen with keys put in the BIOS buffer.
#include <gtest/gtest.h>
#include "platform/keys.h"
#include "runner.h"


// CLS puts the cursor on row 1, so the message row is 2 and the window (rows
// 10..16 for five items) moves it to 17.
static std::string FiveItems(const std::string& keys, const std::string& options = "") {
  return "CLS\n" + keys + "\nPICK_BAT A %0 " + options +
         "\nREM Main menu\nREM Word processor\nREM Spreadsheet\nREM Database\nREM Games\nREM Quit";
}

// The bar's attribute: white on red, or the monochrome set's reverse video.
static uint8_t Bar() { return PairAttr(0x4F, 0x78); }

static void ExpectWindowWithBarOn(const DosOutcome& o, int line) {
  // Width 20, five lines: frame 29..52 x 10..16, shadow at 53..54 and row 17.
  EXPECT_EQ(o.Char(29, 10), 0xD5);
  EXPECT_EQ(o.Char(52, 16), 0xBE);
  EXPECT_EQ(o.Row(10).substr(29, 9), "Main menu");
  EXPECT_EQ(o.Attr(29, 10), PairAttr(0x1E, 0x10));
  EXPECT_EQ(o.Attr(53, 12), PairAttr(0x07, 0x78));
  for (int row = 11; row <= 15; ++row)
    EXPECT_EQ(o.Attr(30, row), row == 10 + line ? Bar() : PairAttr(0x17, 0x10)) << "row " << row;
}

struct KeyCase {
  const char* Name;
  std::vector<uint16_t> Keys;
  const char* Options;
  int Level;
};

static void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }

class DosMenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DosMenuKeys, ChoosesTheLineAndLeavesTheWindow) {
  const KeyCase& c = GetParam();
  DosCase d;
  d.Batch = FiveItems("KEYS" + KeyCodes(c.Keys), c.Options);
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, c.Level);
  ExpectWindowWithBarOn(o, c.Level);
  EXPECT_EQ(o.CursorRow, 17) << "column 1 of the message row below the window";
  EXPECT_EQ(o.CursorColumn, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DosMenuKeys,
                         ::testing::Values(KeyCase{"HotKeySmall", {0x1F73}, "", 2}, KeyCase{"HotKeyCapital", {0x2247}, "", 4},
                                           KeyCase{"DownDownEnter", {kDown, kDown, kEnter}, "", 3},
                                           KeyCase{"End", {kEnd, kEnter}, "", 5},
                                           KeyCase{"EndHome", {kEnd, kHome, kEnter}, "", 1},
                                           KeyCase{"LineOption", {kEnter}, "L3", 3}),
                         [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.Name); });

// EA would take a drawn window away again before the end: SNAP copies the
// screen one second in, when a window drawn in stages of two seconds (W2000)
// would still be opening; the batch file waits for the copy.
TEST(DosMenu, EraseAfterWithATypedAheadHotKeyNeverDrawsTheWindow) {
  DosCase d;
  d.Batch = FiveItems("SNAP /W 18\nKEYS 2267", "EA W2000") + "\n" + LevelToFile("C:\\PICKED.TXT") +
            ":SNAP\nSNAP C:\\SNAP.TXT\nIF ERRORLEVEL 1 GOTO SNAP";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PICKED.TXT"].c_str()), 4);
  EXPECT_EQ(o.Row(3).substr(0, 24), "Your Choice was \"Games\"!");
  EXPECT_EQ(o.CursorRow, 4);
  const std::string& snap = o.Files["SNAP.TXT"];
  ASSERT_EQ(snap.size(), 4002u);
  std::vector<uint8_t> cells(snap.begin(), snap.end() - 2);
  std::string shown = ScreenAsText(cells);
  EXPECT_EQ(shown.find("\u2552"), std::string::npos) << "a frame one second in:\n" << shown;
}

TEST(DosMenu, TheClosingLineOfEraseAfterShowsWithStandardOutputToNul) {
  DosCase d;
  d.Batch = FiveItems("KEYS 2267", "EA > NUL");
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 4);
  EXPECT_EQ(o.Row(3).substr(0, 25), "Your Choice was \"Games\"! ");
  EXPECT_EQ(o.CursorRow, 4);
}

// Keys waiting when the menu starts choose with EA what they choose without
// it: each case runs both ways in one boot.
TEST(DosMenu, TypedAheadKeysChooseWithEraseAfterWhatTheyChooseWithout) {
  struct Case {
    const char* Keys;  // KEYS' arguments
    const char* Options;
    int Level;
  };
  const Case cases[] = {
      {"5000 1C0D", "B0", 2},                  // Down Enter
      {"4F00 1C0D", "B0", 3},                  // End Enter
      {"4800 1C0D", "B0", 3},                  // Up wraps to the last line
      {"/W 9 5000 /W 4 1C0D", "B700-2000", 2},  // Down and Enter pressed during the beep
  };
  DosCase d;
  d.Files["MENU.BAT"] = Crlf("@ECHO OFF\nPICK_BAT A %0 W0 %1 %2\nREM Menu\nREM Alpha\nREM Beta\nREM Gamma");
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    for (const char* erase : {"N", "E"}) {
      d.Batch += std::string("KEYS ") + cases[i].Keys + "\nCALL MENU " + cases[i].Options + (*erase == 'E' ? " EA" : "") +
                 "\n" + LevelToFile(std::string("C:\\") + erase + std::to_string(i) + ".TXT");
    }
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(cases[i].Keys);
    EXPECT_EQ(o.Files["N" + std::to_string(i) + ".TXT"], std::to_string(cases[i].Level) + "\r\n") << "without EA";
    EXPECT_EQ(o.Files["E" + std::to_string(i) + ".TXT"], std::to_string(cases[i].Level) + "\r\n") << "with EA";
  }
}

// A closing line of two rows: the batch file's next output comes below both.
TEST(DosMenu, TheNextOutputLandsBelowAClosingLineThatWraps) {
  std::string item = "Long" + std::string(71, '-') + "!";  // 76 characters
  DosCase d;
  d.Batch = "CLS\nKEYS 1C0D\nPICK_BAT A %0 EA B0\nREM Menu\nREM " + item + "\nECHO next output";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 1);
  std::string line = "Your Choice was \"" + item + "\"!";
  EXPECT_EQ(o.Row(3), line.substr(0, 80));
  EXPECT_EQ(o.Row(4).substr(0, 15), line.substr(80));
  EXPECT_EQ(o.Row(5).substr(0, 11), "next output");
}

// The largest menu fills all 25 rows; its last line ends with the highest level.
TEST(DosMenu, TheLastOf23ItemsEndsWith23) {
  DosCase d;
  d.Batch = "CLS\nKEYS" + KeyCodes({kEnd, kEnter}) + "\nPICK_BAT A %0\nREM Many";
  for (int i = 1; i <= 23; ++i) d.Batch += "\nREM Item " + std::to_string(i);
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 23);
  EXPECT_NE(o.Row(1).find("Many"), std::string::npos) << "the title on the top row";
  size_t at = o.Row(24).find("Item 23");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(o.Attr(static_cast<int>(at) + 1, 24), Bar()) << "the bar on the last line";
  EXPECT_EQ(o.Row(25).find("Item"), std::string::npos);
}

TEST(DosMenu, TimeOutEndsWithTheHighlightedLine) {
  DosCase d;
  d.Batch = FiveItems("", "T1 L2");
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 2);
  // Width 26: frame 26..55; the hint is centred on the bottom edge.
  EXPECT_NE(o.Row(16).find("You Made No Choice!"), std::string::npos);
  EXPECT_EQ(o.Attr(27, 12), Bar());
}

TEST(DosMenu, EscOnlyStopsTheCountdown) {
  DosCase d;
  d.Batch = FiveItems("KEYS 011B /W 60 5000 1C0D", "T2");  // Enter comes after the 2 seconds
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 2);
  EXPECT_EQ(o.Row(16).find("No Choice"), std::string::npos);
}

// Each error writes its line on the message row (row 2 after CLS) and waits for the key.
struct FileErrorCase {
  const char* Name;
  const char* Call;       // the line that calls the program
  const char* MenuFile;   // MENU.BAT, or none
  int Level;
  const char* Line;       // the start of row 2
};

static void PrintTo(const FileErrorCase& c, std::ostream* os) { *os << c.Name; }

class DosMenuFile : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(DosMenuFile, EndsWithItsCodeAndMessage) {
  const FileErrorCase& c = GetParam();
  DosCase d;
  if (c.MenuFile) d.Files["MENU.BAT"] = c.MenuFile;
  d.Batch = std::string("CLS\nKEYS /I 1C0D\n") + c.Call;
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, c.Level);
  std::string line = c.Line;
  EXPECT_EQ(o.Row(2).substr(0, line.size()), line);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DosMenuFile,
    ::testing::Values(
        FileErrorCase{"MissingIdentifierIs27WithTheFullPath", "PICK_BAT q menu",
                      "@ECHO OFF\r\nPICK_BAT A %0\r\nREM T\r\nREM One\r\n", 27,
                      "Did not find \"Pick_Bat Q\" in C:\\MENU.BAT "},
        FileErrorCase{"ACommandBelowTheCallLineIs28", "PICK_BAT A %0\nECHO no menu here", nullptr, 28,
                      "Error in Bat File. Was not able to read data."},
        FileErrorCase{"ANameFoundNowhereIs26", "PICK_BAT A sub\\nothing", nullptr, 26,
                      "File C:\\SUB\\NOTHING.BAT not found.  "},
        // NUL opens as a device whatever the extension; reading it never ended in DOSBox.
        FileErrorCase{"ADeviceNameIs26", "PICK_BAT A NUL", nullptr, 26, "File C:\\NUL.BAT not found.  "}),
    [](const ::testing::TestParamInfo<FileErrorCase>& i) { return std::string(i.param.Name); });

// A remark and a label that name the program with the identifier, above the
// real call: DOS never runs them, so neither is the call line.
TEST(DosMenu, ARemarkOrLabelNamingTheProgramIsNoCallLine) {
  DosCase d;
  d.Batch = FiveItems(":: This file shows how PICK_BAT draws a menu.\n:PICK_BAT DRAWS\nKEYS 1C0D /I 1C0D");
  d.Batch.replace(d.Batch.find("PICK_BAT A %0"), 13, "PICK_BAT D %0");
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  ASSERT_EQ(o.ErrorLevel, 1);
  ExpectWindowWithBarOn(o, 1);
}

TEST(DosMenu, CtrlArrowsMoveTheWindowAndTheCursorStaysBelowWhereItOpened) {
  DosCase d;
  d.Batch = FiveItems("KEYS" + KeyCodes({kCtrlRight, kCtrlDown, kEnter}));
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 1);
  EXPECT_EQ(o.Char(30, 11), 0xD5);
  EXPECT_EQ(o.Char(53, 17), 0xBE);
  EXPECT_EQ(o.Attr(31, 12), Bar());
  EXPECT_EQ(o.CursorRow, 17) << "the row below the window as it was opened (rows 10..16)";
  EXPECT_EQ(o.CursorColumn, 1);
}

TEST(DosMenu, EraseBeforeAndTopLeftPlacement) {
  DosCase d;
  d.Batch = "CLS\nKEYS 1C0D\nPICK_BAT A %0 EB PTL\nREM Corner\nREM One\nREM Two";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 1);
  EXPECT_EQ(o.Char(1, 1), 0xD5);
  EXPECT_EQ(o.Row(1).substr(1, 6), "Corner");
  EXPECT_EQ(o.Row(10), std::string(80, ' ')) << "the screen was cleared first";
  EXPECT_EQ(o.CursorRow, 5) << "the row below the bottom frame (row 4)";
}

TEST(DosLookup, ABatchFileFoundThroughPath) {
  DosCase d;
  d.Files["BAT/PMENU.BAT"] = "@ECHO OFF\r\nPICK_BAT A %0\r\nREM From PATH\r\nREM One\r\nREM Two\r\n";
  d.Batch = "SET PATH=C:\\DOS;C:\\BAT\nKEYS 5000 1C0D\nCALL PMENU";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 2);
  EXPECT_NE(o.Text().find("From PATH"), std::string::npos);
}

// PATH of 60 entries, 478 characters, built in steps short enough for a
// batch line, with the batch file's directory last.
TEST(DosLookup, ABatchFileFoundThroughAPathOfMoreThan255Characters) {
  // Measured: a SET line that expands to 128 characters hangs COMMAND.COM of
  // MS-DOS 4.00; FreeCOM refuses one of 256 ("Line too long"); SvarCOM
  // keeps the first 254 of such a line.
  if (CurrentDos() == DosKind::MsDos) GTEST_SKIP() << "COMMAND.COM hangs on a batch line longer than 127 characters";
  if (CurrentDos() == DosKind::FreeDos) GTEST_SKIP() << "FreeCOM refuses a batch line longer than 255 characters";
  if (CurrentDos() == DosKind::EdrDos) GTEST_SKIP() << "SvarCOM cuts a batch line after 254 characters";
  DosCase d;
  d.Files["BAT/PMENU.BAT"] = Crlf("@ECHO OFF\nPICK_BAT A %0\nREM From a long PATH\nREM One\nREM Two");
  std::string path;
  for (int i = 1; i <= 59; ++i) {
    path += "C:\\D" + std::to_string(100 + i) + ";";
    if (i % 8 == 0) d.Batch += "SET PATH=" + std::string(i == 8 ? "" : "%PATH%") + path.substr(path.size() - 64) + "\n";
  }
  d.Batch += "SET PATH=%PATH%" + path.substr(path.size() - 3 * 8) + "C:\\BAT\nKEYS 5000 1C0D /E 18 1C0D\nCALL PMENU";  // the last Enter for an error's wait
  path += "C:\\BAT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  ASSERT_TRUE(o.HasVariable("PATH=" + path)) << o.Set;
  EXPECT_EQ(o.ErrorLevel, 2);
  EXPECT_NE(o.Text().find("From a long PATH"), std::string::npos);
}

TEST(DosMenu, TheCountryCaseMapReplacesTheBuiltInTable) {
  // DOSBox's (and DOSBox-X's) case map returns every character unchanged, so after the refill
  // an e with acute accent (82h) no longer chooses the line whose hot key is E.
  // FreeDOS's and MS-DOS's maps make it an E, as the built-in table does:
  // there it chooses Edit.
  DosCase d;
  d.Batch = "KEYS 0082 /W 10 1C0D\nPICK_BAT A %0\nREM T\nREM One\nREM Edit";
  DosOutcome o = RunDos(d);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, CurrentDos() == DosKind::DosBox || CurrentDos() == DosKind::DosBoxX ? 1 : 2);
}

// The blink switch outlives the run. On a VGA the attribute controller is
// read, not the BIOS's copy, which QEMU's video BIOS leaves as it was; on a
// CGA and Hercules that copy, as their register cannot be read.
TEST(DosMenu, BrightBackgroundsAfterTheRunBlinkingWithFPlus) {
  if (CurrentAdapter() == Adapter::Ega || CurrentAdapter() == Adapter::PcJr)
    GTEST_SKIP() << "an EGA's and a PCjr's blink switch cannot be read back";
  for (const char* options : {"", "F+"}) {
    DosCase d;
    d.Batch = std::string("SCRDUMP C:\\BEFORE.TXT\nKEYS 1C0D\nPICK_BAT A %0 ") + options + "\nREM T\nREM One";
    DosOutcome o = RunDos(d);
    ASSERT_TRUE(o.Finished) << o.Log;
    EXPECT_EQ(o.ErrorLevel, 1);
    EXPECT_EQ(BlinkingOf(o.Files["BEFORE.TXT"]), 1) << "blinking at start";
    EXPECT_EQ(o.Blinking, *options ? 1 : 0) << options;
  }
}

// What the window shows, read from DOSBox's picture of the screen: set 9's
// light blue background, or blue under blinking text with F+.
TEST(DosMenu, SetNineShowsALightBlueBackgroundOrBlueWithFPlus) {
  if (CurrentDos() != DosKind::DosBox) GTEST_SKIP() << "the screen's picture is read from DOSBox's window only";
  if (CurrentAdapter() == Adapter::Hercules) GTEST_SKIP() << "the screen's picture is read on a 640 x 400 window of 8 x 16 cells";
  if (CurrentAdapter() == Adapter::Ega) GTEST_SKIP() << "DOSBox's EGA ignores INT 10h 1003h, which a real EGA's BIOS has";
  const int kBlue = 1, kLightBlue = 9;
  for (const char* options : {"", "F+"}) {
    DosCase d;
    // Two items: the frame on rows 11..14 from column 29, the line Two on row 13.
    d.Batch = std::string("PICK_BAT A %0 C9 ") + options + "\nREM Menu\nREM One\nREM Two";
    d.Mouse = {AwaitColour(45, 13, *options ? kBlue : kLightBlue), TypeKey("Return")};
    DosOutcome o = RunDos(d);
    DOS_SCREEN(o);
    ASSERT_TRUE(o.Finished) << o.Log;
    EXPECT_TRUE(o.MouseDone) << options << "\n" << o.Log;
    EXPECT_EQ(o.ErrorLevel, 1);
    EXPECT_EQ(o.Attr(45, 13), 0x97);
  }
}
