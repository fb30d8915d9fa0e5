// Shared set-up for the host tests: a fresh simulated PC and helpers to show it.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include "platform/keys.h"
#include "platform/sim/sim.h"

// Prints the whole screen when a test fails, so a reader sees the window.
#define SCREEN_TRACE() SCOPED_TRACE("screen:\n" + sim::ScreenText())

// Lines joined with CR LF, as a DOS batch file holds them.
inline std::string Batch(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// A five-item menu for identifier A.
inline std::string FiveItems() {
  return Batch({"@ECHO OFF", "PICK_BAT A %0", "REM Main menu", "REM Word processor", "REM Spreadsheet",
                "REM Database", "REM Games", "REM Quit", "IF ERRORLEVEL 5 GOTO END"});
}

// A menu of n items for identifier A, ended by a command.
inline std::string Items(int n) {
  std::string b = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= n; ++i) b += "REM item " + std::to_string(i) + "\r\n";
  return b + "GOTO X\r\n";
}

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  // A batch file on C: and a run whose command tail names it.
  sim::Result RunMenu(const std::string& batch, const std::string& tail, const std::string& name = "C:\\MENU.BAT") {
    sim::PutFile(name, batch);
    return sim::Start(tail);
  }
};
