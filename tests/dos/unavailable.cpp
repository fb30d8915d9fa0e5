// Skips every case when the chosen DOS cannot run here, with the one line that says why.
#include <gtest/gtest.h>
#include "runner.h"

namespace {
class DosAvailable : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string why = DosUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
  }
};
const ::testing::Environment* const kCheck = ::testing::AddGlobalTestEnvironment(new DosAvailable);
}  // namespace
