// End-to-end: the help printed on LPT1. QEMU's and DOSBox-X's printers write
// into a file, which DOSBox has no counterpart of, so the cases that need a
// printer or a port skip there.
#include <gtest/gtest.h>
#include "runner.h"

static const char kPause[] = "Press any key to continue!";

#define SKIP_WITHOUT_PRINTER() \
  if (CurrentDos() == DosKind::DosBox) GTEST_SKIP() << "DOSBox has no LPT1"

TEST(DosPrinter, PrintsTheScreensHelpPageForPageAndEndsWith0) {
  SKIP_WITHOUT_PRINTER();
  DosCase d;
  // The screen version first, into a file: Enter, then a key for each pause.
  d.Batch = "KEYS 1C0D /I 2D78 2D78\nPICK_BAT > C:\\HELP.TXT\n" + LevelToFile("C:\\SCREEN.TXT") +
            "KEYS 1559 1C0D\nPICK_BAT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_EQ(atoi(o.Files["SCREEN.TXT"].c_str()), 0);
  const std::string& screen = o.Files["HELP.TXT"];
  // In the file every answered prompt ends its line.
  const std::string question = "Enter=N)?\r\n", pause = std::string(kPause) + "\r\n";
  size_t start = screen.find(question);
  ASSERT_NE(start, std::string::npos) << screen;
  start += question.size();
  size_t first = screen.find(pause, start);
  ASSERT_NE(first, std::string::npos) << screen;
  size_t second = screen.find(pause, first + 1);
  ASSERT_NE(second, std::string::npos) << screen;
  std::string page1 = screen.substr(start, first - start);
  std::string page2 = screen.substr(first + pause.size(), second - first - pause.size());
  // The screen's first page ends with two lines about the next screen.
  const std::string next = "        options: Options are listed on the next screen.\r\n\r\n";
  ASSERT_GT(page1.size(), next.size());
  ASSERT_EQ(page1.substr(page1.size() - next.size()), next);
  page1.erase(page1.size() - next.size());
  EXPECT_EQ(o.Printed, page1 + page2 + "\f\r\n");
  EXPECT_EQ(page1.substr(0, 24), "PICK_BAT, Version 2.11\r\n");
}

struct NoPrinterCase {
  const char* Name;
  const char* Before;  // lines before the call
  int Level;
  const char* Shown;  // on the screen afterwards, or empty
};

static void PrintTo(const NoPrinterCase& c, std::ostream* os) { *os << c.Name; }

class DosNoPrinter : public ::testing::TestWithParam<NoPrinterCase> {};

// DOSBox has no LPT1 at all: a Y there sends the help nowhere, as with no port listed.
TEST_P(DosNoPrinter, AnswerYes) {
  const NoPrinterCase& c = GetParam();
  if (c.Level == 101) SKIP_WITHOUT_PRINTER();
  DosCase d;
  d.Lpt1 = Printer::None;
  d.Batch = std::string(c.Before) + "CLS\nKEYS 1559 1C0D\nPICK_BAT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  // DOSBox-X's own DOS fails a write to LPT1 when no port is listed, as when
  // nothing answers at one: the program reports it in both cases.
  const bool failed = c.Level == 101 || CurrentDos() == DosKind::DosBoxX;
  EXPECT_EQ(o.ErrorLevel, failed ? 101 : c.Level);
  std::string shown = failed ? "Runtime error: output failed." : c.Shown;
  // Below the question no help, on the screen instead: at most the error line.
  int question = 0;
  for (int row = 1; row <= 25 && question == 0; ++row)
    if (o.Row(row).find("Would you like the help screens printed") != std::string::npos) question = row;
  ASSERT_NE(question, 0);
  std::string below;
  for (int row = question + 1; row <= 25; ++row) {
    std::string line = o.Row(row);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) below += line + "\n";
  }
  EXPECT_EQ(below, shown.empty() ? "" : shown + "\n");
  EXPECT_EQ(o.Printed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lpt1, DosNoPrinter,
    ::testing::Values(
        // A port with nothing behind it: the BIOS reports the printer out of paper.
        NoPrinterCase{"NothingAtThePortIsARunTimeError101", "LPTPORT 378\n", 101, "Runtime error: output failed."},
        // With no port listed the BIOS reports nothing wrong, so DOS takes the
        // text and drops it, as on a PC without a printer port: the program
        // cannot tell.
        NoPrinterCase{"NoPortDropsTheTextWithoutAnError", "", 0, ""}),
    [](const ::testing::TestParamInfo<NoPrinterCase>& i) { return std::string(i.param.Name); });
