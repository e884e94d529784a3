#pragma once

// What undo keeps of a line's appearance: its attribute record, its text,
// its rich text and its style record. Undo swaps the snapshot with the
// line's current state on undo and redo.

#include "engine/model/line_attributes.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/memory_block.h"

#include <QString>

namespace vorrel {

class DiagramObject;

struct LineStyleSnapshot {
  LineAttributes attributes;
  QString text;
  MemoryBlock richText;
  StyleAttributes style;

  // lineAttributes is the line's own record, as its GetLineFormat gives it.
  void Capture(DiagramObject& line, const LineAttributes& lineAttributes);
  // The text goes back through the line's SetText, so the line lays it out.
  void Restore(DiagramObject& line, LineAttributes& lineAttributes) const;

  friend bool operator==(const LineStyleSnapshot&, const LineStyleSnapshot&) = default;
};

}  // namespace vorrel
