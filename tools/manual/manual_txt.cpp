// manual_txt README.md PICK_BAT.TXT: writes the README's manual as the DOS text file.
#include <stdio.h>
#include <fstream>
#include <iterator>
#include "manual_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: manual_txt README.md PICK_BAT.TXT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text, error;
  if (!ManualText(readme, &text, &error)) {
    fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  return out.good() ? 0 : 1;
}
