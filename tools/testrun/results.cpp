#include "results.h"
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <map>

static std::string Utf8(unsigned long code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | code >> 6);
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | code >> 12);
    s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (code >> 18 & 0x07));
    s += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

static std::string Unescaped(const std::string& s) {
  static const struct {
    const char* Entity;
    char Character;
  } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool replaced = false;
    if (s[i] == '&') {
      for (const auto& e : kEntities) {
        size_t n = std::char_traits<char>::length(e.Entity);
        if (s.compare(i, n, e.Entity) == 0) {
          out += e.Character;
          i += n;
          replaced = true;
          break;
        }
      }
      size_t semicolon = s.find(';', i);
      if (!replaced && s.compare(i, 2, "&#") == 0 && semicolon != std::string::npos) {
        bool hex = s.compare(i, 3, "&#x") == 0;
        unsigned long code = strtoul(s.c_str() + i + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
        out += Utf8(code);
        i = semicolon + 1;
        replaced = true;
      }
    }
    if (!replaced) out += s[i++];
  }
  return out;
}

// The value of attribute name in the opening tag tag, unescaped.
static std::string Attribute(const std::string& tag, const char* name) {
  std::string key = std::string(" ") + name + "=\"";
  size_t at = tag.find(key);
  if (at == std::string::npos) {
    key[0] = '\t';
    at = tag.find(key);
  }
  if (at == std::string::npos) return "";
  at += key.size();
  return Unescaped(tag.substr(at, tag.find('"', at) - at));
}

// GoogleTest prints "file:line: Skipped" and then the message.
static std::string SkipReason(const std::string& output) {
  size_t at = output.find(": Skipped\n");
  if (at == std::string::npos) return "(no reason given)";
  at += 10;
  std::string line = output.substr(at, output.find('\n', at) - at);
  return line.empty() || line.compare(0, 11, "[  SKIPPED ") == 0 ? "(no reason given)" : line;
}

std::vector<CaseResult> ReadJunit(const std::string& xml) {
  std::vector<CaseResult> cases;
  for (size_t at = xml.find("<testcase"); at != std::string::npos; at = xml.find("<testcase", at)) {
    size_t tagEnd = xml.find('>', at);
    if (tagEnd == std::string::npos) break;
    std::string tag = xml.substr(at, tagEnd - at);
    size_t end = tag.back() == '/' ? tagEnd : xml.find("</testcase>", tagEnd);
    if (end == std::string::npos) end = xml.size();
    std::string body = xml.substr(tagEnd + 1, end - tagEnd - 1);
    at = end;
    CaseResult c;
    c.Name = Attribute(tag, "name");
    c.Seconds = atof(Attribute(tag, "time").c_str());
    size_t out = body.find("<system-out>");
    if (out != std::string::npos) {
      out += 12;
      c.Output = Unescaped(body.substr(out, body.find("</system-out>", out) - out));
    }
    std::string status = Attribute(tag, "status");
    size_t skipped = body.find("<skipped");
    std::string message = skipped == std::string::npos ? "" : Attribute(body.substr(skipped), "message");
    if (status == "run") {
      c.Result = CaseResult::Passed;
    } else if (status == "notrun" && message == "SKIP_REGULAR_EXPRESSION_MATCHED") {
      c.Result = CaseResult::Skipped;
      c.Reason = SkipReason(c.Output);
    } else {
      c.Result = CaseResult::Failed;
      if (status != "fail") c.Reason = "did not run: " + (message.empty() ? status : message);
    }
    cases.push_back(c);
  }
  return cases;
}

std::string SetUpOf(const std::string& name) { return name.substr(0, name.find('.')); }

// The name without its set-up and without CTest's "  # GetParam() = ..." tail.
static std::string ShortName(const std::string& name) {
  std::string s = name.substr(std::min(name.size(), SetUpOf(name).size() + 1));
  return s.substr(0, s.find("  # "));
}

static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
static std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string FailureReport(const std::vector<CaseResult>& cases) {
  std::string s;
  for (const CaseResult& c : cases) {
    if (c.Result != CaseResult::Failed) continue;
    s += "==== FAILED " + c.Name + Format(" (%.1f s)", c.Seconds) + (c.Reason.empty() ? "" : ": " + c.Reason) + "\n";
    s += c.Output;
    if (!c.Output.empty() && c.Output.back() != '\n') s += '\n';
  }
  return s;
}

namespace {
struct SetUp {
  std::string Name;
  int Cases = 0, Passed = 0, Failed = 0, Skipped = 0;
  double Seconds = 0, Longest = -1;
  std::string LongestName;
  std::map<std::string, int> Reasons;
  std::vector<std::string> FailedNames;
};
}  // namespace

std::string Summary(const std::vector<CaseResult>& cases) {
  std::vector<SetUp> setUps;
  for (const CaseResult& c : cases) {
    std::string name = SetUpOf(c.Name);
    auto it = std::find_if(setUps.begin(), setUps.end(), [&](const SetUp& u) { return u.Name == name; });
    if (it == setUps.end()) {
      setUps.push_back(SetUp());
      setUps.back().Name = name;
      it = setUps.end() - 1;
    }
    SetUp& u = *it;
    ++u.Cases;
    u.Seconds += c.Seconds;
    if (c.Result != CaseResult::Skipped && c.Seconds > u.Longest) {
      u.Longest = c.Seconds;
      u.LongestName = ShortName(c.Name);
    }
    if (c.Result == CaseResult::Passed) ++u.Passed;
    if (c.Result == CaseResult::Skipped) ++u.Reasons[c.Reason], ++u.Skipped;
    if (c.Result == CaseResult::Failed) ++u.Failed, u.FailedNames.push_back(ShortName(c.Name));
  }
  size_t width = 0;
  for (const SetUp& u : setUps) width = std::max(width, u.Name.size());
  std::string s;
  int passed = 0, failed = 0, skipped = 0;
  for (const SetUp& u : setUps) {
    s += Format("%-*s %4d case%s: %d ran, %d passed", static_cast<int>(width), u.Name.c_str(), u.Cases,
                u.Cases == 1 ? "" : "s", u.Passed + u.Failed, u.Passed);
    if (u.Failed) s += Format(", %d FAILED", u.Failed);
    if (u.Skipped) s += Format(", %d skipped", u.Skipped);
    if (u.Longest >= 0)
      s += Format("; %.1f s in all, the longest %.1f s (%s)", u.Seconds, u.Longest, u.LongestName.c_str());
    s += "\n";
    std::vector<std::pair<std::string, int>> reasons(u.Reasons.begin(), u.Reasons.end());
    std::stable_sort(reasons.begin(), reasons.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& r : reasons) s += Format("%*s %4d skipped: %s\n", static_cast<int>(width), "", r.second, r.first.c_str());
    for (const std::string& f : u.FailedNames) s += Format("%*s    FAILED: %s\n", static_cast<int>(width), "", f.c_str());
    passed += u.Passed;
    failed += u.Failed;
    skipped += u.Skipped;
  }
  return s + Format("cases: %d passed, %d failed, %d skipped\n", passed, failed, skipped);
}
