// Skips every case when the chosen DOS cannot run here, with the one line that says why.
#include <gtest/gtest.h>
#include <cstdio>
#include "runner.h"

namespace {
class DosAvailable : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string why = DosUnavailable();
    if (why.empty()) return;
    // A skip here skips every case, but the run still ends "[  PASSED  ]", which
    // CTest would count as passed: the line CTest takes for a skip goes first.
    std::printf("[  SKIPPED ] %s\n", why.c_str());
    GTEST_SKIP() << why;
  }
};
const ::testing::Environment* const kCheck = ::testing::AddGlobalTestEnvironment(new DosAvailable);
}  // namespace
