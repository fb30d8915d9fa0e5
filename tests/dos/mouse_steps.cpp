#include "mouse_steps.h"
#include <stdio.h>
#include <time.h>
#include <unistd.h>
#include <functional>
#include "runner.h"
#include "xserver.h"

// [sdl] output=surface, windowresolution=original and [render] scaler=none
// put the 80x25 text screen at 0,0 of the X screen, 8 pixels a column and 16
// a row.
const int kCellWidth = 8, kCellHeight = 16;

// Where the host pointer hits a cell: with autolock=false DOSBox hands each X
// motion on as an absolute position, scaled in text mode by 720 pixels across
// the 640-pixel window.
// DOSBox's CGA hands the X position on unscaled, in a text mode of 8 by 8
// pixels a cell (measured: the window's left half of rows 1 to 25 is its top
// half).
static int HostX(int column) {
  if (CurrentAdapter() == Adapter::Cga) return (column - 1) * 8 + 4;
  return ((column - 1) * kCellWidth + 4) * 639 / 720;
}
static int HostY(int row) {
  if (CurrentAdapter() == Adapter::Cga) return (row - 1) * 8 + 4;
  return (row - 1) * kCellHeight + kCellHeight / 2;
}

// DOSBox's VGA text colours.
static const uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Character 04h, the program's text pointer, in DOSBox's 8x16 font.
static const uint8_t kDiamond[16] = {0, 0, 0, 0, 0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0, 0, 0, 0, 0};
// On a CGA: its 8x8 font, every line shown twice.
static const uint8_t kCgaDiamond[16] = {0x10, 0x10, 0x38, 0x38, 0x7C, 0x7C, 0xFE, 0xFE,
                                        0x7C, 0x7C, 0x38, 0x38, 0x10, 0x10, 0, 0};

struct Cell {
  uint32_t Pixels[kCellHeight][kCellWidth];
  int Colours = 0;     // how many different colours
  uint8_t Shape[kCellHeight] = {};  // a bit for each pixel not in the cell's most frequent colour
};

static bool InPicture(const Picture& p, int column, int row) {
  return column >= 1 && row >= 1 && column * kCellWidth <= p.Width && row * kCellHeight <= p.Height;
}

static Cell ReadCell(const Picture& p, int column, int row) {
  Cell c;
  uint32_t seen[kCellWidth * kCellHeight];
  int counts[kCellWidth * kCellHeight] = {};
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      uint32_t v = p.At((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
      c.Pixels[y][x] = v;
      int k = 0;
      while (k < c.Colours && seen[k] != v) ++k;
      if (k == c.Colours) seen[c.Colours++] = v;
      ++counts[k];
    }
  int most = 0;
  for (int k = 1; k < c.Colours; ++k)
    if (counts[k] > counts[most]) most = k;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (c.Pixels[y][x] != seen[most]) c.Shape[y] = static_cast<uint8_t>(c.Shape[y] | 0x80 >> x);
  return c;
}

static bool Blank(const Cell& c) {
  for (uint8_t bits : c.Shape)
    if (bits) return false;
  return true;
}

static bool SameShape(const Cell& a, const Cell& b) {
  for (int y = 0; y < kCellHeight; ++y)
    if (a.Shape[y] != b.Shape[y]) return false;
  return true;
}

static bool PointerAt(const Picture& p, int column, int row) {
  if (!InPicture(p, column, row)) return false;
  Cell c = ReadCell(p, column, row);
  if (c.Colours != 2) return false;
  for (int y = 0; y < kCellHeight; ++y)
    if (c.Shape[y] != (CurrentAdapter() == Adapter::Cga ? kCgaDiamond : kDiamond)[y]) return false;
  return true;
}

static bool PointerAnywhere(const Picture& p) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (PointerAt(p, column, row)) return true;
  return false;
}

static bool HasColour(const Picture& p, int column, int row, int colour) {
  if (!InPicture(p, column, row) || colour < 0 || colour > 15) return false;
  Cell c = ReadCell(p, column, row);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (c.Pixels[y][x] == kPalette[colour]) return true;
  return false;
}

static bool SameGlyph(const Picture& p, const MouseStep& s) {
  if (!InPicture(p, s.Column, s.Row) || !InPicture(p, s.LikeColumn, s.LikeRow)) return false;
  Cell a = ReadCell(p, s.Column, s.Row), b = ReadCell(p, s.LikeColumn, s.LikeRow);
  return !Blank(a) && SameShape(a, b);
}

static double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Grabs the screen until seen holds, for at most seconds; false when stopped or out of time.
static bool Await(const XServer& x, double seconds, const std::atomic<bool>& stop,
                  const std::function<bool(const Picture&)>& seen) {
  double limit = Now() + seconds;
  while (!stop && Now() < limit) {
    Picture p = GrabScreen(x);
    if (!p.Pixels.empty() && seen(p)) return true;
    usleep(20000);
  }
  return false;
}

static bool MoveTo(const XServer& x, int column, int row, int nudge) {
  return XdoTool(x, {"mousemove", std::to_string(HostX(column) + nudge), std::to_string(HostY(row))});
}

static std::string Describe(const MouseStep& s) {
  std::string cell = std::to_string(s.Column) + "," + std::to_string(s.Row);
  switch (s.What) {
    case MouseStep::AwaitPointer: return "await the pointer";
    case MouseStep::Point: return "point at " + cell;
    case MouseStep::Press: return "press button " + std::to_string(s.Value);
    case MouseStep::Release: return "release button " + std::to_string(s.Value);
    case MouseStep::Type: return "type " + s.Key;
    case MouseStep::AwaitColour: return "await colour " + std::to_string(s.Value) + " at " + cell;
    case MouseStep::AwaitSameGlyph:
      return "await the glyph of " + std::to_string(s.LikeColumn) + "," + std::to_string(s.LikeRow) + " at " + cell;
  }
  return "?";
}

static bool Perform(const XServer& x, const MouseStep& s, int waitSeconds, const std::atomic<bool>& stop) {
  switch (s.What) {
    case MouseStep::AwaitPointer:
      return Await(x, waitSeconds, stop, PointerAnywhere);
    case MouseStep::Point: {
      if (!Await(x, waitSeconds, stop, PointerAnywhere)) return false;
      double limit = Now() + waitSeconds;
      // X sends no motion for a move to where the pointer already is: a retry
      // goes one pixel aside first.
      for (int attempt = 0; !stop && Now() < limit; ++attempt) {
        if (attempt > 0) MoveTo(x, s.Column, s.Row, 1);
        if (!MoveTo(x, s.Column, s.Row, 0)) return false;
        if (Await(x, 3, stop, [&](const Picture& p) { return PointerAt(p, s.Column, s.Row); })) return true;
      }
      return false;
    }
    case MouseStep::Press:
      return XdoTool(x, {"mousedown", std::to_string(s.Value)});
    case MouseStep::Release:
      return XdoTool(x, {"mouseup", std::to_string(s.Value)});
    case MouseStep::Type:
      return XdoTool(x, {"key", s.Key});
    case MouseStep::AwaitColour:
      return Await(x, waitSeconds, stop, [&](const Picture& p) { return HasColour(p, s.Column, s.Row, s.Value); });
    case MouseStep::AwaitSameGlyph:
      return Await(x, waitSeconds, stop, [&](const Picture& p) { return SameGlyph(p, s); });
  }
  return false;
}

bool PerformMouseSteps(const XServer& x, const std::vector<MouseStep>& steps, int waitSeconds,
                       const std::atomic<bool>& stop, std::string* log) {
  double start = Now();
  for (const MouseStep& s : steps) {
    bool done = Perform(x, s, waitSeconds, stop);
    char at[32];
    snprintf(at, sizeof at, " (%.2f s)", Now() - start);
    *log += "mouse: " + Describe(s) + (done ? " done" : " NOT DONE") + at + "\n";
    if (!done) return false;
  }
  return true;
}

static MouseStep Step(MouseStep::Kind what, int column = 0, int row = 0, int value = 0) {
  MouseStep s;
  s.What = what;
  s.Column = column;
  s.Row = row;
  s.Value = value;
  return s;
}

MouseStep AwaitPointer() { return Step(MouseStep::AwaitPointer); }
MouseStep PointAt(int column, int row) { return Step(MouseStep::Point, column, row); }
MouseStep Press(int button) { return Step(MouseStep::Press, 0, 0, button); }
MouseStep Release(int button) { return Step(MouseStep::Release, 0, 0, button); }
MouseStep AwaitColour(int column, int row, int colour) { return Step(MouseStep::AwaitColour, column, row, colour); }

MouseStep TypeKey(const std::string& key) {
  MouseStep s = Step(MouseStep::Type);
  s.Key = key;
  return s;
}

MouseStep AwaitSameGlyph(int column, int row, int likeColumn, int likeRow) {
  MouseStep s = Step(MouseStep::AwaitSameGlyph, column, row);
  s.LikeColumn = likeColumn;
  s.LikeRow = likeRow;
  return s;
}
