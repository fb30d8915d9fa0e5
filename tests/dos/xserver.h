// An X server of a run's own (Xvfb), so that parallel runs never share a
// display, its screen as pixels (xwd) and its pointer and keyboard (xdotool).
#pragma once
#include <stdint.h>
#include <filesystem>
#include <string>
#include <vector>

struct XServer {
  int Pid = -1;
  std::string Display;  // ":N", empty when it did not start
  std::filesystem::path Dir;  // for the clients' logs and the screen grabs
  std::string Log;      // why it did not start
};

// -noreset: without it the server resets when its last client leaves and puts
// the pointer back in the middle of the screen.
XServer StartXServer(const std::filesystem::path& dir);
void StopXServer(XServer& x);

// The screen as 24-bit RGB values, row by row; empty when the grab failed.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};
Picture GrabScreen(const XServer& x);

// Runs xdotool with these arguments; false when it failed.
bool XdoTool(const XServer& x, const std::vector<std::string>& args);
