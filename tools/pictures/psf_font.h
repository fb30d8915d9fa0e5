// A console font in PSF form (version 1 or 2), as Debian's console fonts come,
// with its Unicode table, so that a glyph is found by the character it shows.
#pragma once
#include <stdint.h>
#include <map>
#include <string>
#include <vector>

// Debian's console-data package: the PC's own 8x16 font, in code page 437 order.
inline const char kConsoleFont[] = "/usr/share/consolefonts/default8x16.psf.gz";

struct PsfFont {
  int Width = 0, Height = 0, BytesPerRow = 0, GlyphCount = 0;
  std::vector<uint8_t> Glyphs;            // GlyphCount glyphs, Height rows of BytesPerRow each
  std::map<uint32_t, int> GlyphOfCodePoint;
};

// Reads a .psf or .psf.gz file. Returns false with a reason when it is no PSF font.
bool LoadPsfFont(const std::string& path, PsfFont* font, std::string* error);
// The rows of the glyph that shows the code page 437 character c: looked up
// through the Unicode table, else the glyph at position c.
const uint8_t* GlyphOf(const PsfFont& font, uint8_t c);
bool PixelSet(const PsfFont& font, const uint8_t* glyph, int x, int y);
