#include "png_writer.h"
#include <png.h>
#include <stdio.h>

// libpng reports a failure by a longjmp back into the setjmp: the routine
// that holds it has no C++ objects a jump could skip or clobber.
static bool WriteImage(FILE* out, const Image& image, uint8_t* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, image.Width, image.Height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kTextPalette[i][0], kTextPalette[i][1], kTextPalette[i][2]};
  png_set_PLTE(png, info, palette, 16);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; x += 2) {
      uint8_t left = image.Pixels[static_cast<size_t>(y) * image.Width + x];
      uint8_t right = x + 1 < image.Width ? image.Pixels[static_cast<size_t>(y) * image.Width + x + 1] : 0;
      row[x / 2] = static_cast<uint8_t>(left << 4 | right);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  std::vector<uint8_t> row((image.Width + 1) / 2);
  bool written = WriteImage(out, image, row.data());
  bool closed = fclose(out) == 0;
  if (!written) *error = "libpng failed on " + path;
  else if (!closed) *error = "cannot write " + path;
  return written && closed;
}
