/*
 * Runs a private X server as a child process and works with its screen and input through other
 * child programs. StartXServer must succeed first, because GrabScreen and XdoTool reach the server
 * through the Display it fills in. A grab passes through a file in Dir, which ReadXwd turns into
 * RGB pixels. The caller ends the server with StopXServer.
 */
#include "xserver.h"
#include <poll.h>
#include <unistd.h>
#include "backend.h"
#include "process.h"

namespace fs = std::filesystem;

XServer StartXServer(const fs::path& dir) {
  XServer x;
  x.Dir = dir;
  int readEnd = -1;
  // -displayfd: the server takes a free display number and writes it to
  // descriptor 3 once it accepts clients.
  x.Pid = StartChild({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"}, {},
                     dir / "xvfb.log", &readEnd);
  if (x.Pid < 0) {
    x.Log = "Xvfb could not be started";
    return x;
  }
  std::string number;
  char buffer[16];
  // The number may arrive in pieces, so reading goes on until a newline. The loop also ends when
  // nothing comes for 20 seconds, on an error, or at end of file, as when the server dies.
  for (;;) {
    pollfd p = {readEnd, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) break;
    ssize_t n = read(readEnd, buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(readEnd);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    StopXServer(x);
    x.Log = "Xvfb gave no display number: " + Slurp(dir / "xvfb.log");
    return x;
  }
  x.Display = ":" + number;
  return x;
}

void StopXServer(XServer& x) {
  StopChild(x.Pid);
  x.Pid = -1;
}

// The caller makes sure that at + 3 lies inside s. Each char goes through uint8_t first, since a
// negative char would fill the higher bits with ones.
static uint32_t Big32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
}

// Counts the zero bits below the mask's lowest set bit: FF00h gives 8. A zero mask gives 0 instead
// of looping forever.
static int Shift(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

// An XWD file: a header of 32-bit big-endian fields (its own size first), the
// colour map (12 bytes an entry), then the pixels in the order the header gives.
static Picture ReadXwd(const std::string& d) {
  Picture p;
  if (d.size() < 100) return p;
  uint32_t header = Big32(d, 0), width = Big32(d, 16), height = Big32(d, 20), lsbFirst = Big32(d, 28) == 0;
  uint32_t bitsPerPixel = Big32(d, 44), bytesPerLine = Big32(d, 48);
  uint32_t masks[3] = {Big32(d, 56), Big32(d, 60), Big32(d, 64)};
  size_t start = header + static_cast<size_t>(Big32(d, 76)) * 12;
  uint32_t bytes = bitsPerPixel / 8;
  if ((bytes != 3 && bytes != 4) || width > 4096 || height > 4096 || start + static_cast<size_t>(bytesPerLine) * height > d.size())
    return p;
  p.Width = static_cast<int>(width);
  p.Height = static_cast<int>(height);
  p.Pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // Rows lie bytesPerLine apart, which can be more than width * bytes when lines are padded.
      const uint8_t* at = reinterpret_cast<const uint8_t*>(d.data()) + start + static_cast<size_t>(y) * bytesPerLine + x * bytes;
      uint32_t v = 0;
      for (uint32_t b = 0; b < bytes; ++b) v |= static_cast<uint32_t>(at[b]) << (8 * (lsbFirst ? b : bytes - 1 - b));
      uint32_t rgb = 0;
      // Each channel is moved down to bit 0 and appended: 112233h with masks FF0000h, FF00h and
      // FFh grows as 11h, 1122h, 112233h.
      for (uint32_t m : masks) rgb = rgb << 8 | ((v & m) >> Shift(m));
      p.Pixels[static_cast<size_t>(y) * width + x] = rgb;
    }
  return p;
}

Picture GrabScreen(const XServer& x) {
  fs::path file = x.Dir / "screen.xwd";
  ChildEnd end = RunChild({"xwd", "-root", "-silent", "-display", x.Display, "-out", file.string()}, {},
                          x.Dir / "xwd.log", 10, nullptr);
  // The file name is the same for every grab, so after a failed xwd an earlier picture could still
  // lie there.
  if (end.Status != 0) return Picture();
  return ReadXwd(Slurp(file));
}

bool XdoTool(const XServer& x, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunChild(argv, {"DISPLAY=" + x.Display}, x.Dir / "xdotool.log", 10, nullptr).Status == 0;
}
