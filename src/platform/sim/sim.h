// The simulated PC the host tests run the program on: a 1 MiB memory image
// (PSPs, control blocks, environments, the text screen at B800h), DOS drives
// on host folders, scripted keys and mouse events on a virtual clock.
#pragma once
#include <stdint.h>
#include <bitset>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// How the program's end reaches the harness: DosExit throws it.
struct Exit {
  uint8_t Status;
};
// The virtual clock ran past the time limit: the program would hang.
struct Hang : std::runtime_error {
  Hang() : std::runtime_error("program still running at the virtual time limit") {}
};

struct MouseEvent {
  uint32_t AtMs;
  uint8_t Column, Row;  // 1-based screen cell
  uint8_t Buttons;      // bit 0 left, 1 right, 2 middle
};

struct Tone {
  uint16_t Divisor;
  uint32_t StartMs, EndMs;
};

struct Machine {
  // Memory image and the two queries of the list of lists and the PSP.
  std::vector<uint8_t> Memory = std::vector<uint8_t>(1 << 20, 0);
  uint16_t FirstMcb = 0, OwnPsp = 0;
  uint64_t MemoryReads = 0;  // bytes read through Peek: bounds a walk over memory
  std::vector<uint32_t>* ReadLog = nullptr;  // when set, the linear address of every byte Peek reads
  std::bitset<256> PagesWritten;  // the 4 KiB pages that Poke wrote into

  uint16_t DosVersion = 0x0500;  // major high
  // The screen's size lives where the BIOS keeps it: 40:4Ah, 40:84h.
  uint8_t VideoMode = 3;
  bool Graphics = false;  // what a VGA's graphics controller says the display shows
  uint8_t ActivePage = 0;  // its cells start at the offset in 0040:004Eh
  uint16_t PageCursors[8] = {};  // row high, column low, of the other pages
  bool InColor = false;  // a Hercules InColor card
  uint8_t CursorColumn = 0, CursorRow = 2;  // 0-based
  uint16_t CursorShape = 0x0607;
  bool Blinking = true;
  // 3D8h on a CGA, 3B8h on an MDA: the adapter's mode control register, its
  // bit 5 the blink switch, and a video BIOS without INT 10h 1003h. 0 on a
  // VGA, whose BIOS has the call (UseOldAdapter makes the other two).
  uint16_t ModeControlPort = 0;
  bool CaseMap = false;  // country case map offered
  // DOS's BREAK setting (INT 21h 3300h/3301h) and the one the program noted
  // when it switched the checks off.
  bool BreakChecks = false, UserBreakChecks = false;
  // 4DOS is the shell: it answers its installation check, and a command tail
  // longer than 126 characters keeps only 126 of them, with the whole length
  // (modulo 256) in its length byte.
  bool FourDos = false;
  std::map<uint8_t, uint8_t> CaseMapTable;

  // Drives: letter -> host folder; current drive and directory per drive.
  std::map<char, std::string> Drives;
  char CurrentDrive = 'C';
  std::map<char, std::string> CurrentDir;  // without drive and leading backslash
  std::map<std::string, uint16_t> ExtraAttributes;  // DOS path (upper) -> bits to add
  bool FailReads = false;
  bool FailCloses = false;
  bool PrinterFails = false;
  bool StdoutRedirected = false;  // standard output into a file, not onto the screen
  std::string Stdout, Stderr, Printer;
  uint16_t PrinterDeviceInfo = 0x80C0;
  uint16_t DosError = 0;  // the code the last failed INT 21h call returned in AX
  uint32_t ReadCalls = 0;
  uint16_t ReadChunk = 0;  // a read gives at most this many bytes (0: as many as asked)
  // A write to standard output takes at most this many bytes and reports it
  // without an error, as DOS does on a full disk (0: all of them).
  uint16_t WriteChunk = 0;

  // Keys: code (scan high, character low) and the virtual time they arrive.
  std::vector<std::pair<uint32_t, uint16_t>> Keys;
  size_t NextKey = 0;
  bool MouseInstalled = true;
  std::vector<MouseEvent> Mouse;
  size_t NextMouse = 0;
  uint8_t MouseColumn = 40, MouseRow = 12, MouseButtonsHeld = 0, MouseLatched = 0;
  uint8_t PressColumn = 0, PressRow = 0;  // where the handler saw the last press
  uint8_t ConfineLeft = 0, ConfineTop = 0, ConfineRight = 79, ConfineBottom = 24;
  int32_t MickeysX = 0, MickeysY = 0;
  bool HandlerInstalled = false;
  int PointerVisible = 0;  // the driver's show count
  uint16_t PointerCursorMask = 0;

  uint32_t NowMs = 0;
  uint32_t TimeLimitMs = 600000;
  uint8_t StartHour = 12, StartMinute = 0, StartSecond = 0;
  uint16_t Year = 1995;
  uint8_t Month = 12, Day = 21;
  std::vector<Tone> Tones;
  std::function<void(uint16_t)> OnWait;  // called before every millisecond wait
  bool SpeakerRunning = false;
};

extern Machine PC;

// A fresh machine: an 80 x 25 colour text screen, blank in 07h, drive C on a
// new temporary folder, the program's uncleared buffers filled with
// kUnclearedPattern (as each Start fills them again).
void Reset();
const uint8_t kUnclearedPattern = 0xA5;
std::string HostFolder(char drive);
// Puts a file on a drive (DOS path, created in upper case) with the given bytes.
void PutFile(const std::string& dosPath, const std::string& bytes);
void MakeDirectory(const std::string& dosPath);
void SetAttributes(const std::string& dosPath, uint16_t bits);

// Memory helpers.
void Poke(uint16_t segment, uint16_t offset, uint8_t value);
void PokeW(uint16_t segment, uint16_t offset, uint16_t value);
uint8_t Peek(uint16_t segment, uint16_t offset);
uint16_t PeekW(uint16_t segment, uint16_t offset);
void MakeMcb(uint16_t segment, char signature, uint16_t owner, uint16_t paragraphs);
void MakePsp(uint16_t segment, uint16_t parent, uint16_t environment);
// Strings NAME=value, the closing zero, then (DOS 3) a count word and the program path.
void MakeEnvironment(uint16_t segment, const std::vector<std::string>& strings, const std::string& programPath);
std::vector<std::string> EnvironmentStrings(uint16_t segment, uint16_t size);

// The usual picture: DOS, one command interpreter with an environment of
// shellEnvBytes, then the program with its copy of the same variables.
struct Layout {
  uint16_t ShellPsp, ShellEnv, ProgramEnv, ProgramPsp;
};
Layout StandardMemory(const std::vector<std::string>& variables, uint16_t shellEnvBytes = 1088,
                      const std::string& programPath = "C:\\UTIL\\PICK_BAT.COM");

// SvarCOM's picture: the resident part of the shell at the top of memory,
// its PSP (its own parent) owning the chain's last block, named SVARCOM, its
// environment of 1024 bytes the block below; the program in a block below
// them. With secondary, a COMMAND /C resident part of its own (also its own
// parent) below those blocks starts the program, with an environment of
// secondaryEnvBytes in low memory. Each resident part holds the signature,
// its name, the offset of COMSPEC's value (0 without one) and the shell it
// falls back on where SvarCOM 2025.1 keeps them.
struct SvarComLayout {
  uint16_t Primary, PrimaryEnv, Secondary, SecondaryEnv, ProgramPsp, ProgramEnv;
};
const uint16_t kSvarComComspecWord = 0x1CE;
SvarComLayout SvarComMemory(const std::vector<std::string>& variables, bool secondary = false,
                            const std::vector<std::string>& secondaryVariables = {}, uint16_t secondaryEnvBytes = 64);

void AddKey(uint16_t code, uint32_t atMs = 0);
void AddKeys(const std::string& characters, uint32_t atMs = 0);  // plain characters
void AddMouse(uint32_t atMs, uint8_t column, uint8_t row, uint8_t buttons);
void Advance(uint32_t ms);  // moves the virtual clock; past the limit it throws Hang

struct Result {
  int Status = -1;  // the exit status, -1 when the run did not end
  std::string Screen;  // 25 lines of 80 characters, code page 437 shown as Unicode
};

// Runs one program start with the command tail; memory must already hold the
// PSP (StandardMemory does it when nothing was built). A longer tail is cut at
// 126 characters.
Result Start(const std::string& tail);

// A CGA (or, monochrome, an MDA or Hercules card) in its 80 x 25 text mode,
// with the BIOS data area of their BIOS: no EGA fields (40:84h, 40:A8h), the
// CRTC at 3D4h or 3B4h and the mode control copy at 40:65h blinking.
void UseOldAdapter(bool monochrome);

// What INT 10h 1111h or 1112h (another font) or a mode set leaves in the BIOS
// data area: the columns at 40:4Ah, the rows less one at 40:84h.
void SetTextGeometry(uint8_t columns, uint8_t rows);
uint8_t TextColumns();  // as the BIOS data area says
uint8_t TextRows();     // 25 where 40:84h holds 0

// Where the active page's cells start (segment, offset).
uint16_t VideoSegment();
uint16_t PageOffset(uint8_t column, uint8_t row);  // 0-based cell on the active page
uint16_t Cell(uint8_t column, uint8_t row);  // 1-based, on the active page
uint8_t Char(uint8_t column, uint8_t row);
uint8_t Attr(uint8_t column, uint8_t row);
std::string Row(uint8_t row);  // raw bytes of one screen row, all its columns
std::string RowText(uint8_t row, uint8_t from, uint8_t count);
std::string ScreenText();  // the whole screen, box characters as Unicode
void FillScreen(uint16_t cell);

}  // namespace sim
