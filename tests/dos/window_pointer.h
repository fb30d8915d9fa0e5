// The pointer of a DOSBox window on an X server of the run's own: the window
// read as pixels (xwd), the pointer and keys worked through xdotool.
#pragma once
#include "mouse_steps.h"
#include "xserver.h"

class WindowPointer : public PointerWay {
 public:
  explicit WindowPointer(const XServer& x) : X(x) {}
  bool Look() override;
  bool PointerAt(int column, int row) const override;
  bool HasColour(int column, int row, int colour) const override;
  bool SameGlyph(int column, int row, int likeColumn, int likeRow) const override;
  bool MoveTowards(int fromColumn, int fromRow, int column, int row, int attempt) override;
  bool Button(int button, bool down) override;
  bool Key(const std::string& key) override;

 private:
  const XServer& X;
  Picture Seen;
};
