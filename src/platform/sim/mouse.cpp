#include "../mouse.h"
#include "sim.h"

using namespace sim;

// Like a real driver, the visible text pointer is drawn into the cell it
// covers, and the saved cell is put back when it hides or moves.
static uint16_t Saved;
static uint8_t SavedColumn, SavedRow;

static uint16_t CellOffset(uint8_t column, uint8_t row) { return PageOffset(column, row); }

static void Draw() {
  SavedColumn = PC.MouseColumn;
  SavedRow = PC.MouseRow;
  Saved = PeekW(VideoSegment(), CellOffset(SavedColumn, SavedRow));
  PokeW(VideoSegment(), CellOffset(SavedColumn, SavedRow), static_cast<uint16_t>(PC.PointerCursorMask ? PC.PointerCursorMask : 0x7704));
}

static void Undraw() { PokeW(VideoSegment(), CellOffset(SavedColumn, SavedRow), Saved); }

static void Moved() {
  if (PC.PointerVisible > 0 && (SavedColumn != PC.MouseColumn || SavedRow != PC.MouseRow)) {
    Undraw();
    Draw();
  }
}

static void Clamp() {
  if (PC.MouseColumn < PC.ConfineLeft) PC.MouseColumn = PC.ConfineLeft;
  if (PC.MouseColumn > PC.ConfineRight) PC.MouseColumn = PC.ConfineRight;
  if (PC.MouseRow < PC.ConfineTop) PC.MouseRow = PC.ConfineTop;
  if (PC.MouseRow > PC.ConfineBottom) PC.MouseRow = PC.ConfineBottom;
}

// Applies the scripted events whose time has come, as the driver would.
static void Catch() {
  while (PC.NextMouse < PC.Mouse.size() && PC.Mouse[PC.NextMouse].AtMs <= PC.NowMs) {
    const MouseEvent& e = PC.Mouse[PC.NextMouse++];
    int oldColumn = PC.MouseColumn, oldRow = PC.MouseRow;
    PC.MouseColumn = static_cast<uint8_t>(e.Column - 1);
    PC.MouseRow = static_cast<uint8_t>(e.Row - 1);
    Clamp();
    PC.MickeysX += (PC.MouseColumn - oldColumn) * 8;
    PC.MickeysY += (PC.MouseRow - oldRow) * 8;
    if (PC.HandlerInstalled && (e.Buttons & ~PC.MouseButtonsHeld) != 0) {
      PC.MouseLatched |= static_cast<uint8_t>(e.Buttons & ~PC.MouseButtonsHeld);
      PC.PressColumn = PC.MouseColumn;
      PC.PressRow = PC.MouseRow;
    }
    PC.MouseButtonsHeld = e.Buttons;
  }
  Moved();
}

// Like a real driver, the pointer may go over the whole text screen after a reset.
bool MouseReset() {
  PC.PointerVisible = 0;
  PC.HandlerInstalled = false;
  PC.ConfineLeft = PC.ConfineTop = 0;
  PC.ConfineRight = static_cast<uint8_t>(TextColumns() - 1);
  PC.ConfineBottom = static_cast<uint8_t>(TextRows() - 1);
  return PC.MouseInstalled;
}
void MouseShow() {
  if (++PC.PointerVisible == 1) Draw();
}
void MouseHide() {
  if (PC.PointerVisible-- == 1) Undraw();
}
void MouseConfine(unsigned left, unsigned top, unsigned right, unsigned bottom) {
  Catch();
  PC.ConfineLeft = left; PC.ConfineTop = top; PC.ConfineRight = right; PC.ConfineBottom = bottom;
  Clamp();
  Moved();
}
void MouseMoveTo(unsigned column, unsigned row) {
  Catch();
  PC.MouseColumn = column;
  PC.MouseRow = row;
  Clamp();
  Moved();
}
void MousePosition(uint8_t* column, uint8_t* row) {
  Catch();
  *column = PC.MouseColumn;
  *row = PC.MouseRow;
}
void MouseMotion(int16_t* horizontal, int16_t* vertical) {
  Catch();
  *horizontal = static_cast<int16_t>(PC.MickeysX);
  *vertical = static_cast<int16_t>(PC.MickeysY);
  PC.MickeysX = PC.MickeysY = 0;
}
void MouseTextPointer(uint16_t, uint16_t cursorMask) { PC.PointerCursorMask = cursorMask; }
void MouseInstallHandler() { PC.HandlerInstalled = true; }
void MouseRemoveHandler() { PC.HandlerInstalled = false; }
uint8_t MouseButtons() {
  Catch();
  return PC.HandlerInstalled ? PC.MouseButtonsHeld : 0;
}
uint8_t MousePresses() {
  Catch();
  return PC.HandlerInstalled ? PC.MouseLatched : 0;
}
void MouseForgetPresses() { PC.MouseLatched = 0; }
void MousePressPosition(uint8_t* column, uint8_t* row) {
  Catch();
  *column = PC.PressColumn;
  *row = PC.PressRow;
}
