// Runs a batch file under DOSBox, headless, on a fresh C: drive holding the
// real PICK_BAT.COM and the test tools, and reads back what the batch file saw:
// its ERRORLEVEL, the text screen with the cursor, and the SET output.
#pragma once
#include <stdint.h>
#include <map>
#include <string>
#include <vector>

struct DosCase {
  std::string Batch;  // lines of RUN.BAT, "\n" between lines; its ERRORLEVEL is read after them
  std::map<std::string, std::string> Files;  // more files on C:
  int TimeoutSeconds = 40;
  bool Visible = false;  // a real window, where a display exists
};

struct DosOutcome {
  bool Finished = false;  // DOSBox ended by itself within the time-out
  int ErrorLevel = -1;    // -1 when the batch file never got to the read-back
  std::vector<uint8_t> Screen;  // 4000 bytes of characters and attributes
  int CursorColumn = -1, CursorRow = -1;  // 1-based
  std::string Set;  // the SET output after the run
  std::string Log;  // what DOSBox printed
  std::map<std::string, std::string> Files;  // files the run left on C: (top level, upper-case names)

  uint8_t Char(int column, int row) const;
  uint8_t Attr(int column, int row) const;
  std::string Row(int row) const;  // raw characters of a row
  std::string Text() const;        // the screen, box characters as Unicode
  bool HasVariable(const std::string& assignment) const;  // NAME=value as SET shows it
};

// Prints the screen of a run when a test fails.
#define DOS_SCREEN(o) SCOPED_TRACE("screen:\n" + (o).Text())

// Where the DOS build and the tools are.
std::string DosBuildDir();
DosOutcome RunDos(const DosCase& c);
// A key code for KEYS: scan code high, character low.
std::string KeyCodes(const std::vector<uint16_t>& codes);
std::string ScreenAsText(const std::vector<uint8_t>& screen);
