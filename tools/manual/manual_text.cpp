#include "manual_text.h"
#include <algorithm>
#include <sstream>
#include <vector>
#include "../cp437.h"

using Lines = std::vector<std::string>;

static bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

static std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A blank inside code: no line breaks there; a blank again in the text.
const char kCodeBlank = '\x01';

// Markdown's inline marks go: **strong**, [text](address). Code stays code:
// in double quotes (single ones when it holds a double quote), its blanks
// kept together, so that a DOS reader tells command from sentence. A cell
// that is code alone needs no quotes: its column shows it.
static std::string Plain(const std::string& s, bool quoteCode = true) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '`') {
      size_t end = s.find('`', i + 1);
      if (end == std::string::npos) continue;
      std::string code = s.substr(i + 1, end - i - 1);
      const char* quote = !quoteCode ? "" : code.find('"') == std::string::npos ? "\"" : "'";
      for (char& c : code)
        if (c == ' ') c = kCodeBlank;
      out += quote + code + quote;
      i = end;
      continue;
    }
    if (s.compare(i, 2, "**") == 0) {
      ++i;
      continue;
    }
    if (s[i] == '[') {
      size_t close = s.find("](", i), end = close == std::string::npos ? close : s.find(')', close);
      if (end != std::string::npos) {
        out += s.substr(i + 1, close - i - 1);
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

static bool CodeAlone(const std::string& cell) {
  return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`' &&
         cell.find('`', 1) == cell.size() - 1;
}

// Columns counted in characters, not in UTF-8 bytes.
static size_t Width(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

static Lines Wrap(const std::string& text, size_t width) {
  Lines lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    if (!line.empty() && Width(line) + 1 + Width(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

static void Indented(Lines* out, const Lines& lines, const std::string& first, const std::string& rest) {
  for (size_t i = 0; i < lines.size(); ++i) out->push_back((i == 0 ? first : rest) + lines[i]);
}

static std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string inner = Trim(row).substr(1);
  if (!inner.empty() && inner.back() == '|') inner.pop_back();
  std::stringstream s(inner);
  std::string cell;
  while (std::getline(s, cell, '|')) cells.push_back(Plain(Trim(cell), !CodeAlone(Trim(cell))));
  return cells;
}

// Columns two blanks apart; while the table is too wide, the widest column
// gives up a character and its cells wrap.
static void Table(Lines* out, const Lines& rows) {
  std::vector<std::vector<std::string>> table;
  for (const auto& row : rows)
    if (row.find("---") == std::string::npos) table.push_back(Cells(row));
  size_t columns = 0;
  for (const auto& r : table) columns = std::max(columns, r.size());
  std::vector<size_t> width(columns, 0);
  for (auto& r : table) {
    r.resize(columns);
    for (size_t c = 0; c < columns; ++c)
      for (const auto& w : Wrap(r[c], 1000)) width[c] = std::max(width[c], Width(w));
  }
  auto total = [&] {
    size_t t = 2 * (columns - 1);
    for (size_t w : width) t += w;
    return t;
  };
  while (total() > static_cast<size_t>(kManualColumns)) {
    size_t widest = std::max_element(width.begin(), width.end()) - width.begin();
    if (width[widest] <= 8) break;
    --width[widest];
  }
  for (size_t i = 0; i < table.size(); ++i) {
    std::vector<Lines> wrapped;
    size_t height = 0;
    for (size_t c = 0; c < columns; ++c) {
      wrapped.push_back(Wrap(table[i][c], width[c]));
      height = std::max(height, wrapped.back().size());
    }
    for (size_t l = 0; l < height; ++l) {
      std::string line;
      for (size_t c = 0; c < columns; ++c) {
        std::string cell = l < wrapped[c].size() ? wrapped[c][l] : "";
        line += cell + (c + 1 < columns ? std::string(width[c] - Width(cell) + 2, ' ') : "");
      }
      out->push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    if (i == 0) {
      std::string rule;
      for (size_t c = 0; c < columns; ++c) rule += std::string(width[c], '-') + (c + 1 < columns ? "  " : "");
      out->push_back(rule);
    }
  }
}

static Lines Layout(const Lines& md) {
  Lines out;
  auto blank = [&] {
    if (!out.empty() && !out.back().empty()) out.push_back("");
  };
  for (size_t i = 0; i < md.size();) {
    const std::string& line = md[i];
    if (Trim(line).empty() || StartsWith(line, "<!--") || StartsWith(line, "![")) {
      ++i;
    } else if (StartsWith(line, "```")) {
      blank();
      for (++i; i < md.size() && !StartsWith(md[i], "```"); ++i) out.push_back("    " + md[i]);
      ++i;
      blank();
    } else if (StartsWith(line, "#")) {
      std::string title = Plain(Trim(line.substr(line.find(' '))));
      blank();
      out.push_back(title);
      out.push_back(std::string(Width(title), StartsWith(line, "###") ? '-' : '='));
      out.push_back("");
      ++i;
    } else if (StartsWith(line, "|")) {
      Lines rows;
      for (; i < md.size() && StartsWith(md[i], "|"); ++i) rows.push_back(md[i]);
      blank();
      Table(&out, rows);
      blank();
    } else if (StartsWith(line, "- ")) {
      std::string item = line.substr(2);
      for (++i; i < md.size() && StartsWith(md[i], "  ") && !Trim(md[i]).empty(); ++i) item += " " + Trim(md[i]);
      Indented(&out, Wrap(Plain(item), kManualColumns - 4), "  - ", "    ");
      if (i < md.size() && !StartsWith(md[i], "- ")) blank();
    } else {
      std::string paragraph;
      for (; i < md.size() && !Trim(md[i]).empty() && !StartsWith(md[i], "```") && !StartsWith(md[i], "|") &&
             !StartsWith(md[i], "- ") && !StartsWith(md[i], "#");
           ++i)
        paragraph += " " + Trim(md[i]);
      Indented(&out, Wrap(Plain(paragraph), kManualColumns), "", "");
      blank();
    }
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Two of the screen's symbols below 20h, which the manual names as the
// screen shows them (the pointer and the Enter sign of the frame's hints):
// DOS's console shows these bytes as they are and gives them no other meaning.
static int ScreenSymbol(uint32_t u) {
  return u == 0x2666 ? 0x04 : u == 0x25C4 ? 0x11 : -1;
}

static bool ToCp437(const std::string& utf8, std::string* out) {
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t u = more == 0 ? c : c & (0x3F >> more);
    for (int k = 1; k <= more && i + k < utf8.size(); ++k) u = u << 6 | (utf8[i + k] & 0x3F);
    i += more + 1;
    int b = UnicodeToCp437(u);
    if (b < 0) b = ScreenSymbol(u);
    if (b < 0) return false;
    *out += static_cast<char>(b);
  }
  return true;
}

bool ManualText(const std::string& readme, std::string* text, std::string* error) {
  Lines md;
  bool inside = false, ended = false;
  std::istringstream in(readme);
  std::string line;
  while (std::getline(in, line)) {
    if (StartsWith(line, "<!-- manual")) inside = true;
    else if (StartsWith(line, "<!-- end of manual")) ended = inside;
    else if (inside && !ended) md.push_back(line);
  }
  if (!ended) {
    *error = "no manual between <!-- manual --> and <!-- end of manual --> marks";
    return false;
  }
  text->clear();
  for (std::string l : Layout(md)) {
    std::replace(l.begin(), l.end(), kCodeBlank, ' ');
    if (Width(l) > static_cast<size_t>(kManualColumns)) {
      *error = "wider than " + std::to_string(kManualColumns) + " columns: " + l;
      return false;
    }
    if (!ToCp437(l, text)) {
      *error = "a character that code page 437 does not have: " + l;
      return false;
    }
    *text += "\r\n";
  }
  return true;
}
