#pragma once

// Which cursor stands behind each index of the program's cursor table: the
// system cursors, the sizing cursors of the rectangle tracker and the
// program's own cursors, each with the shape it is shown with. The windows
// library turns these into cursors at start-up (CursorTable).

#include <Qt>

#include <span>

namespace vorrel {

struct CursorEntry {
  int resourceId;  // the program's cursor resource; 0 for a system cursor
  Qt::CursorShape shape;
};

constexpr int kGripCursorCount = 10;
constexpr int kToolCursorCount = 16;
constexpr int kMainCursorCount = 31;

// Main cursor indexes that callers name.
enum MainCursor {
  kArrowCursor = 0,
  kNotAllowedCursor = 10,
  kDropOnBoxCursor = 12,
  kLaneBorderCursor1 = 15,
  kLaneBorderCursor2 = 16,
  kMarkerCursor = 17,
  kNavigatorPickCursor = 29,
};

// Grips 0 to 7 of a rectangle object, 8 (move) and 9 (four-way tracking).
std::span<const CursorEntry> GripCursorEntries();
// The system cursors first, then the program's cursor resources.
std::span<const CursorEntry> MainCursorEntries();
// By the mouse tracker's tool number.
std::span<const CursorEntry> ToolCursorEntries();

}  // namespace vorrel
