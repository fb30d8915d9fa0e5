// The pointer of a QEMU PC worked through a monitor of its own, for the mouse
// driver loaded in the DOS (CuteMouse): the text screen read from video
// memory, the PS/2 mouse moved and clicked, keys typed.
#pragma once
#include <stdint.h>
#include <atomic>
#include <filesystem>
#include <vector>
#include "mouse_steps.h"

class MonitorPointer : public PointerWay {
 public:
  // socket: the monitor's, which may appear only after the constructor;
  // screen: a file for the monitor's memory reads.
  MonitorPointer(const std::filesystem::path& socket, const std::filesystem::path& screen, const std::atomic<bool>& stop);
  ~MonitorPointer() override;
  bool Look() override;
  bool PointerAt(int column, int row) const override;
  bool HasColour(int column, int row, int colour) const override;
  bool SameGlyph(int column, int row, int likeColumn, int likeRow) const override;
  bool MoveTowards(int fromColumn, int fromRow, int column, int row, int attempt) override;
  bool Button(int button, bool down) override;
  bool Key(const std::string& key) override;

 private:
  bool Say(const std::string& command);
  bool Read(uint32_t address, uint32_t bytes, std::string* out);
  bool Settle();
  std::filesystem::path Socket, Screen;
  const std::atomic<bool>& Stop;
  int Fd = -1;
  std::vector<uint8_t> Cells;  // character and attribute, row after row
  int Columns = 80, Rows = 25;
  uint32_t Ticks = 0;  // the BIOS tick count at the last look
  int Held = 0;        // the buttons down, as mouse_button takes them
  bool Pressed = false;  // a button change sent since the last settled move
};
