// Draws a dump of the PC text screen (80 x 25 cells of character and
// attribute, 4000 bytes) as an image in the 16 colours of the text palette.
#pragma once
#include <stdint.h>
#include <vector>
#include "psf_font.h"

struct Image {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;  // one palette index (0..15) a pixel, row by row
};

// Red, green, blue of the 16 text colours.
extern const uint8_t kTextPalette[16][3];

// Cells from column, row (1-based), columns x rows of them.
struct CellArea {
  int Column = 1, Row = 1, Columns = 80, Rows = 25;
};

// With blink on, attribute bit 7 makes the text blink and the background is
// one of the dark eight: the text is drawn as it shows in its visible phase.
// With blink off (as PICK_BAT sets it), bit 7 gives the bright backgrounds.
Image DrawTextScreen(const uint8_t* cells, const PsfFont& font, bool blink, CellArea area = CellArea());
Image BlankImage(int width, int height, uint8_t colour);
void Paste(Image* onto, const Image& piece, int x, int y);
