#include "psf_font.h"
#include <zlib.h>
#include "../cp437.h"

static bool ReadAll(const std::string& path, std::vector<uint8_t>* bytes) {
  gzFile in = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (!in) return false;
  uint8_t buffer[4096];
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
  gzclose(in);
  return n == 0;
}

static uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Version 1 table: per glyph, 16-bit code points up to FFFFh; FFFEh starts a sequence.
static void ReadTable1(const std::vector<uint8_t>& b, size_t at, PsfFont* font) {
  for (int glyph = 0; glyph < font->GlyphCount && at + 1 < b.size(); ++glyph) {
    bool sequence = false;
    for (; at + 1 < b.size(); at += 2) {
      uint16_t u = static_cast<uint16_t>(b[at] | b[at + 1] << 8);
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) sequence = true;
      else if (!sequence) font->GlyphOfCodePoint.emplace(u, glyph);
    }
    at += 2;
  }
}

// Version 2 table: per glyph, UTF-8 characters up to FFh; FEh starts a sequence.
static void ReadTable2(const std::vector<uint8_t>& b, size_t at, PsfFont* font) {
  for (int glyph = 0; glyph < font->GlyphCount && at < b.size(); ++glyph) {
    bool sequence = false;
    while (at < b.size() && b[at] != 0xFF) {
      if (b[at] == 0xFE) {
        sequence = true;
        ++at;
        continue;
      }
      uint32_t u = b[at];
      int more = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
      u &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
      ++at;
      for (int i = 0; i < more && at < b.size(); ++i, ++at) u = u << 6 | (b[at] & 0x3F);
      if (!sequence) font->GlyphOfCodePoint.emplace(u, glyph);
    }
    ++at;
  }
}

bool LoadPsfFont(const std::string& path, PsfFont* font, std::string* error) {
  std::vector<uint8_t> b;
  if (!ReadAll(path, &b)) {
    *error = "cannot read " + path;
    return false;
  }
  size_t glyphsAt;
  bool table;
  int version;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    version = 1;
    font->GlyphCount = (b[2] & 0x01) ? 512 : 256;
    table = (b[2] & 0x06) != 0;
    font->Width = 8;
    font->Height = b[3];
    font->BytesPerRow = 1;
    glyphsAt = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    version = 2;
    glyphsAt = Le32(b, 8);
    table = (Le32(b, 12) & 1) != 0;
    font->GlyphCount = static_cast<int>(Le32(b, 16));
    font->Height = static_cast<int>(Le32(b, 24));
    font->Width = static_cast<int>(Le32(b, 28));
    font->BytesPerRow = (font->Width + 7) / 8;
  } else {
    *error = path + " is no PSF font";
    return false;
  }
  size_t size = static_cast<size_t>(font->GlyphCount) * font->Height * font->BytesPerRow;
  if (font->GlyphCount < 256 || font->Height == 0 || glyphsAt + size > b.size()) {
    *error = path + ": a PSF font of fewer than 256 glyphs, or cut short";
    return false;
  }
  font->Glyphs.assign(b.begin() + glyphsAt, b.begin() + glyphsAt + size);
  if (table) {
    if (version == 1) ReadTable1(b, glyphsAt + size, font);
    else ReadTable2(b, glyphsAt + size, font);
  }
  return true;
}

const uint8_t* GlyphOf(const PsfFont& font, uint8_t c) {
  int glyph = c;
  auto found = font.GlyphOfCodePoint.find(Cp437ToUnicode(c));
  if (c != 0 && found != font.GlyphOfCodePoint.end()) glyph = found->second;
  return &font.Glyphs[static_cast<size_t>(glyph) * font.Height * font.BytesPerRow];
}

bool PixelSet(const PsfFont& font, const uint8_t* glyph, int x, int y) {
  return (glyph[y * font.BytesPerRow + x / 8] >> (7 - x % 8)) & 1;
}
