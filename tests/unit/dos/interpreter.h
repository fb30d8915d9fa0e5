// A small interpreter of the 8086 instructions that the start-up code and the
// interrupt-time handlers of the real PICK_BAT.COM use, and the built program
// loaded into it. It models how an 8086, an 80286 and a 386 (in real and in
// virtual 8086 mode) keep the FLAGS bits 12 to 15, which no emulator at hand
// offers; any instruction it does not know ends the run, so 32-bit code shows
// up as "Reached386". It needs the DOS build (make dos), not a DOS.
#pragma once
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

enum class Cpu { I8086, I80286, I386, I386Virtual };

struct Interpreter {
  Cpu Model = Cpu::I386;
  std::vector<uint8_t> Mem = std::vector<uint8_t>(0x10000, 0);
  uint16_t R[8] = {};  // AX CX DX BX SP BP SI DI
  uint16_t Ds = 0x1000, Es = 0x1000, Cs = 0x1000, Ip = 0, Flags = 0x0002;
  std::string Printed;
  int ExitCode = -1;
  bool Reached386 = false;   // stopped at an instruction outside the 8086 set
  std::string Stop;          // why the run ended

  uint8_t& B(uint16_t at) { return Mem[at]; }
  uint16_t W(uint16_t at) const { return static_cast<uint16_t>(Mem[at] | (Mem[static_cast<uint16_t>(at + 1)] << 8)); }
  void SetW(uint16_t at, uint16_t v) {
    Mem[at] = static_cast<uint8_t>(v);
    Mem[static_cast<uint16_t>(at + 1)] = static_cast<uint8_t>(v >> 8);
  }
  uint8_t Fetch() { return Mem[Ip++]; }
  uint16_t Fetch16() {
    uint16_t v = W(Ip);
    Ip = static_cast<uint16_t>(Ip + 2);
    return v;
  }
  void Push(uint16_t v) {
    R[4] = static_cast<uint16_t>(R[4] - 2);
    SetW(R[4], v);
  }
  uint16_t Pop() {
    uint16_t v = W(R[4]);
    R[4] = static_cast<uint16_t>(R[4] + 2);
    return v;
  }
  // 8-bit registers: AL CL DL BL AH CH DH BH.
  uint8_t Get8(int r) const { return static_cast<uint8_t>(r < 4 ? R[r] : R[r - 4] >> 8); }
  void Set8(int r, uint8_t v) {
    if (r < 4) R[r] = static_cast<uint16_t>((R[r] & 0xFF00) | v);
    else R[r - 4] = static_cast<uint16_t>((R[r - 4] & 0x00FF) | (v << 8));
  }
  void SetFlags(uint16_t v) {
    v = static_cast<uint16_t>((v & 0x7FD5) | 0x0002);
    switch (Model) {
      case Cpu::I8086: v |= 0xF000; break;
      case Cpu::I80286: case Cpu::I386Virtual: v &= 0x0FFF; break;  // a monitor keeps IOPL and NT
      case Cpu::I386: break;
    }
    Flags = v;
  }
  void Logic(uint8_t result) {  // ZF and CF/OF as AND, OR, TEST leave them
    Flags = static_cast<uint16_t>((Flags & ~0x0841) | (result == 0 ? 0x40 : 0));
  }
  // A ModRM memory or register operand of the forms the handlers use.
  struct Operand { bool Reg; int Index; uint16_t At; };
  Operand ModRm(uint8_t m) {
    int mod = m >> 6, rm = m & 7;
    if (mod == 3) return {true, rm, 0};
    if (mod == 0 && rm == 6) return {false, 0, Fetch16()};
    uint16_t base = rm == 6 ? R[5] : rm == 7 ? R[3] : rm == 4 ? R[6] : rm == 5 ? R[7] : 0;
    if (rm < 4) { Stop = "addressing form"; return {false, 0, 0}; }
    int16_t disp = mod == 1 ? static_cast<int8_t>(Fetch()) : mod == 2 ? static_cast<int16_t>(Fetch16()) : 0;
    return {false, 0, static_cast<uint16_t>(base + disp)};
  }
  uint8_t Read8(const Operand& o) { return o.Reg ? Get8(o.Index) : Mem[o.At]; }
  void Write8(const Operand& o, uint8_t v) {
    if (o.Reg) Set8(o.Index, v); else Mem[o.At] = v;
  }
  void Jump(bool taken) {
    int8_t d = static_cast<int8_t>(Fetch());
    if (taken) Ip = static_cast<uint16_t>(Ip + d);
  }

  // Runs from Ip until a return to `until`, an exit, or an unknown instruction.
  void Run(uint16_t until, int limit = 1000) {
    for (int steps = 0; steps < limit && Stop.empty(); ++steps) {
      if (Ip == until) { Stop = "returned"; return; }
      uint16_t at = Ip;
      uint8_t op = Fetch();
      if (op >= 0x50 && op <= 0x57) { Push(R[op - 0x50]); continue; }
      if (op >= 0x58 && op <= 0x5F) { R[op - 0x58] = Pop(); continue; }
      if (op >= 0xB8 && op <= 0xBF) { R[op - 0xB8] = Fetch16(); continue; }
      if (op >= 0xB0 && op <= 0xB7) { Set8(op - 0xB0, Fetch()); continue; }
      switch (op) {
        case 0x9C: Push(Flags); break;
        case 0x9D: SetFlags(Pop()); break;
        case 0x1E: Push(Ds); break;
        case 0x0E: Push(Cs); break;
        case 0x1F: Ds = Pop(); break;
        case 0x07: Es = Pop(); break;
        case 0x74: Jump(Flags & 0x40); break;
        case 0x75: Jump(!(Flags & 0x40)); break;
        case 0x72: Jump(Flags & 0x01); break;
        case 0x73: Jump(!(Flags & 0x01)); break;
        case 0xEB: Jump(true); break;
        case 0xA8: Logic(static_cast<uint8_t>(Get8(0) & Fetch())); break;
        case 0xF6: {
          Operand o = ModRm(Fetch());
          Logic(static_cast<uint8_t>(Read8(o) & Fetch()));
          break;
        }
        case 0x80: {
          uint8_t m = Fetch();
          Operand o = ModRm(m);
          uint8_t v = Read8(o), imm = Fetch();
          switch ((m >> 3) & 7) {
            case 1: Write8(o, static_cast<uint8_t>(v | imm)); Logic(static_cast<uint8_t>(v | imm)); break;
            case 4: Write8(o, static_cast<uint8_t>(v & imm)); Logic(static_cast<uint8_t>(v & imm)); break;
            case 7: Flags = static_cast<uint16_t>((Flags & ~0x41) | (v == imm ? 0x40 : 0) | (v < imm ? 1 : 0)); break;
            default: Stop = "80 form"; break;
          }
          break;
        }
        case 0x83: {
          uint8_t m = Fetch();
          if (m != 0xC4) { Stop = "83 form"; break; }
          R[4] = static_cast<uint16_t>(R[4] + static_cast<int8_t>(Fetch()));
          break;
        }
        case 0x88: case 0x08: {
          uint8_t m = Fetch();
          Operand o = ModRm(m);
          uint8_t v = Get8((m >> 3) & 7);
          Write8(o, op == 0x88 ? v : static_cast<uint8_t>(Read8(o) | v));
          break;
        }
        case 0x89: {
          uint8_t m = Fetch();
          Operand o = ModRm(m);
          uint16_t v = R[(m >> 3) & 7];
          if (o.Reg) R[o.Index] = v; else SetW(o.At, v);
          break;
        }
        case 0x0F:
          if (Model == Cpu::I8086) { Stop = "0F on an 8086"; break; }
          if (Fetch() != 0x01 || Fetch() != 0xE0) { Stop = "0F form"; break; }
          R[0] = Model == Cpu::I386Virtual ? 0xFFF1 : 0xFFF0;  // smsw ax: bit 0 is PE
          break;
        case 0xCD: {
          uint8_t n = Fetch();
          uint8_t ah = Get8(4);
          if (n != 0x21) { Stop = "INT"; break; }
          if (ah == 0x09) {
            for (uint16_t p = R[2]; Mem[p] != '$' && Printed.size() < 200; ++p) Printed += static_cast<char>(Mem[p]);
          } else if (ah == 0x4C) {
            ExitCode = Get8(0);
            Stop = "exit";
          } else {
            Stop = "INT 21h function";
          }
          break;
        }
        case 0xCF: Ip = Pop(); Cs = Pop(); SetFlags(Pop()); break;
        case 0xCB: Ip = Pop(); Cs = Pop(); break;
        case 0x66: case 0x67: case 0xFA: case 0xFB:
          Reached386 = op == 0x66 || op == 0x67;
          Stop = Reached386 ? "386 instruction" : "cli/sti";
          Ip = at;
          break;
        default: {
          std::ostringstream s;
          s << "unknown opcode " << std::hex << int(op) << " at " << at;
          Stop = s.str();
        }
      }
    }
    if (Stop.empty()) Stop = "step limit";
  }
};

// Where make dos left the program and its linker map.
inline std::string DosBuildDir() { return DOS_BUILD_DIR; }

// Symbols of the linked program, from the linker map.
inline std::map<std::string, uint16_t> Symbols() {
  std::ifstream map(DosBuildDir() + "/PICK_BAT.map");
  std::map<std::string, uint16_t> out;
  std::string l;
  while (std::getline(map, l)) {
    std::istringstream words(l);
    std::string address, name, more;
    if (words >> address >> name && !(words >> more) && address.rfind("0x", 0) == 0) out[name] = static_cast<uint16_t>(std::stoul(address, nullptr, 16));
  }
  return out;
}

inline Interpreter Loaded() {
  Interpreter x;
  std::ifstream com(DosBuildDir() + "/PICK_BAT.COM", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(com)), std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 1000u);
  for (size_t i = 0; i < bytes.size() && i + 0x100 < x.Mem.size(); ++i) x.Mem[0x100 + i] = static_cast<uint8_t>(bytes[i]);
  x.R[4] = 0xFFFE;
  x.SetW(2, 0x9FFF);  // the PSP's top of memory
  return x;
}
