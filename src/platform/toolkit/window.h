// The framed window: frame one cell outside the interior, four header slots,
// a see-through shadow, staged display and erase that give back the screen
// under it, and moves by one cell.
#pragma once
#include <stdint.h>
#include "screen.h"
#include "text.h"
#include "../stackargs.h"

struct WindowColors {
  uint8_t Normal, Frame, Header, Shadow;
};

enum HeaderPlace : uint8_t { kTopLeft, kBottomCentre, kBottomRight, kTopRight };
const uint8_t kHeaderSlots = 4;
// The largest frame, a menu's widest and longest; the shadow lies beside it.
const uint8_t kFrameColumns = 80, kFrameRows = 25;

class FramedWindow {
 public:
  // Returns false when the frame would not lie wholly on the screen, or is
  // larger than kFrameColumns by kFrameRows.
  bool Create(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, const WindowColors& colors);
  // The interior's place, kept before the window is made from it.
  STACK_ARGUMENTS void Place(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
    Left = left; Top = top; Right = right; Bottom = bottom;
  }
  bool Create(const WindowColors& colors) { return Create(Left, Top, Right, Bottom, colors); }
  void SetStageDelay(uint16_t milliseconds) { StageDelay = milliseconds; }
  // Returns the slot number, or kHeaderSlots when all are taken.
  uint8_t AddHeader(const Text& label, HeaderPlace place);
  void ChangeHeader(uint8_t slot, const Text& label);
  void AddShadow() { Shadow = true; }
  void Display();
  void Erase();
  // Refused (false) when any part of the frame would leave the screen.
  bool MoveBy(int8_t columns, int8_t rows);
  void Interior(uint8_t* left, uint8_t* top, uint8_t* right, uint8_t* bottom) const;
  uint8_t InteriorLeft() const { return Left; }
  uint8_t InteriorTop() const { return Top; }
  uint8_t InteriorRight() const { return Right; }
  uint8_t InteriorBottom() const { return Bottom; }

  // Interior positions are 1-based; nothing is written outside the interior.
  void WriteAt(unsigned row, unsigned column, const Text& t);
  void ColorRun(unsigned row, unsigned column, unsigned count, uint8_t attribute);
  void ReadAt(unsigned row, unsigned column, unsigned count, Text& out) const;

 private:
  struct Header {
    Text Label;
    uint8_t Place;
  };
  void DrawStage(uint8_t k);
  void DrawEdge(bool top);
  void DrawHeader(const Header& h, unsigned row) const;
  uint8_t InteriorRun(unsigned row, unsigned column, uint16_t count) const;
  void PaintRun(unsigned row, unsigned column, unsigned count, const char* chars, uint8_t attribute);
  void DrawShadow();
  void SaveUnder() { CopyUnder(false); }
  void RestoreUnder() { CopyUnder(true); }
  void CopyUnder(bool restore);
  bool StageSkipped(uint8_t k, uint8_t stages) const;
  uint8_t StageCount() const;
  void Pause() const;

  uint8_t Left, Top, Right, Bottom;  // interior, screen cells
  WindowColors Colors;
  uint16_t Box[kBoxCells];  // the frame's cells, set with its colours
  Header Headers[kHeaderSlots];
  uint8_t HeaderCount;
  uint16_t StageDelay;
  bool Shadow;
  bool Shown;
};

static_assert(!__is_polymorphic(FramedWindow), "the window is a plain object");
