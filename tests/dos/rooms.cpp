#include "rooms.h"
#include <gtest/gtest.h>
#include <sstream>
#include "runner.h"

void MeasureRooms(const std::string& before, Room* shell, Room* own, const std::string& call) {
  DosCase probe;
  probe.Files["PICK_BAT.COM"] = DosTool("ENVROOM.COM");
  probe.Batch = before + "\nPICK_BAT " + call + " > C:\\ROOM.TXT";
  DosOutcome o = RunDos(probe);
  ASSERT_TRUE(o.Finished) << o.Log;
  ASSERT_EQ(o.Files.count("ROOM.TXT"), 1u);
  std::istringstream in(o.Files.at("ROOM.TXT"));
  in >> shell->Size >> shell->Used >> own->Size >> own->Used;
  ASSERT_GT(shell->Size, 0);
}

int Need(int count, int letters) {
  int bytes = 0;
  for (int n = 1; n <= count; ++n) bytes += letters + static_cast<int>(std::to_string(n).size()) + 3;
  return bytes;
}

int LinesThatDoNotFit(int letters, int free) {
  int count = 1;
  while (Need(count, letters) <= free) ++count;
  return count;
}

std::string MenuLines(int count) {
  std::string s = "\nREM Room";
  for (int n = 1; n <= count; ++n) s += "\nREM Line " + std::to_string(n);
  return s;
}
