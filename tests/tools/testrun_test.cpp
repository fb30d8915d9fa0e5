// make test's runner as CI sees it: its last line is CTest's own closing
// line, and its exit status is the test command's, on a run that passes and
// on one that fails.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <string>

namespace {

// A CTest run of two cases, the second as given: its output and its JUnit file.
std::string FakeCtest(bool secondPasses) {
  std::string junit = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuite name=\"(empty)\" tests=\"2\">\n") +
                      "<testcase name=\"unit.A.B\" classname=\"unit.A.B\" time=\"0.01\" status=\"run\"></testcase>\n" +
                      "<testcase name=\"unit.A.C\" classname=\"unit.A.C\" time=\"0.02\" status=\"" +
                      (secondPasses ? "run\">" : "fail\"><failure message=\"Failed\"/>") + "</testcase>\n</testsuite>\n";
  std::string out = std::string("1/2 Test #1: unit.A.B ......   Passed    0.01 sec\n") +
                    (secondPasses ? "2/2 Test #2: unit.A.C ......   Passed    0.02 sec\n\n"
                                    "100% tests passed, 0 tests failed out of 2\n"
                                  : "2/2 Test #2: unit.A.C ......***Failed    0.02 sec\n\n"
                                    "50% tests passed, 1 tests failed out of 2\n") +
                    "\nTotal Test time (real) =   0.03 sec\n" +
                    (secondPasses ? "" : "\nThe following tests FAILED:\n\t  2 - unit.A.C (Failed)\n");
  return "printf '%s' '" + junit + "' >\"$0\"; printf '%s' '" + out + "'; exit " + (secondPasses ? "0" : "8");
}

TEST(TestRunner, EndsWithCtestsClosingLineAndItsStatus) {
  static const struct {
    bool Passes;
    const char* LastLine;
    int Status;
  } kRuns[] = {{true, "100% tests passed, 0 tests failed out of 2", 0},
               {false, "50% tests passed, 1 tests failed out of 2", 8}};
  for (const auto& r : kRuns) {
    char dir[] = "/tmp/testrun.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string junit = std::string(dir) + "/junit.xml";
    std::string command = "'" TESTRUN "' '" + junit + "' '" + dir + "/ctest.log' sh -c \"$SCRIPT\" '" + junit + "'";
    setenv("SCRIPT", FakeCtest(r.Passes).c_str(), 1);
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    int status = pclose(p);
    unsetenv("SCRIPT");
    std::string last = out.substr(0, out.size() - 1);
    last = last.substr(last.rfind('\n') + 1);
    EXPECT_EQ(last, r.LastLine) << out;
    EXPECT_NE(out.find("cases: "), std::string::npos) << "the summary comes before it: " << out;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, r.Status) << out;
    system((std::string("rm -rf ") + dir).c_str());
  }
}

}  // namespace
