// Packs the help pages for the program: each page a text file of printable
// ASCII lines ended by LF. A packed byte of 80h or above stands for a pair of
// packed bytes (byte-pair coding), so the program expands a page with a few
// lines of code and carries about two thirds of the text.
//
//   helppack OUT.inc PAGE.txt...
//
// OUT.inc defines kHelpPairs, kHelpPages (each page ended by 0), kHelpPageAt
// and kHelpPairDepth, the deepest nesting of pairs (the expander's recursion).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kFirstPair = 0x80;
const int kLineMax = 80;
const unsigned kDepthMax = 12;

bool ReadPage(const char* path, std::vector<int>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "helppack: cannot read %s\n", path);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int column = 0;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      column = 0;
    } else if (c < 0x20 || c >= 0x7F || ++column > kLineMax) {
      std::fprintf(stderr, "helppack: %s: only printable ASCII lines of up to %d characters\n", path,
                   kLineMax);
      return false;
    }
    out.push_back(c);
  }
  if (text.empty() || text.back() != '\n') {
    std::fprintf(stderr, "helppack: %s: the last line must end with LF\n", path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: helppack OUT.inc PAGE.txt...\n");
    return 2;
  }
  // Symbols; 0 ends a page and is never part of a pair.
  std::vector<int> seq;
  for (int i = 2; i < argc; ++i) {
    if (!ReadPage(argv[i], seq)) return 1;
    seq.push_back(0);
  }
  std::vector<std::pair<int, int>> pairs;
  std::vector<unsigned> depth(256, 0);
  // A pair pays for its two table bytes once it stands in three places.
  while (kFirstPair + static_cast<int>(pairs.size()) < 256) {
    std::map<std::pair<int, int>, int> count;
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
      if (seq[i] == 0 || seq[i + 1] == 0) continue;
      if (std::max(depth[seq[i]], depth[seq[i + 1]]) + 1 > kDepthMax) continue;
      auto key = std::make_pair(seq[i], seq[i + 1]);
      ++count[key];
      // "aaa" holds one "aa" that can be replaced, not two.
      if (i + 2 < seq.size() && seq[i + 2] == seq[i] && seq[i] == seq[i + 1]) ++i;
    }
    std::pair<int, int> best;
    int most = 0;
    for (const auto& [key, n] : count) {
      if (n > most) {
        most = n;
        best = key;
      }
    }
    if (most < 3) break;
    int symbol = kFirstPair + static_cast<int>(pairs.size());
    pairs.push_back(best);
    depth[symbol] = std::max(depth[best.first], depth[best.second]) + 1;
    std::vector<int> next;
    for (size_t i = 0; i < seq.size(); ++i) {
      if (i + 1 < seq.size() && seq[i] == best.first && seq[i + 1] == best.second) {
        next.push_back(symbol);
        ++i;
      } else {
        next.push_back(seq[i]);
      }
    }
    seq.swap(next);
  }
  unsigned deepest = 0;
  for (unsigned d : depth) deepest = std::max(deepest, d);

  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "helppack: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made by helppack from the help pages: do not edit.\n");
  std::fprintf(out, "static const uint8_t kHelpPairs[%zu][2] = {", pairs.size() ? pairs.size() : 1);
  for (size_t i = 0; i < pairs.size(); ++i)
    std::fprintf(out, "%s{%d, %d},", i % 8 ? " " : "\n    ", pairs[i].first, pairs[i].second);
  std::fprintf(out, "%s\n};\n", pairs.empty() ? "{0, 0}" : "");
  std::fprintf(out, "static const uint8_t kHelpPages[%zu] = {", seq.size());
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < seq.size(); ++i) {
    std::fprintf(out, "%s%d,", i % 16 ? " " : "\n    ", seq[i]);
    if (seq[i] == 0 && i + 1 < seq.size()) starts.push_back(i + 1);
  }
  std::fprintf(out, "\n};\nstatic const uint16_t kHelpPageAt[%zu] = {", starts.size());
  for (size_t i = 0; i < starts.size(); ++i) std::fprintf(out, "%s%zu", i ? ", " : "", starts[i]);
  std::fprintf(out, "};\nstatic const uint8_t kHelpPairDepth = %u;\n", deepest);
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "helppack: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
