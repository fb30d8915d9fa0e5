// Times the menu reader on a 1 MiB batch file whose call line is near its end,
// in the simulated PC, and counts the DOS reads it makes.
#include <stdio.h>
#include <chrono>
#include <string>
#include "platform/sim/sim.h"

int main() {
  using namespace sim;
  const int kRuns = 20;
  double total = 0;
  uint32_t reads = 0;
  size_t size = 0;
  for (int i = 0; i < kRuns; ++i) {
    Reset();
    std::string big;
    while (big.size() < (1u << 20)) big += "ECHO This line is only here to make the batch file large enough.\r\n";
    big += "PICK_BAT A %0\r\nREM T\r\nREM Found\r\nX\r\n";
    size = big.size();
    PutFile("C:\\MENU.BAT", big);
    AddKey(0x1C0D);
    PC.ReadCalls = 0;
    auto start = std::chrono::steady_clock::now();
    Result r = Start(" A MENU W0 B0-0");
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    reads = PC.ReadCalls;
    if (r.Status != 1) {
      fprintf(stderr, "unexpected status %d\n", r.Status);
      return 1;
    }
  }
  printf("file %zu bytes: %u DOS reads (buffer 4096 bytes), %.1f ms per run (mean of %d, whole run in the simulated PC)\n",
         size, reads, total / kRuns, kRuns);
  return 0;
}
