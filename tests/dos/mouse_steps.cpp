#include "mouse_steps.h"
#include <stdio.h>
#include <time.h>
#include <unistd.h>
#include <functional>

static double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Looks until seen holds, for at most seconds; false when stopped or out of time.
static bool Await(PointerWay& way, double seconds, const std::atomic<bool>& stop, const std::function<bool()>& seen) {
  double limit = Now() + seconds;
  while (!stop && Now() < limit) {
    if (way.Look() && seen()) return true;
    usleep(20000);
  }
  return false;
}

// The cell the program's pointer is drawn on in the last look.
static bool FindPointer(const PointerWay& way, int* column, int* row) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (way.PointerAt(c, r)) {
        *column = c;
        *row = r;
        return true;
      }
  return false;
}

static bool MoveOnto(PointerWay& way, const MouseStep& s, int waitSeconds, const std::atomic<bool>& stop) {
  double limit = Now() + waitSeconds;
  for (int attempt = 0; !stop && Now() < limit; ++attempt) {
    int column = 0, row = 0;
    if (!Await(way, limit - Now(), stop, [&] { return FindPointer(way, &column, &row); })) return false;
    if (column == s.Column && row == s.Row) return true;
    if (!way.MoveTowards(column, row, s.Column, s.Row, attempt)) return false;
    // Until the pointer shows on the cell, or somewhere else on the way.
    Await(way, 3, stop, [&] {
      int c = 0, r = 0;
      return FindPointer(way, &c, &r) && (c != column || r != row);
    });
  }
  return false;
}

static std::string Describe(const MouseStep& s) {
  std::string cell = std::to_string(s.Column) + "," + std::to_string(s.Row);
  switch (s.What) {
    case MouseStep::AwaitPointer: return "await the pointer";
    case MouseStep::Point: return "point at " + cell;
    case MouseStep::Press: return "press button " + std::to_string(s.Value);
    case MouseStep::Release: return "release button " + std::to_string(s.Value);
    case MouseStep::Type: return "type " + s.Key;
    case MouseStep::AwaitColour: return "await colour " + std::to_string(s.Value) + " at " + cell;
    case MouseStep::AwaitSameGlyph:
      return "await the glyph of " + std::to_string(s.LikeColumn) + "," + std::to_string(s.LikeRow) + " at " + cell;
  }
  return "?";
}

static bool Perform(PointerWay& way, const MouseStep& s, int waitSeconds, const std::atomic<bool>& stop) {
  switch (s.What) {
    case MouseStep::AwaitPointer: {
      int column = 0, row = 0;
      return Await(way, waitSeconds, stop, [&] { return FindPointer(way, &column, &row); });
    }
    case MouseStep::Point:
      return MoveOnto(way, s, waitSeconds, stop);
    case MouseStep::Press:
      return way.Button(s.Value, true);
    case MouseStep::Release:
      return way.Button(s.Value, false);
    case MouseStep::Type:
      return way.Key(s.Key);
    case MouseStep::AwaitColour:
      return Await(way, waitSeconds, stop, [&] { return way.HasColour(s.Column, s.Row, s.Value); });
    case MouseStep::AwaitSameGlyph:
      return Await(way, waitSeconds, stop, [&] { return way.SameGlyph(s.Column, s.Row, s.LikeColumn, s.LikeRow); });
  }
  return false;
}

bool PerformMouseSteps(PointerWay& way, const std::vector<MouseStep>& steps, int waitSeconds,
                       const std::atomic<bool>& stop, std::string* log) {
  double start = Now();
  for (const MouseStep& s : steps) {
    bool done = Perform(way, s, waitSeconds, stop);
    char at[32];
    snprintf(at, sizeof at, " (%.2f s)", Now() - start);
    *log += "mouse: " + Describe(s) + (done ? " done" : " NOT DONE") + at + "\n";
    if (!done) return false;
  }
  return true;
}

static MouseStep Step(MouseStep::Kind what, int column = 0, int row = 0, int value = 0) {
  MouseStep s;
  s.What = what;
  s.Column = column;
  s.Row = row;
  s.Value = value;
  return s;
}

MouseStep AwaitPointer() { return Step(MouseStep::AwaitPointer); }
MouseStep PointAt(int column, int row) { return Step(MouseStep::Point, column, row); }
MouseStep Press(int button) { return Step(MouseStep::Press, 0, 0, button); }
MouseStep Release(int button) { return Step(MouseStep::Release, 0, 0, button); }
MouseStep AwaitColour(int column, int row, int colour) { return Step(MouseStep::AwaitColour, column, row, colour); }

MouseStep TypeKey(const std::string& key) {
  MouseStep s = Step(MouseStep::Type);
  s.Key = key;
  return s;
}

MouseStep AwaitSameGlyph(int column, int row, int likeColumn, int likeRow) {
  MouseStep s = Step(MouseStep::AwaitSameGlyph, column, row);
  s.LikeColumn = likeColumn;
  s.LikeRow = likeRow;
  return s;
}
