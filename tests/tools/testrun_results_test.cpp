// make test's summary, read from a JUnit file as CTest 3.25 writes it.
#include <gtest/gtest.h>
#include "../../tools/testrun/results.h"

static std::string Case(const std::string& name, const char* status, double seconds, const std::string& out,
                        const std::string& inner = "") {
  return "\t<testcase name=\"" + name + "\" classname=\"" + name + "\" time=\"" + std::to_string(seconds) +
         "\" status=\"" + status + "\">\n" + inner + "\t\t<system-out>" + out + "</system-out>\n\t</testcase>\n";
}

static std::string Skipped(const std::string& name, const std::string& reason) {
  return Case(name, "notrun", 0.02,
              "[ RUN      ] X.Y\n/src/tests/dos/x_test.cpp:12: Skipped\n" + reason + "\n[  SKIPPED ] X.Y (0 ms)\n",
              "\t\t<skipped message=\"SKIP_REGULAR_EXPRESSION_MATCHED\"/>\n");
}

static const std::string kRun =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuite name=\"(empty)\"\n\ttests=\"9\"\n\t>\n" +
    Case("unit.Options.Scan", "run", 0.01, "[       OK ] Options.Scan (0 ms)\n") +
    Case("dosbox.DosFlow.Ends", "run", 1.5, "") +
    Case("dosbox.DosSoak.Long", "run", 16.75, "") +
    Skipped("dosbox.DosPrinter.Prints", "DOSBox has no LPT1") +
    Skipped("dosbox.Lpt1/DosNoPrinter.AnswerYes/NoPort  # GetParam() = NoPort", "DOSBox has no LPT1") +
    Skipped("dosbox.DosShells.Secondary", "DOSBox&apos;s secondary shell is not its own parent") +
    Case("fourdos.DosMenu.Draws", "fail", 3.25,
         "/src/tests/dos/menu_test.cpp:40: Failure\nExpected equality of these values:\n  o.ErrorLevel\n"
         "    Which is: 2\nscreen:\n  &#x2550;&lt;Menu&gt; &amp; more\n",
         "\t\t<failure message=\"Failed\"/>\n") +
    Case("fourdos.DosMenu.Missing", "notrun", 0, "", "\t\t<skipped message=\"Unable to find executable\"/>\n") +
    Skipped("freedos.DosFlow.Ends", "FreeDOS image not found: set PICK_BAT_FREEDOS_IMG to a FreeDOS boot floppy image") +
    "</testsuite>\n";

TEST(TestRun, ReadsEachCaseWithItsOutcomeAndSkipReason) {
  std::vector<CaseResult> cases = ReadJunit(kRun);
  ASSERT_EQ(cases.size(), 9u);
  EXPECT_EQ(cases[0].Name, "unit.Options.Scan");
  EXPECT_EQ(cases[0].Result, CaseResult::Passed);
  EXPECT_DOUBLE_EQ(cases[2].Seconds, 16.75);
  EXPECT_EQ(cases[3].Result, CaseResult::Skipped);
  EXPECT_EQ(cases[5].Reason, "DOSBox's secondary shell is not its own parent");
  EXPECT_EQ(cases[6].Result, CaseResult::Failed);
  EXPECT_NE(cases[6].Output.find("  ═<Menu> & more\n"), std::string::npos) << cases[6].Output;
  // A case CTest could not start is no skip.
  EXPECT_EQ(cases[7].Result, CaseResult::Failed);
  EXPECT_EQ(cases[7].Reason, "did not run: Unable to find executable");
}

TEST(TestRun, SummarisesEachSetUpWithOneLinePerSkipReason) {
  EXPECT_EQ(Summary(ReadJunit(kRun)),
            "unit       1 case: 1 ran, 1 passed; 0.0 s in all, the longest 0.0 s (Options.Scan)\n"
            "dosbox     5 cases: 2 ran, 2 passed, 3 skipped; 18.3 s in all, the longest 16.8 s (DosSoak.Long)\n"
            "           2 skipped: DOSBox has no LPT1\n"
            "           1 skipped: DOSBox's secondary shell is not its own parent\n"
            "fourdos    2 cases: 2 ran, 0 passed, 2 FAILED; 3.2 s in all, the longest 3.2 s (DosMenu.Draws)\n"
            "           FAILED: DosMenu.Draws\n"
            "           FAILED: DosMenu.Missing\n"
            "freedos    1 case: 0 ran, 0 passed, 1 skipped\n"
            "           1 skipped: FreeDOS image not found: set PICK_BAT_FREEDOS_IMG to a FreeDOS boot floppy image\n"
            "cases: 3 passed, 2 failed, 4 skipped\n");
}

TEST(TestRun, AFailureIsReportedWithEverythingItPrinted) {
  std::string report = FailureReport(ReadJunit(kRun));
  EXPECT_EQ(report.find("==== FAILED fourdos.DosMenu.Draws (3.2 s)\n/src/tests/dos/menu_test.cpp:40: Failure\n"), 0u)
      << report;
  EXPECT_NE(report.find("    Which is: 2\nscreen:\n"), std::string::npos) << report;
  EXPECT_NE(report.find("==== FAILED fourdos.DosMenu.Missing (0.0 s): did not run: Unable to find executable\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("dosbox."), std::string::npos) << "only failures";
}
