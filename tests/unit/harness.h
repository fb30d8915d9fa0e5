// Shared set-up for the host tests: a fresh simulated PC and helpers to show it.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "platform/sim/sim.h"

// Prints the whole screen when a test fails, so a reader sees the window.
#define SCREEN_TRACE() SCOPED_TRACE("screen:\n" + sim::ScreenText())

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  // A batch file on C: and a run whose command tail names it.
  sim::Result RunMenu(const std::string& batch, const std::string& tail, const std::string& name = "C:\\MENU.BAT") {
    sim::PutFile(name, batch);
    return sim::Start(tail);
  }
};
