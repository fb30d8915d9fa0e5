// The screen as text for a reader: ScreenAsText without the empty rows at its foot.
#pragma once
#include <string>

inline std::string WithoutTrailingBlankRows(const std::string& text) {
  std::string s = text;
  while (s.size() >= 81 && s.compare(s.size() - 81, 81, std::string(80, ' ') + "\n") == 0) s.erase(s.size() - 81);
  return s;
}
