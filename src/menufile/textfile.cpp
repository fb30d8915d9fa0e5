#include "textfile.h"
#include "../driver/exit.h"
#include "../platform/dos.h"

const uint16_t kBufferSize = 4096;

struct TextFile {
  uint16_t Handle;
  uint16_t Filled, Next;
  bool Ended;  // end of file or a Ctrl-Z met
  uint32_t Reads;
};
static TextFile File;
static char Buffer[kBufferSize];

bool OpenTextFile(const Text& name) {
  char path[256];
  TextToCString(name, path);
  File.Filled = File.Next = 0;
  File.Ended = false;
  File.Reads = 0;
  return DosOpenRead(path, &File.Handle);
}

// The next character without taking it; false at the end of the text.
static bool Peek(char* c) {
  if (File.Ended) return false;
  if (File.Next == File.Filled) {
    uint16_t got = 0;
    ++File.Reads;
    if (!DosRead(File.Handle, Buffer, kBufferSize, &got)) RunTimeError(kReadFailure);
    File.Filled = got;
    File.Next = 0;
    if (got == 0) {
      File.Ended = true;
      return false;
    }
  }
  if (Buffer[File.Next] == 0x1A) {
    File.Ended = true;
    return false;
  }
  *c = Buffer[File.Next];
  return true;
}

void ReadTextLine(Text& line) {
  TextClear(line);
  char c;
  while (Peek(&c)) {
    ++File.Next;
    if (c == '\r') {
      if (Peek(&c) && c == '\n') ++File.Next;
      return;
    }
    if (line.Length < 80) TextAppendChar(line, c);
  }
}

bool TextFileAtEnd() {
  char c;
  return !Peek(&c);
}

void CloseTextFile() {
  if (!DosClose(File.Handle)) RunTimeError(kReadFailure);
}

uint32_t TextFileReadCalls() { return File.Reads; }
