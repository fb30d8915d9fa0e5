// pictures DIR: runs PICK_BAT in DOSBox sessions and draws what the screen
// showed into DIR/*.png, the pictures of the README.
#include <stdio.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>
#include "../../tests/dos/runner.h"
#include "png_writer.h"

static std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The frames on the screen (corner D5h down to corner BEh) with their shadow
// and a margin of one cell: the part of the screen worth showing.
static CellArea AreaOfWindows(const std::vector<uint8_t>& cells) {
  int left = 81, top = 26, right = 0, bottom = 0;
  auto at = [&](int c, int r) { return cells[((r - 1) * 80 + c - 1) * 2]; };
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      if (at(c, r) != 0xD5) continue;
      int c2 = c + 1, r2 = r + 1;
      while (c2 <= 80 && at(c2, r) != 0xB8) ++c2;
      while (r2 <= 25 && at(c, r2) != 0xD4) ++r2;
      if (c2 > 80 || r2 > 25) continue;
      left = std::min(left, c);
      top = std::min(top, r);
      right = std::max(right, c2 + 2);
      bottom = std::max(bottom, r2 + 1);
    }
  if (right == 0) return CellArea();
  CellArea a;
  a.Column = std::max(1, left - 1);
  a.Row = std::max(1, top - 1);
  a.Columns = std::min(80, right + 1) - a.Column + 1;
  a.Rows = std::min(25, bottom + 1) - a.Row + 1;
  return a;
}

struct Session {
  std::string Batch;
  std::vector<std::string> Dumps;  // .TXT files the batch file writes on C:
  DosOutcome Outcome;
};

static const char kFiveItems[] =
    "REM Main menu\nREM Word processor\nREM Spreadsheet\nREM Database\nREM Games\nREM Quit\n";
// Some text behind the windows, black on cyan through the console's ANSI
// codes (as ANSI.SYS gives them), so that the see-through shadow shows.
static const char kBackground[] =
    "CLS\nECHO \x1B[0;30;46m\x1B[2J\nECHO Volume in drive C has no label\nECHO Directory of C:\\\nECHO.\n"
    "ECHO COMMAND  COM    54619  04-07-89  12:00a\nECHO CONFIG   SYS      212  01-14-95   9:03a\n"
    "ECHO AUTOEXEC BAT      344  01-14-95   9:03a\nECHO MENU     BAT     1201  02-02-95   4:41p\n"
    "ECHO WP       EXE   251904  02-02-95   4:41p\nECHO         5 file(s)   308280 bytes\n";

// Every picture shows the same time of day, so that the pictures stay the
// same from run to run; and no mouse pointer, as a keyboard user sees it.
static const char kFixedTime[] = "CLOCK 09:30:00\n";
static const char kNoPointer[] = "NOMOUSE\n";

// SNAP copies the screen while the program still runs; keys then end it.
// The copy comes 2.5 seconds after the clock was set: the clock's colon has
// blinked off and on again and shows, and a countdown stands two below its
// start, each half a second away from its next change.
static std::string WhileRunning(const std::string& keys, const std::string& batch) {
  return std::string("CLS\n") + kNoPointer + kFixedTime + "SNAP /W 46\nKEYS /W 56 " + keys + "\n" + batch +
         "SNAP C:\\SHOT.TXT\n";
}

// The lines of the README's example block just above the picture named.
static std::string ExampleAbove(const std::string& readme, const std::string& picture) {
  size_t at = readme.find("(" + picture + ")");
  size_t close = at == std::string::npos ? at : readme.rfind("\n```", at);
  size_t open = close == std::string::npos ? close : readme.rfind("```\n", close);
  if (open == std::string::npos) return "";
  return readme.substr(open + 4, close + 1 - (open + 4));
}

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "docs";
  std::string readme = ReadFile(argc > 2 ? argv[2] : "README.md");
  std::string checkBoxes = ExampleAbove(readme, "docs/checkbox.png");
  std::string message = ExampleAbove(readme, "docs/message.png");
  if (checkBoxes.empty() || message.empty()) {
    fprintf(stderr, "no example above docs/checkbox.png or docs/message.png in the README\n");
    return 1;
  }
  PsfFont font;
  std::string error;
  if (!LoadPsfFont(kConsoleFont, &font, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::string snap = ReadFile(DosBuildDir() + "/SNAP.COM");
  if (snap.empty()) {
    fprintf(stderr, "no %s/SNAP.COM: run make dos first\n", DosBuildDir().c_str());
    return 1;
  }
  std::vector<Session> sessions(6);
  sessions[0].Batch = WhileRunning("1C0D", std::string("PICK_BAT A %0 T30\n") + kFiveItems);
  sessions[0].Dumps = {"SHOT.TXT"};
  // The two examples as the README shows them.
  sessions[1].Batch = WhileRunning("1C0D", checkBoxes);
  sessions[1].Dumps = {"SHOT.TXT"};
  sessions[2].Batch = WhileRunning("3920", message);
  sessions[2].Dumps = {"SHOT.TXT"};
  // Each window's title is the option that placed it; each menu has an identifier of its own.
  // The time is set again before each run that ends at once, so that no
  // session lasts long enough to change the minute.
  std::string placed = std::string(kNoPointer) + kBackground;
  char id = 'A';
  for (const char* p : {"PTL", "PTR", "PBL", "PBR", "PCC"})
    placed += std::string(kFixedTime) + "KEYS 1C0D\nPICK_BAT " + std::string(1, id++) + " %0 " + p + "\nREM " + p +
              "\nREM First line\nREM Second line\n";
  placed += "SCRDUMP C:\\SHOT.TXT\n";
  sessions[3].Batch = placed;
  sessions[3].Dumps = {"SHOT.TXT"};
  // Ctrl+Left six times and Ctrl+Up four times, then Enter.
  sessions[4].Batch = std::string(kNoPointer) + kBackground + kFixedTime +
                      "KEYS 7300 7300 7300 7300 7300 7300 8D00 8D00 8D00 8D00 1C0D\nPICK_BAT A %0\n" + kFiveItems +
                      "SCRDUMP C:\\SHOT.TXT\n";
  sessions[4].Dumps = {"SHOT.TXT"};
  std::string colours = kNoPointer;
  for (int n = 0; n < 16; ++n) {
    colours += "CLS\n" + std::string(kFixedTime) + "KEYS 1C0D\nPICK_BAT " + std::string(1, static_cast<char>('A' + n)) + " %0 C" + std::to_string(n) + "\nREM C" + std::to_string(n) +
               "\nREM Option bar\nREM Normal text\nREM Highlighted\nSCRDUMP C:\\C" + std::to_string(n) + ".TXT\n";
    sessions[5].Dumps.push_back("C" + std::to_string(n) + ".TXT");
  }
  sessions[5].Batch = colours;

  std::vector<std::thread> runs;
  for (Session& s : sessions)
    runs.emplace_back([&s, &snap] {
      DosCase c;
      c.Batch = s.Batch;
      c.Files["SNAP.COM"] = snap;
      s.Outcome = RunDos(c);
    });
  for (auto& t : runs) t.join();

  auto screen = [&](const Session& s, const std::string& dump, std::vector<uint8_t>* cells) {
    auto f = s.Outcome.Files.find(dump);
    if (!s.Outcome.Finished || f == s.Outcome.Files.end() || f->second.size() < 4000) {
      fprintf(stderr, "a DOSBox session left no %s:\n%s\n", dump.c_str(), s.Outcome.Text().c_str());
      return false;
    }
    cells->assign(f->second.begin(), f->second.begin() + 4000);
    return true;
  };
  struct Out {
    const char* Name;
    int Session;
    bool Crop;
  };
  for (const Out& o : {Out{"menu.png", 0, true}, Out{"checkbox.png", 1, true}, Out{"message.png", 2, true},
                       Out{"placed.png", 3, false}, Out{"moved.png", 4, false}}) {
    std::vector<uint8_t> cells;
    if (!screen(sessions[o.Session], "SHOT.TXT", &cells)) return 1;
    Image image = DrawTextScreen(cells.data(), font, false, o.Crop ? AreaOfWindows(cells) : CellArea());
    if (!WritePng(dir + "/" + o.Name, image, &error)) {
      fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  // The 16 colour sets, four by four, with a blank cell between them.
  Image grid;
  for (int n = 0; n < 16; ++n) {
    std::vector<uint8_t> cells;
    if (!screen(sessions[5], "C" + std::to_string(n) + ".TXT", &cells)) return 1;
    Image piece = DrawTextScreen(cells.data(), font, false, AreaOfWindows(cells));
    if (n == 0) grid = BlankImage(piece.Width * 4, piece.Height * 4, 0);
    Paste(&grid, piece, (n % 4) * piece.Width, (n / 4) * piece.Height);
  }
  if (!WritePng(dir + "/colours.png", grid, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  printf("pictures written to %s/\n", dir.c_str());
  return 0;
}
