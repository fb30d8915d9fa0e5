// Runs a batch file under a DOS (DOSBox, DOSBox-X, or in QEMU FreeDOS with
// FreeCOM or 4DOS, MS-DOS, or Enhanced DR-DOS with SvarCOM), headless, on a
// fresh C: drive holding the real PICK_BAT.COM and the test tools, and reads
// back what the batch file saw: its ERRORLEVEL, the text screen with the
// cursor, and the SET output. The DOS is chosen by PICK_BAT_DOS (dosbox, the
// default, dosboxx, freedos, fourdos, msdos or edrdos); only the step that
// runs the machine differs.
#pragma once
#include <stdint.h>
#include <map>
#include <string>
#include <vector>
#include "mouse_steps.h"

enum class DosKind { DosBox, FreeDos, FourDos, MsDos, DosBoxX, EdrDos };

// The display adapter: DOSBox's machine= where PICK_BAT_DOS names one
// (dosbox-cga, dosbox-hercules, dosbox-ega, dosbox-tandy, dosbox-pcjr);
// otherwise DOSBox's S3 card, and a VGA on every other DOS.
enum class Adapter { Vga, Ega, Cga, Hercules, Tandy, PcJr };

// LPT1 of a QEMU PC (DOSBox has none).
enum class Printer {
  File,  // a printer that prints into DosOutcome::Printed
  None,  // no parallel port (LPTPORT can still list one where nothing answers)
};

struct DosCase {
  std::string Batch;  // lines of RUN.BAT, "\n" between lines; its ERRORLEVEL is read after them
  std::map<std::string, std::string> Files;  // more files on C:
  int TimeoutSeconds = 40;
  bool Visible = false;  // a real window, where a display exists
  Printer Lpt1 = Printer::File;
  // A mouse driver: DOSBox's own is always there, the QEMU machines load
  // CuteMouse (/3, for a middle button) first when this is set or there are
  // mouse steps.
  bool MouseDriver = false;
  // Mouse actions while the batch file runs: in DOSBox's window under an X
  // server of the run's own, in DOSBox-X's frames, through QEMU's monitor.
  std::vector<MouseStep> Mouse;
  // The processor DOSBox-X emulates ("8086", "80186", "286"; empty: a 386,
  // as for every other case there). RUN.BAT then runs none of the test tools,
  // which need a 386: no screen copy, the ERRORLEVEL and SET as always.
  std::string Processor;
};

struct DosOutcome {
  bool Finished = false;  // the DOS ended by itself within the time-out
  int ErrorLevel = -1;    // -1 when the batch file never got to the read-back
  // Characters and attributes of the text screen, row after row (4000 bytes
  // on 80 x 25); a hung run's last screen, read as 80 x 25.
  std::vector<uint8_t> Screen;
  int Columns = 80, Rows = 25;  // the screen's size as the BIOS had it
  int CursorColumn = -1, CursorRow = -1;  // 1-based
  // 1 when attribute bit 7 blinks, 0 for bright backgrounds, -1 unknown: a
  // VGA's attribute controller says, or the BIOS's copy of the mode control
  // register (0040:0065) on a CGA, an MDA and a Tandy, whose register cannot
  // be read back; neither on an EGA or a PCjr (which keeps the switch in its
  // video gate array, not in that copy).
  int Blinking = -1;
  std::string Set;  // the SET output after the run
  std::string Log;  // what the emulator printed; for a hung run also its last screen
  std::map<std::string, std::string> Files;  // files the run left on C: (top level, upper-case names)
  std::string Printed;  // what reached the printer
  bool MouseDone = false;  // every mouse step of the case was carried out

  uint8_t Char(int column, int row) const;
  uint8_t Attr(int column, int row) const;
  std::string Row(int row) const;  // raw characters of a row
  std::string Text() const;        // the screen, box characters as Unicode
  bool HasVariable(const std::string& assignment) const;  // NAME=value as SET shows it
};

// Prints the screen of a run when a test fails.
#define DOS_SCREEN(o) SCOPED_TRACE("screen:\n" + (o).Text())

// Where the DOS build and the tools are.
std::string DosBuildDir();
// The bytes of a built tool, to put on C: under another name.
std::string DosTool(const std::string& name);
DosKind CurrentDos();
Adapter CurrentAdapter();
std::string DosBoxMachine();  // that machine=, or empty
// What the screen holds for a colour pair left to the program's choice: the
// monochrome member on Hercules (mode 7), the colour member elsewhere.
uint8_t PairAttr(uint8_t colour, uint8_t mono);
// Blinking as DosOutcome has it, from a SCRDUMP file.
int BlinkingOf(const std::string& scrdump);
// A SCRDUMP file's screen, its size, the cursor and Blinking into out; out
// keeps its screen where the file holds none.
void ReadScreenDump(const std::string& scrdump, DosOutcome& out);
const char* DosName();
// Why the chosen DOS cannot run here (one line), or empty.
std::string DosUnavailable();
// Why the chosen DOS cannot run a case with MouseDriver here (one line), or
// empty: no CuteMouse for the QEMU machines.
std::string MouseDriverUnavailable();
DosOutcome RunDos(const DosCase& c);
// Batch lines that write the ERRORLEVEL, in decimal, into file, under the
// chosen DOS's shell.
std::string LevelToFile(const std::string& file);
// SET's lines in the order the chosen DOS's shell keeps them after a
// program: SvarCOM writes COMSPEC again, last, after every program.
std::vector<std::string> InShellOrder(std::vector<std::string> lines);
// Whether text (lines ending in CR LF or LF) holds a line equal to wanted.
bool HasLine(const std::string& text, const std::string& wanted);
// The lines of text (ending in CR LF or LF) that are not empty.
std::vector<std::string> TextLines(const std::string& text);
// DOS line ends: every "\n" becomes CR LF, and the text ends with one.
std::string Crlf(const std::string& text);
// A key code for KEYS: scan code high, character low.
std::string KeyCodes(const std::vector<uint16_t>& codes);
std::string ScreenAsText(const std::vector<uint8_t>& screen, int columns = 80, int rows = 25);
