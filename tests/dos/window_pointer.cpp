#include "window_pointer.h"
#include "runner.h"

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

bool WindowPointer::Look() {
  Seen = GrabScreen(X);
  return !Seen.Pixels.empty();
}

bool WindowPointer::PointerAt(int column, int row) const {
  if (!InPicture(Seen, column, row)) return false;
  Cell c = ReadCell(Seen, column, row);
  if (c.Colours != 2) return false;
  for (int y = 0; y < kCellHeight; ++y)
    if (c.Shape[y] != (CurrentAdapter() == Adapter::Cga ? kCgaDiamond : kDiamond)[y]) return false;
  return true;
}

bool WindowPointer::HasColour(int column, int row, int colour) const {
  if (!InPicture(Seen, column, row) || colour < 0 || colour > 15) return false;
  Cell c = ReadCell(Seen, column, row);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (c.Pixels[y][x] == kPalette[colour]) return true;
  return false;
}

bool WindowPointer::SameGlyph(int column, int row, int likeColumn, int likeRow) const {
  if (!InPicture(Seen, column, row) || !InPicture(Seen, likeColumn, likeRow)) return false;
  Cell a = ReadCell(Seen, column, row), b = ReadCell(Seen, likeColumn, likeRow);
  return !Blank(a) && SameShape(a, b);
}

// The host pointer goes straight to the cell. X sends no motion for a move to
// where the pointer already is: a move after the first goes one pixel aside
// first.
bool WindowPointer::MoveTowards(int, int, int column, int row, int attempt) {
  if (attempt > 0) XdoTool(X, {"mousemove", std::to_string(HostX(column) + 1), std::to_string(HostY(row))});
  return XdoTool(X, {"mousemove", std::to_string(HostX(column)), std::to_string(HostY(row))});
}

bool WindowPointer::Button(int button, bool down) {
  return XdoTool(X, {down ? "mousedown" : "mouseup", std::to_string(button)});
}

bool WindowPointer::Key(const std::string& key) { return XdoTool(X, {"key", key}); }
