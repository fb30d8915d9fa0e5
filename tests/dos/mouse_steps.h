// Mouse actions for a run, carried out while the DOS runs: in a real DOSBox
// window under its own X server, or through a QEMU PC's monitor. A step that
// needs the program ready waits by looking at the screen, never by sleeping:
// the pointer drawn, a cell's colour, a glyph. Cells are counted from 1, as on
// the DOS screen.
#pragma once
#include <atomic>
#include <string>
#include <vector>

struct MouseStep {
  enum Kind { AwaitPointer, Point, Press, Release, Type, AwaitColour, AwaitSameGlyph } What = AwaitPointer;
  int Column = 0, Row = 0;          // the cell pointed at or looked at
  int Value = 0;                    // the X button (1 left, 2 middle, 3 right), or the VGA colour 0..15
  int LikeColumn = 0, LikeRow = 0;  // AwaitSameGlyph: the cell to look like
  std::string Key;                  // Type: an X key name such as Return
};

// X's button numbers. In DOSBox's mode the middle button never reaches the
// program (DOSBox keeps it).
const int kLeftButton = 1, kMiddleButton = 2, kRightButton = 3;

// The program's pointer is drawn somewhere: its window is open and the mouse set up.
MouseStep AwaitPointer();
// Moves the pointer onto the cell, after AwaitPointer, and waits until the
// program's pointer is drawn there.
MouseStep PointAt(int column, int row);
MouseStep Press(int button);
MouseStep Release(int button);
MouseStep TypeKey(const std::string& key);
MouseStep AwaitColour(int column, int row, int colour);  // some pixel of the cell has it
MouseStep AwaitSameGlyph(int column, int row, int likeColumn, int likeRow);  // the same shape, not blank

// A way of looking at the DOS screen and of working its pointer, buttons and
// keys. The questions are about the last look.
struct PointerWay {
  virtual ~PointerWay() = default;
  // Takes one look at the screen; false when it could not be read.
  virtual bool Look() = 0;
  virtual bool PointerAt(int column, int row) const = 0;  // the program's pointer is drawn on the cell
  virtual bool HasColour(int column, int row, int colour) const = 0;
  virtual bool SameGlyph(int column, int row, int likeColumn, int likeRow) const = 0;  // not blank
  // Moves the pointer from the cell it is seen on towards the cell (there at
  // once, or part of the way); attempt counts the moves of this Point step.
  virtual bool MoveTowards(int fromColumn, int fromRow, int column, int row, int attempt) = 0;
  virtual bool Button(int button, bool down) = 0;
  virtual bool Key(const std::string& key) = 0;
};

// Carries the steps out in order until stop is set; a wait gives up after
// waitSeconds. Returns true when every step was done; log gets a line a step.
bool PerformMouseSteps(PointerWay& way, const std::vector<MouseStep>& steps, int waitSeconds,
                       const std::atomic<bool>& stop, std::string* log);
