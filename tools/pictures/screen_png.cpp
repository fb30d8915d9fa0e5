// screen_png [--blink] [--font FILE] [--area COLUMN,ROW,COLUMNS,ROWS] DUMP OUT.png
// Draws a text-screen dump (4000 bytes of characters and attributes, from
// DOSBox's SCRDUMP or SNAP or from the simulated PC; bytes behind the 4000,
// such as the cursor, are ignored) as a PNG.
#include <stdio.h>
#include <string.h>
#include <fstream>
#include <iterator>
#include "png_writer.h"

int main(int argc, char** argv) {
  bool blink = false;
  std::string fontPath = kConsoleFont;
  CellArea area;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (!strcmp(argv[i], "--blink")) blink = true;
    else if (!strcmp(argv[i], "--font") && i + 1 < argc) fontPath = argv[++i];
    else if (!strcmp(argv[i], "--area") && i + 1 < argc &&
             sscanf(argv[++i], "%d,%d,%d,%d", &area.Column, &area.Row, &area.Columns, &area.Rows) == 4) {
    } else {
      break;
    }
  }
  if (argc - i != 2 || area.Columns < 1 || area.Rows < 1) {
    fprintf(stderr, "usage: screen_png [--blink] [--font FILE] [--area COLUMN,ROW,COLUMNS,ROWS] DUMP OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[i], std::ios::binary);
  std::vector<uint8_t> dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (dump.size() < 4000) {
    fprintf(stderr, "%s: %zu bytes, not a screen of 4000\n", argv[i], dump.size());
    return 1;
  }
  PsfFont font;
  std::string error;
  if (!LoadPsfFont(fontPath, &font, &error) || !WritePng(argv[i + 1], DrawTextScreen(dump.data(), font, blink, area), &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
