#include "lookup.h"
#include "../environment/envblock.h"
#include "../platform/dos.h"
#include "../platform/memory.h"
#include "../platform/toolkit/upcase.h"

bool FileExists(const Text& name) {
  if (name.Length == 0) return false;
  UNCLEARED static char buffer[256];  // out of the frame
  TextToCString(name, buffer);
  uint16_t attributes;
  if (!DosGetAttributes(buffer, &attributes)) return false;
  return (attributes & 0x18) == 0;
}

void DirectoryPart(const Text& path, Text& out) {
  uint8_t at = 0;
  for (uint8_t i = path.Length; i >= 1; --i) {
    char c = path.Chars[i - 1];
    if (c == '\\' || c == ':') { at = i; break; }
  }
  // Up to the last backslash or colon; a backslash goes unless it is the root's.
  if (at >= 2 && path.Chars[at - 1] == '\\' && path.Chars[at - 2] != ':') --at;
  TextCopy(out, path, 1, at);
}

void JoinPath(const Text& dir, const Text& name, Text& out) {
  out = dir;
  char last = dir.Length ? dir.Chars[dir.Length - 1] : 0;
  if (dir.Length != 0 && last != '\\' && last != ':') TextAppendChar(out, '\\');
  TextAppendText(out, name);
}

// The values and the program path are read from the block CurrentEnv
// locates, so that the lookup, the references and a publish into the
// program's own copy agree on one block and one bound. Returns where the
// variable's value starts in the block, or kNotFound.
static uint16_t OwnEnvValueAt(const Text& variable, EnvBlock& env) {
  Text query;
  uint8_t n = variable.Length < 31 ? variable.Length : 31;
  for (uint8_t i = 0; i < n; ++i) query.Chars[i] = UpCaseAscii(variable.Chars[i]);
  query.Chars[n] = '=';
  query.Length = static_cast<uint8_t>(n + 1);
  env = CurrentEnv();
  uint16_t entry = EnvFindKey(env, query);
  return entry == kNotFound ? kNotFound : static_cast<uint16_t>(entry + query.Length);
}

void OwnEnvValue(const Text& variable, Text& out) {
  EnvBlock env;
  EnvCopyString(env, OwnEnvValueAt(variable, env), out);  // empty at kNotFound
}

void ProgramPath(Text& out) {
  TextClear(out);
  if (DosVersion() < 0x0300) return;
  EnvBlock env = CurrentEnv();
  // Behind the closing zero of the strings: the string count, then the path.
  EnvCopyString(env, static_cast<uint16_t>(EnvUsedLength(env) + 3u), out);
}

static bool Btm;  // NAME.BTM is looked for before NAME.BAT

// The name in dir becomes the path; whether it exists. Under Btm the path
// ends in the name's ".bat", which is tried as ".btm" first.
static bool FoundIn(const Text& dir, const Text& name, Text& path) {
  JoinPath(dir, name, path);
  if (Btm) {
    char* end = path.Chars + path.Length - 2;
    __builtin_memcpy(end, "tm", 2);
    if (FileExists(path)) return true;
    __builtin_memcpy(end, "at", 2);
  }
  return FileExists(path);
}

bool FindBatchFile(const Text& name, Text& path, bool addedBat) {
  UNCLEARED static Text Dir, Value;  // out of the frame
  // 4DOS runs NAME.BTM before NAME.BAT, and its %0 is the name as typed.
  Btm = addedBat && DosVersion() >= 0x0300 && FourDosInstalled();
  TextClear(Dir);
  if (FoundIn(Dir, name, path)) return true;  // the name as received
  ProgramPath(Value);  // empty before DOS 3
  if (Value.Length != 0) {
    DirectoryPart(Value, Dir);
    if (FoundIn(Dir, name, path)) return true;
  }
  // PATH may be longer than a text: its entries are taken one by one from the
  // block, up to the value's zero or the block's end.
  TextSet(Dir, "PATH");
  EnvBlock env;
  uint16_t at = OwnEnvValueAt(Dir, env);
  if (at < env.Size) {
    uint16_t stop = FindByte(env.Segment, at, static_cast<uint16_t>(env.Size - at), 0);
    while (at <= stop) {
      uint16_t end = FindByte(env.Segment, at, static_cast<uint16_t>(stop - at), ';');
      if (end > at) {
        uint16_t length = static_cast<uint16_t>(end - at);
        Dir.Length = static_cast<uint8_t>(length > 255 ? 255 : length);
        CopyFromFar(env.Segment, at, Dir.Chars, Dir.Length);
        if (FoundIn(Dir, name, path)) return true;
      }
      at = static_cast<uint16_t>(end + 1);
    }
  }
  path = name;
  return false;
}

void ExpandFullPath(const Text& name, Text& out) {
  uint8_t from = 0;
  if (name.Length >= 2 && name.Chars[1] == ':') {
    out.Chars[0] = UpCaseAscii(name.Chars[0]);
    from = 2;
  } else {
    out.Chars[0] = static_cast<char>('A' + DosCurrentDrive());
  }
  out.Chars[1] = ':';
  out.Chars[2] = '\\';
  const uint8_t root = out.Length = 3;  // never removed
  UNCLEARED static Text rest;  // out of the frame: the path after the drive, always from a backslash
  TextClear(rest);
  if (from >= name.Length || name.Chars[from] != '\\') {
    TextAppendChar(rest, '\\');
    char dir[65];
    uint8_t number = static_cast<uint8_t>(out.Chars[0] - 'A' + 1);  // 1 to 26 for A to Z
    if (number >= 1 && number <= 26 && DosCurrentDirectory(number, dir) && dir[0] != 0) {
      TextAppend(rest, dir);
      TextAppendChar(rest, '\\');
    }
  }
  for (uint8_t i = from; i < name.Length; ++i) TextAppendChar(rest, UpCaseAscii(name.Chars[i]));

  uint16_t i = 1;
  while (i <= rest.Length) {
    uint16_t end = i;
    while (end < rest.Length && rest.Chars[end] != '\\') ++end;
    uint16_t length = end - i;
    const char* part = rest.Chars + i;
    if (length == 1 && part[0] == '.') {
      // dropped
    } else if (length == 2 && part[0] == '.' && part[1] == '.') {
      while (out.Length > root && out.Chars[out.Length - 1] != '\\') --out.Length;
      if (out.Length > root) --out.Length;  // the backslash before the dropped part
    } else if (length > 0) {
      if (out.Length > root) TextAppendChar(out, '\\');
      TextAppendRun(out, part, length);
    }
    i = static_cast<uint16_t>(end + 1);
  }
}
