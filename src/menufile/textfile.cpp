#include "textfile.h"
#include "../run/exit.h"
#include "../platform/dos.h"
#include "../platform/memory.h"

const uint8_t kLineKeeps = 80;

// Buffer[Next .. Filled) is what is left of the last read. A Ctrl-Z met in a
// read cuts Filled there and sets Stopped: nothing behind it is read.
struct TextFile {
  uint16_t Handle;
  uint16_t Filled, Next;
  bool Stopped;
  bool Ended;  // nothing remains before the end of the file or a Ctrl-Z
};
static TextFile File;
UNCLEARED static char Buffer[kTextBufferSize];

bool OpenTextFile(const Text& name) {
  UNCLEARED static char path[256];  // out of the frame
  TextToCString(name, path);
  File.Filled = File.Next = 0;
  File.Stopped = File.Ended = false;
  if (!DosOpenRead(path, &File.Handle)) return false;
  // A device name (NUL, CON, AUX, COM1 ...) opens the device whatever the
  // directory and extension; reading it never ends or waits for ever.
  uint16_t info;
  if (DosGetDeviceInfo(File.Handle, &info) && (info & 0x80) != 0) {
    DosClose(File.Handle);
    return false;
  }
  return true;
}

// Makes at least one character available; false at the end of the text.
static bool Fill() {
  if (File.Next < File.Filled) return true;
  if (File.Ended || File.Stopped) {
    File.Ended = true;
    return false;
  }
  uint16_t got = 0;
  if (!DosRead(File.Handle, Buffer, kTextBufferSize, &got)) RunTimeError(kExitReadFailure);
  File.Next = 0;
  File.Filled = got;
  if (const char* stop = static_cast<const char*>(__builtin_memchr(Buffer, 0x1A, got))) {
    File.Filled = static_cast<uint16_t>(stop - Buffer);
    File.Stopped = true;
  }
  if (File.Filled == 0) File.Ended = true;
  return File.Filled != 0;
}

void ReadTextLine(Text& line) {
  TextClear(line);
  while (Fill()) {
    const char* from = Buffer + File.Next;
    uint16_t left = static_cast<uint16_t>(File.Filled - File.Next);
    const char* end = static_cast<const char*>(__builtin_memchr(from, '\r', left));
    uint16_t run = end ? static_cast<uint16_t>(end - from) : left;
    uint16_t room = static_cast<uint16_t>(kLineKeeps - line.Length);
    uint16_t take = run < room ? run : room;
    __builtin_memcpy(line.Chars + line.Length, from, take);
    line.Length = static_cast<uint8_t>(line.Length + take);
    File.Next = static_cast<uint16_t>(File.Next + run);
    if (end) {
      ++File.Next;
      if (Fill() && Buffer[File.Next] == '\n') ++File.Next;
      return;
    }
  }
}

bool TextFileAtEnd() { return !Fill(); }

void CloseTextFile() {
  if (!DosClose(File.Handle)) RunTimeError(kExitReadFailure);
}
