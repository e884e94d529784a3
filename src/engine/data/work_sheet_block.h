#pragma once

// The stored form of the Analyzer's work spreadsheet: the block the layer
// list keeps for the document. It starts with its own int32 size (the
// bytes after it), then our mark and version, the cells (text and number
// format) of the sheet and its chart objects. A block
// without our mark (written by another program) is not ours to read.

#include "engine/data/sheet.h"

#include <QByteArray>

#include <vector>

namespace vorrel {

// A chart object inside the sheet: the cells whose numbers it shows and the
// cells it covers.
struct WorkSheetChart {
  SheetRange source;
  SheetRange place;
  friend bool operator==(const WorkSheetChart&, const WorkSheetChart&) = default;
};

struct WorkSheetContent {
  Sheet sheet;
  std::vector<WorkSheetChart> charts;
};

// Empty for a sheet without cells or charts (nothing to keep).
QByteArray WriteWorkSheetBlock(const WorkSheetContent& content);

enum class WorkSheetReadStatus { kRead, kForeign, kDamaged };
// kForeign: not our form; kDamaged: our mark but not readable to its end.
// Either way the content is left empty.
WorkSheetReadStatus ReadWorkSheetBlock(const QByteArray& block, WorkSheetContent& content);

}  // namespace vorrel
