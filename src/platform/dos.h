// DOS services (INT 21h and INT 28h).
#pragma once
#include <stdint.h>

// major * 256 + minor
uint16_t DosVersion();
// Returns false when DOS reports no attributes for the name (NUL-terminated).
bool DosGetAttributes(const char* name, uint16_t* attributes);
uint8_t DosCurrentDrive();  // 0 = A
// Current directory of a drive (1 = A), without drive and leading backslash,
// NUL-terminated into 65 bytes. False for an invalid drive.
bool DosCurrentDirectory(uint8_t drive, char* buffer);

// Returns false when the file cannot be opened for reading.
bool DosOpenRead(const char* name, uint16_t* handle);
// Opens an existing file or device for writing.
bool DosOpenWrite(const char* name, uint16_t* handle);
bool DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t* got);
bool DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t* written);
bool DosClose(uint16_t handle);
bool DosGetDeviceInfo(uint16_t handle, uint16_t* info);
bool DosSetDeviceInfo(uint16_t handle, uint16_t info);

struct DosTime {
  uint8_t Hour, Minute, Second, Hundredths;
};
struct DosDate {
  uint16_t Year;
  uint8_t Month, Day;
};
DosTime DosGetTime();
DosDate DosGetDate();

// Country case map: false when DOS offers none (call failed or null pointer).
bool DosCaseMapAvailable();
uint8_t DosCaseMapCall(uint8_t character);

// Whether 4DOS is the command interpreter: its installation check on the
// multiplex interrupt (INT 2Fh AX=D44Dh, BX=0) answers AX=44DDh. DOS 3 and later.
bool FourDosInstalled();

// Gives idle time to DOS while the program polls (INT 28h).
void DosIdle();

// Switches DOS's Ctrl-C checks at every call (BREAK ON) off for the rest of
// the run: DOS would echo "^C" and a line end at the cursor, inside the window.
// A Ctrl-C then reaches the program as a key. DosExit gives the user's setting
// back.
void DosSuspendBreakChecks();

[[noreturn]] void DosExit(uint8_t status);
