#include "console.h"
#include "../bios.h"
#include "input.h"
#include "screen.h"
#include "../stackargs.h"

struct ConsoleState {
  uint8_t Left, Top, Right, Bottom;  // text window, screen coordinates
  uint8_t Column, Row;               // cursor, screen coordinates
  uint8_t Attribute;
  uint8_t StartAttribute;
};
static ConsoleState Con;

static void PlaceCursor() {
  BiosSetCursor(ScreenPage(), static_cast<uint8_t>(Con.Column - 1), static_cast<uint8_t>(Con.Row - 1));
}

// DOS output through the standard handle moves the cursor behind our back, so
// the cursor is taken from the BIOS before every use.
static void SyncCursor() {
  uint8_t c, r;
  BiosGetCursor(ScreenPage(), &c, &r);
  Con.Column = static_cast<uint8_t>(c + 1);
  Con.Row = static_cast<uint8_t>(r + 1);
  if (Con.Column > ScreenColumns()) Con.Column = ScreenColumns();
  if (Con.Row > ScreenRows()) Con.Row = ScreenRows();
}

void ConsoleInit() {
  Con.Left = 1; Con.Top = 1; Con.Right = ScreenColumns(); Con.Bottom = ScreenRows();
  SyncCursor();
  Con.StartAttribute = static_cast<uint8_t>((ScreenCell(Con.Column, Con.Row) >> 8) & 0x7F);
  Con.Attribute = Con.StartAttribute;
}

STACK_ARGUMENTS void SetTextWindow(unsigned left, unsigned top, unsigned right, unsigned bottom) {
  if (left < 1 || top < 1 || right > ScreenColumns() || bottom > ScreenRows() || left > right || top > bottom) return;
  Con.Left = left; Con.Top = top; Con.Right = right; Con.Bottom = bottom;
  Con.Column = left;
  Con.Row = top;
  PlaceCursor();
}

void WholeScreenTextWindow(uint8_t row) {
  Con.Left = Con.Top = Con.Column = 1;
  Con.Right = ScreenColumns();
  Con.Bottom = ScreenRows();
  Con.Row = row;
  PlaceCursor();
}

STACK_ARGUMENTS void TextWindow(uint8_t* left, uint8_t* top, uint8_t* right, uint8_t* bottom) {
  *left = Con.Left; *top = Con.Top; *right = Con.Right; *bottom = Con.Bottom;
}

void GotoXY(unsigned column, unsigned row) {
  uint16_t x = Con.Left + column - 1, y = Con.Top + row - 1;
  if (column < 1 || row < 1 || x > Con.Right || y > Con.Bottom) return;
  Con.Column = static_cast<uint8_t>(x);
  Con.Row = static_cast<uint8_t>(y);
  PlaceCursor();
}

uint8_t WhereX() {
  SyncCursor();
  return static_cast<uint8_t>(Con.Column - Con.Left + 1);
}
uint8_t WhereY() {
  SyncCursor();
  return static_cast<uint8_t>(Con.Row - Con.Top + 1);
}
void SetTextAttr(uint8_t attribute) { Con.Attribute = attribute; }
uint8_t TextAttr() { return Con.Attribute; }
void RestoreStartAttr() { Con.Attribute = Con.StartAttribute; }

static void BlankRow(unsigned y) {
  for (unsigned x = Con.Left; x <= Con.Right; ++x) ScreenPutCell(x, y, static_cast<uint16_t>((Con.Attribute << 8) | ' '));
}

static void ScrollUp() {
  for (unsigned y = Con.Top; y < Con.Bottom; ++y)
    for (unsigned x = Con.Left; x <= Con.Right; ++x) ScreenPutCell(x, y, ScreenCell(x, y + 1));
  BlankRow(Con.Bottom);
}

static void NextRow() {
  if (Con.Row < Con.Bottom) ++Con.Row;
  else ScrollUp();
}

static void PutOne(char c) {
  if (c == '\r') {
    Con.Column = Con.Left;
  } else if (c == '\n') {
    NextRow();
  } else if (c == '\b') {
    if (Con.Column > Con.Left) --Con.Column;
  } else {
    ScreenPutCell(Con.Column, Con.Row, static_cast<uint16_t>((Con.Attribute << 8) | static_cast<uint8_t>(c)));
    if (Con.Column < Con.Right) {
      ++Con.Column;
    } else {
      Con.Column = Con.Left;
      NextRow();
    }
  }
}

static void WriteRun(const char* s, uint16_t count) {
  SyncCursor();
  ScreenBeginUpdate();
  while (count--) PutOne(*s++);
  ScreenEndUpdate();
  PlaceCursor();
}

void WriteChar(char c) { WriteRun(&c, 1); }

void WriteText(const Text& t) { WriteRun(t.Chars, t.Length); }

void WriteString(const char* s) { WriteRun(s, StringLength(s)); }

void WriteLineEnd() { WriteString("\r\n"); }

void ClearTextWindow() {
  ScreenBeginUpdate();
  for (unsigned y = Con.Top; y <= Con.Bottom; ++y) BlankRow(y);
  ScreenEndUpdate();
  Con.Column = Con.Left;
  Con.Row = Con.Top;
  PlaceCursor();
}

void ReadLine(Text& line) {
  TextClear(line);
  for (;;) {
    char c = static_cast<char>(ReadKeyCode() & 0xFF);
    if (c == '\r') break;
    if (c == '\b') {
      if (line.Length > 0) {
        --line.Length;
        WriteString("\b \b");
      }
      continue;
    }
    if (c == 0 || line.Length == 255) continue;
    TextAppendChar(line, c);
    WriteChar(c);
  }
}

uint16_t CursorShape() { return BiosGetCursorShape(); }
void SetCursorShape(uint16_t shape) { BiosSetCursorShape(shape); }
void HideCursor() { BiosSetCursorShape(0x2000); }
void NormalCursor() { BiosSetCursorShape(ScreenVideoMode() == 7 ? 0x0B0C : 0x0607); }
