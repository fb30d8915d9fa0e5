// Mouse actions for a run in a real DOSBox window under its own X server
// (DOSBox only). A step that needs the program ready waits by looking at the
// window, never by sleeping: the pointer drawn, a cell's colour, a glyph.
// Cells are counted from 1, as on the DOS screen.
#pragma once
#include <atomic>
#include <string>
#include <vector>

struct XServer;

struct MouseStep {
  enum Kind { AwaitPointer, Point, Press, Release, Type, AwaitColour, AwaitSameGlyph } What = AwaitPointer;
  int Column = 0, Row = 0;          // the cell pointed at or looked at
  int Value = 0;                    // the X button (1 left, 3 right), or the VGA colour 0..15
  int LikeColumn = 0, LikeRow = 0;  // AwaitSameGlyph: the cell to look like
  std::string Key;                  // Type: an X key name such as Return
};

// In this DOSBox mode the middle button never reaches the program (DOSBox
// keeps it), so a chord can only be left and right.
const int kLeftButton = 1, kRightButton = 3;

// The program's pointer is drawn somewhere: its window is open and the mouse set up.
MouseStep AwaitPointer();
// Moves the host pointer onto the cell, after AwaitPointer, and waits until the
// program's pointer is drawn there.
MouseStep PointAt(int column, int row);
MouseStep Press(int button);
MouseStep Release(int button);
MouseStep TypeKey(const std::string& key);
MouseStep AwaitColour(int column, int row, int colour);  // some pixel of the cell has it
MouseStep AwaitSameGlyph(int column, int row, int likeColumn, int likeRow);  // the same shape, not blank

// Carries the steps out in order until stop is set; a wait gives up after
// waitSeconds. Returns true when every step was done; log gets a line a step.
bool PerformMouseSteps(const XServer& x, const std::vector<MouseStep>& steps, int waitSeconds,
                       const std::atomic<bool>& stop, std::string* log);
