#include "monitor_pointer.h"
#include <unistd.h>
#include <time.h>
#include "backend.h"
#include "qemu.h"

namespace fs = std::filesystem;

MonitorPointer::MonitorPointer(const fs::path& socket, const fs::path& screen, const std::atomic<bool>& stop)
    : Socket(socket), Screen(screen), Stop(stop) {}

MonitorPointer::~MonitorPointer() {
  if (Fd >= 0) close(Fd);
}

// Connects on first use, as soon as QEMU has made the socket; a command that
// went wrong drops the connection, so that no late answer is taken for the
// next one's.
bool MonitorPointer::Say(const std::string& command) {
  while (Fd < 0 && !Stop) {
    Fd = ConnectMonitor(Socket);
    if (Fd < 0) usleep(20000);
  }
  if (Fd < 0) return false;
  if (MonitorSay(Fd, command)) return true;
  close(Fd);
  Fd = -1;
  return false;
}

bool MonitorPointer::Read(uint32_t address, uint32_t bytes, std::string* out) {
  if (!Say("pmemsave " + std::to_string(address) + " " + std::to_string(bytes) + " \"" + Screen.string() + "\""))
    return false;
  *out = Slurp(Screen);
  return out->size() == bytes;
}

static uint16_t Word(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

// The page showing, at the size the BIOS data area gives.
bool MonitorPointer::Look() {
  std::string bda, cells;
  if (!Read(0x400, 256, &bda)) return false;
  Ticks = static_cast<uint32_t>(Word(bda, 0x6C) | Word(bda, 0x6E) << 16);
  int columns = Word(bda, 0x4A), rows = static_cast<uint8_t>(bda[0x84]) + 1;
  if (columns < 40 || columns > 132 || rows < 25 || rows > 60) columns = 80, rows = 25;
  uint32_t base = static_cast<uint8_t>(bda[0x49]) == 7 ? 0xB0000 : 0xB8000;
  if (!Read(base + Word(bda, 0x4E), static_cast<uint32_t>(columns * rows * 2), &cells)) return false;
  Columns = columns;
  Rows = rows;
  Cells.assign(cells.begin(), cells.end());
  return true;
}

static bool BlankGlyph(uint8_t ch) { return ch == 0x00 || ch == 0x20 || ch == 0xFF; }

// The program's pointer is character 04h in the bar's colours.
bool MonitorPointer::PointerAt(int column, int row) const {
  if (column < 1 || row < 1 || column > Columns || row > Rows || Cells.empty()) return false;
  return Cells[((row - 1) * Columns + column - 1) * 2] == 0x04;
}

// Bright backgrounds, as the program sets them: the attribute's high nibble
// is the background, its low one the glyph's colour.
bool MonitorPointer::HasColour(int column, int row, int colour) const {
  if (column < 1 || row < 1 || column > Columns || row > Rows || Cells.empty()) return false;
  size_t at = ((row - 1) * Columns + column - 1) * 2;
  uint8_t ch = Cells[at], attr = Cells[at + 1];
  return ((attr >> 4) == colour && ch != 0xDB) || ((attr & 15) == colour && !BlankGlyph(ch));
}

bool MonitorPointer::SameGlyph(int column, int row, int likeColumn, int likeRow) const {
  auto in = [&](int c, int r) { return c >= 1 && r >= 1 && c <= Columns && r <= Rows && !Cells.empty(); };
  if (!in(column, row) || !in(likeColumn, likeRow)) return false;
  uint8_t a = Cells[((row - 1) * Columns + column - 1) * 2], b = Cells[((likeRow - 1) * Columns + likeColumn - 1) * 2];
  return !BlankGlyph(a) && a == b;
}

// Waits until the machine's clock has ticked twice: the DOS has then taken
// every mouse packet and key sent before (it does so at once whenever it
// runs), however far the emulator was held back by the load.
bool MonitorPointer::Settle() {
  if (!Look()) return false;
  uint32_t start = Ticks;
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  time_t limit = t.tv_sec + 20;
  while (!Stop) {
    usleep(10000);
    if (Look() && (Ticks >= start + 2 || Ticks < start)) return true;  // or across midnight
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (t.tv_sec > limit) return false;
  }
  return false;
}

// CuteMouse speeds up any PS/2 packet of more than 4 counts, and QEMU merges
// what does not fit into its queue of about 5 packets into later, larger
// ones. So a move is at most four packets of at most 4 counts (8 counts a
// column, 16 a row in 80 x 25: up to two columns and a row), taken by the DOS
// before the next.
bool MonitorPointer::MoveTowards(int fromColumn, int fromRow, int column, int row, int) {
  Pressed = false;
  int dx = (column - fromColumn) * 8, dy = (row - fromRow) * 16;
  for (int packet = 0; packet < 4 && (dx != 0 || dy != 0); ++packet) {
    int x = dx > 4 ? 4 : dx < -4 ? -4 : dx, y = dy > 4 ? 4 : dy < -4 ? -4 : dy;
    if (!Say("mouse_move " + std::to_string(x) + " " + std::to_string(y))) return false;
    dx -= x;
    dy -= y;
  }
  return Settle();
}

// mouse_button takes the state of all buttons: 1 left, 2 right, 4 middle.
// Each change waits until the DOS has taken the one before, so that the
// program sees them in their order (the last may end the run).
bool MonitorPointer::Button(int button, bool down) {
  int bit = button == kLeftButton ? 1 : button == kRightButton ? 2 : button == kMiddleButton ? 4 : 0;
  if (bit == 0 || (Pressed && !Settle())) return false;
  Held = down ? Held | bit : Held & ~bit;
  Pressed = true;
  return Say("mouse_button " + std::to_string(Held));
}

// The key comes two ticks after the look that saw the program ask for it:
// typed at once it could come before the program's flush of the keyboard
// buffer, and be thrown away.
bool MonitorPointer::Key(const std::string& key) {
  if (key != "Return") return false;
  return Settle() && Say("sendkey ret");
}
