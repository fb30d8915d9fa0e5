#include "window.h"
#include "../memory.h"
#include "../timer.h"
#include "../stackargs.h"

// What lies under the frame and the shadow, and the frame while it moves, row
// after row; one window per run.
UNCLEARED static uint16_t Under[(kFrameColumns + 2) * (kFrameRows + 1)];
UNCLEARED static uint16_t Moving[kFrameColumns * kFrameRows];

static uint16_t Cell(uint8_t attribute, uint8_t c) { return static_cast<uint16_t>((attribute << 8) | c); }

STACK_ARGUMENTS bool FramedWindow::Create(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, const WindowColors& colors) {
  if (left < 2 || top < 2 || right > ScreenColumns() - 1 || bottom > ScreenRows() - 1 || left > right || top > bottom ||
      right - left + 3 > kFrameColumns || bottom - top + 3 > kFrameRows)
    return false;
  Left = left; Top = top; Right = right; Bottom = bottom;
  Colors = colors;
  // The frame's corners and edges around a blank interior, as a box is drawn.
  static const uint8_t kBox[kBoxCells] = {0xD5, 0xCD, 0xB8, 0xB3, ' ', 0xB3, 0xD4, 0xCD, 0xBE};
  for (unsigned i = 0; i < kBoxCells; ++i) Box[i] = Cell(i == 4 ? colors.Normal : colors.Frame, kBox[i]);
  HeaderCount = 0;
  StageDelay = 0;
  Shadow = false;
  Shown = false;
  return true;
}

uint8_t FramedWindow::AddHeader(const Text& label, HeaderPlace place) {
  if (HeaderCount >= kHeaderSlots) return kHeaderSlots;
  Headers[HeaderCount].Label = label;
  Headers[HeaderCount].Place = place;
  return HeaderCount++;
}

void FramedWindow::ChangeHeader(uint8_t slot, const Text& label) {
  if (slot >= HeaderCount) return;
  Headers[slot].Label = label;
  if (!Shown) return;
  ScreenBeginUpdate();
  DrawEdge(Headers[slot].Place == kTopLeft || Headers[slot].Place == kTopRight);
  ScreenEndUpdate();
}

// Stage k of the display (k cells in from the frame on the longer side, in
// proportion on the other); stage 0 is the frame itself.
void FramedWindow::DrawStage(uint8_t k) {
  uint16_t w = Right - Left + 2, h = Bottom - Top + 2;  // extents (cells - 1)
  uint16_t ix = k, iy = k;
  if (w >= h) iy = static_cast<uint16_t>(static_cast<uint16_t>(k * h) / w);
  else ix = static_cast<uint16_t>(static_cast<uint16_t>(k * w) / h);
  ScreenPutBox(Left - 1u + ix, Top - 1u + iy, w + 1u - 2u * ix, h + 1u - 2u * iy, Box);
}

// Writes the header over its frame edge.
void FramedWindow::DrawHeader(const Header& h, unsigned row) const {
  uint8_t width = static_cast<uint8_t>(Right - Left + 1);
  // Never over the right-hand corner: the text ends at the last interior column at most.
  uint8_t count = h.Label.Length < width ? h.Label.Length : width;
  uint8_t spare = static_cast<uint8_t>(width - count);
  uint8_t skip = h.Place == kTopLeft ? 0 : h.Place == kBottomCentre ? static_cast<uint8_t>(spare / 2u) : spare;
  uint16_t cells[kFrameColumns];
  for (uint16_t i = 0; i < count; ++i) cells[i] = Cell(Colors.Header, static_cast<uint8_t>(h.Label.Chars[i]));
  ScreenWriteRows(Left + skip, row, count, 1, cells);
}

void FramedWindow::DrawEdge(bool top) {
  uint8_t row = top ? static_cast<uint8_t>(Top - 1) : static_cast<uint8_t>(Bottom + 1);
  ScreenPutRun(Left - 1u, row, Right - Left + 3u, Box + (top ? kBoxTop : kBoxBottom));
  for (const Header* h = Headers; h < Headers + HeaderCount; ++h) {
    bool onTop = h->Place == kTopLeft || h->Place == kTopRight;
    if (onTop == top) DrawHeader(*h, row);
  }
}

// What the window covers from its top-left frame corner on: the frame and,
// with a shadow, two columns right and one row below; the screen's row
// copies cut that at the screen's edge, the same way for the save and the
// restore.
void FramedWindow::CopyUnder(bool restore) {
  uint8_t extra = Shadow ? 2 : 0;
  uint8_t count = static_cast<uint8_t>(Right - Left + 3 + extra), rows = static_cast<uint8_t>(Bottom - Top + 3 + extra / 2);
  if (restore) ScreenWriteRows(Left - 1u, Top - 1u, count, rows, Under);
  else ScreenReadRows(Left - 1u, Top - 1u, count, rows, Under);
}

// Two columns right of the frame from its second row, and the row below it from its third column.
void FramedWindow::DrawShadow() {
  if (!Shadow) return;
  ScreenFillAttributes(Right + 2u, Top, 2, Bottom - Top + 2u, Colors.Shadow);
  ScreenFillAttributes(Left + 1u, Bottom + 2u, Right - Left + 3u, 1, Colors.Shadow);
}

// Half the frame's longer side, in cells; one routine for the display and the
// erase (24 bytes smaller, g++ 12.2).
__attribute__((noinline)) uint8_t FramedWindow::StageCount() const {
  uint8_t width = static_cast<uint8_t>(Right - Left + 3), height = static_cast<uint8_t>(Bottom - Top + 3);
  return static_cast<uint8_t>((width > height ? width : height) / 2u);
}

bool FramedWindow::StageSkipped(uint8_t k, uint8_t stages) const { return stages > 10 && k > 1 && (k & 1); }

void FramedWindow::Pause() const {
  if (StageDelay != 0) WaitMilliseconds(StageDelay);
}

void FramedWindow::Display() {
  if (Shown) return;
  ScreenBeginUpdate();
  SaveUnder();
  uint8_t stages = StageCount();
  for (uint8_t k = static_cast<uint8_t>(stages - 1); k >= 1 && k < stages; --k) {
    if (StageSkipped(k, stages)) continue;
    DrawStage(k);
    ScreenEndUpdate();
    Pause();
    ScreenBeginUpdate();
  }
  DrawStage(0);
  DrawEdge(true);
  DrawEdge(false);
  DrawShadow();
  Shown = true;
  ScreenEndUpdate();
  Pause();
}

void FramedWindow::Erase() {
  if (!Shown) return;
  uint8_t stages = StageCount();
  for (uint8_t k = 1; k < stages; ++k) {
    if (StageSkipped(k, stages)) continue;
    ScreenBeginUpdate();
    RestoreUnder();
    DrawStage(k);
    ScreenEndUpdate();
    Pause();
  }
  ScreenBeginUpdate();
  RestoreUnder();
  ScreenEndUpdate();
  Shown = false;
}

bool FramedWindow::MoveBy(int8_t columns, int8_t rows) {
  int16_t l = Left + columns, t = Top + rows, r = Right + columns, b = Bottom + rows;
  if (l < 2 || t < 2 || r > ScreenColumns() - 1 || b > ScreenRows() - 1) return false;
  uint8_t count = static_cast<uint8_t>(Right - Left + 3), height = static_cast<uint8_t>(Bottom - Top + 3);
  if (Shown) {
    ScreenBeginUpdate();
    ScreenReadRows(Left - 1u, Top - 1u, count, height, Moving);
    RestoreUnder();
  }
  Left = static_cast<uint8_t>(l); Top = static_cast<uint8_t>(t); Right = static_cast<uint8_t>(r); Bottom = static_cast<uint8_t>(b);
  if (Shown) {
    SaveUnder();
    ScreenWriteRows(Left - 1u, Top - 1u, count, height, Moving);
    DrawShadow();
    ScreenEndUpdate();
  }
  return true;
}

// The cells of an interior row that a run of count from column covers: at
// most to the right-hand interior column; 0 outside the interior.
STACK_ARGUMENTS uint8_t FramedWindow::InteriorRun(unsigned row, unsigned column, uint16_t count) const {
  if (row < 1 || column < 1 || row > static_cast<unsigned>(Bottom - Top + 1) || Left + column - 1 > Right) return 0;
  uint16_t room = Right - (Left + column - 1) + 1;
  return static_cast<uint8_t>(count < room ? count : room);
}

STACK_ARGUMENTS void FramedWindow::WriteAt(unsigned row, unsigned column, const Text& t) { PaintRun(row, column, t.Length, t.Chars, 0); }

STACK_ARGUMENTS void FramedWindow::ColorRun(unsigned row, unsigned column, unsigned count, uint8_t attribute) {
  PaintRun(row, column, count, nullptr, attribute);
}

// Characters where chars are given, else the attribute.
STACK_ARGUMENTS void FramedWindow::PaintRun(unsigned row, unsigned column, unsigned count, const char* chars, uint8_t attribute) {
  count = InteriorRun(row, column, count);
  if (count == 0) return;
  unsigned x = Left + column - 1u, y = Top + row - 1u;
  ScreenBeginUpdate();
  if (chars) ScreenWriteChars(x, y, count, chars);
  else ScreenFillAttributes(x, y, count, 1, attribute);
  ScreenEndUpdate();
}

// The pointer is hidden here too: the driver draws it into the cell it covers.
STACK_ARGUMENTS void FramedWindow::ReadAt(unsigned row, unsigned column, unsigned count, Text& out) const {
  TextClear(out);
  count = InteriorRun(row, column, count);
  if (count == 0) return;
  ScreenBeginUpdate();
  ScreenReadChars(Left + column - 1u, Top + row - 1u, count, out.Chars);
  ScreenEndUpdate();
  out.Length = count;
}
