#include <functional>
#include "../harness.h"
#include "platform/dos.h"

using namespace sim;

class SimulatedDos : public SimTest {};

// Each failing call leaves the code real DOS returns in AX with carry set.
TEST_F(SimulatedDos, FailedCallsGiveDosErrorCodes) {
  PutFile("C:\\BAT\\MENU.BAT", "REM\r\n");
  uint16_t handle = 0, word = 0, got = 0;
  char buffer[65];
  struct Case {
    const char* What;
    std::function<bool()> Call;
    uint16_t Error;
  };
  const Case cases[] = {
      {"attributes of a missing file", [&] { return DosGetAttributes("C:\\BAT\\NONE.BAT", &word); }, 0x02},
      {"attributes in a missing directory", [&] { return DosGetAttributes("C:\\NODIR\\MENU.BAT", &word); }, 0x03},
      {"attributes on an unknown drive", [&] { return DosGetAttributes("Q:\\MENU.BAT", &word); }, 0x03},
      {"a blank in the file's name", [&] { return DosGetAttributes("C:\\BAT\\ME NU.BAT", &word); }, 0x02},
      {"a wild card in a directory", [&] { return DosGetAttributes("C:\\B*\\MENU.BAT", &word); }, 0x03},
      {"above the root", [&] { return DosGetAttributes("C:\\..\\MENU.BAT", &word); }, 0x03},
      {"open a missing file", [&] { return DosOpenRead("C:\\BAT\\NONE.BAT", &handle); }, 0x02},
      {"open in a missing directory", [&] { return DosOpenRead("C:\\NODIR\\MENU.BAT", &handle); }, 0x03},
      {"open a directory", [&] { return DosOpenRead("C:\\BAT", &handle); }, 0x05},
      {"open a file for writing", [&] { return DosOpenWrite("C:\\BAT\\MENU.BAT", &handle); }, 0x05},
      {"open a missing file for writing", [&] { return DosOpenWrite("C:\\BAT\\NONE.BAT", &handle); }, 0x02},
      {"read from a handle never opened", [&] { return DosRead(77, buffer, 10, &got); }, 0x06},
      {"write to a handle never opened", [&] { return DosWrite(77, "x", 1, &got); }, 0x06},
      {"close a handle never opened", [&] { return DosClose(77); }, 0x06},
      {"device information of a handle never opened", [&] { return DosGetDeviceInfo(77, &word); }, 0x06},
      {"set device information of a handle never opened", [&] { return DosSetDeviceInfo(77, 0); }, 0x06},
      {"directory of an unknown drive", [&] { return DosCurrentDirectory(17, buffer); }, 0x0F},
  };
  for (const Case& c : cases) {
    PC.DosError = 0;
    EXPECT_FALSE(c.Call()) << c.What;
    EXPECT_EQ(PC.DosError, c.Error) << c.What;
  }
}

TEST_F(SimulatedDos, DeviceAndDiskErrorsAreFailedByTheCriticalErrorAnswer) {
  PutFile("C:\\MENU.BAT", "REM\r\n");
  uint16_t handle = 0, got = 0;
  char buffer[16];
  ASSERT_TRUE(DosOpenRead("C:\\MENU.BAT", &handle));
  PC.FailReads = true;
  EXPECT_FALSE(DosRead(handle, buffer, sizeof buffer, &got));
  EXPECT_EQ(PC.DosError, 0x53);
  PC.FailCloses = true;
  PC.DosError = 0;
  EXPECT_FALSE(DosClose(handle));
  EXPECT_EQ(PC.DosError, 0x53);
  PC.PrinterFails = true;
  PC.DosError = 0;
  EXPECT_FALSE(DosOpenWrite("LPT1", &handle));
  EXPECT_EQ(PC.DosError, 0x53);
}

TEST_F(SimulatedDos, DirectoryOfDriveZeroIsTheCurrentDrives) {
  PC.Drives['D'] = HostFolder('C');
  PC.CurrentDir['C'] = "WORK";
  PC.CurrentDir['D'] = "GAMES\\OLD";
  char buffer[65];
  PC.CurrentDrive = 'D';
  ASSERT_TRUE(DosCurrentDirectory(0, buffer));
  EXPECT_STREQ(buffer, "GAMES\\OLD");
  PC.CurrentDrive = 'C';
  ASSERT_TRUE(DosCurrentDirectory(0, buffer));
  EXPECT_STREQ(buffer, "WORK");
  ASSERT_TRUE(DosCurrentDirectory(4, buffer));
  EXPECT_STREQ(buffer, "GAMES\\OLD");
}
