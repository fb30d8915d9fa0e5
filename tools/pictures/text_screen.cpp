#include "text_screen.h"

const uint8_t kTextPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

Image BlankImage(int width, int height, uint8_t colour) {
  Image image;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(static_cast<size_t>(width) * height, colour);
  return image;
}

Image DrawTextScreen(const uint8_t* cells, const PsfFont& font, bool blink, CellArea area) {
  Image image = BlankImage(area.Columns * font.Width, area.Rows * font.Height, 0);
  for (int r = 0; r < area.Rows; ++r) {
    for (int c = 0; c < area.Columns; ++c) {
      int column = area.Column + c, row = area.Row + r;
      if (column < 1 || column > 80 || row < 1 || row > 25) continue;
      size_t at = (static_cast<size_t>(row - 1) * 80 + (column - 1)) * 2;
      uint8_t ch = cells[at], attr = cells[at + 1];
      uint8_t fore = attr & 0x0F, back = blink ? (attr >> 4) & 0x07 : attr >> 4;
      const uint8_t* glyph = GlyphOf(font, ch);
      for (int y = 0; y < font.Height; ++y)
        for (int x = 0; x < font.Width; ++x)
          image.Pixels[static_cast<size_t>(r * font.Height + y) * image.Width + c * font.Width + x] =
              PixelSet(font, glyph, x, y) ? fore : back;
    }
  }
  return image;
}

void Paste(Image* onto, const Image& piece, int x, int y) {
  for (int py = 0; py < piece.Height; ++py)
    for (int px = 0; px < piece.Width; ++px) {
      int tx = x + px, ty = y + py;
      if (tx >= 0 && ty >= 0 && tx < onto->Width && ty < onto->Height)
        onto->Pixels[static_cast<size_t>(ty) * onto->Width + tx] = piece.Pixels[static_cast<size_t>(py) * piece.Width + px];
    }
}
