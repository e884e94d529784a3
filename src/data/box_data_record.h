#pragma once

// One row of a tabular import: what a step table, a worksheet or the XML
// reader knows of one box before the box list makes it. The step-table
// import fills the rows; the box list makes one box per row and links the
// two both ways.

#include <QString>
#include <QtGlobal>

namespace vorrel {

class Box;

struct BoxDataRecord {
  // The Parent text of a top-level row.
  static inline const QString kTopLevelParent = QStringLiteral("NONE");

  Box* box = nullptr;  // the box made from the row; not owned
  // The row's key, by which other rows name it; it becomes the box's
  // import text.
  QString step;
  QString boxText;
  // The parent row's step name, or "NONE" for a top-level row.
  QString parent;
  QString attachments;
  int loopMark = 0;
  int untilMark = 0;
  // "#RRGGBB" in the program's own files.
  QString color;
  // "x_y" in decimal in the program's own files.
  QString position;
  // Points; 0 or less leaves the box's font size alone.
  int fontSize = 0;

  // "NONE", regardless of case.
  bool IsTopLevel() const { return parent.compare(kTopLevelParent, Qt::CaseInsensitive) == 0; }
  // A row that names a parent row.
  bool HasParent() const { return !parent.isEmpty() && !IsTopLevel(); }
};

// What a spreadsheet or text import notes of each row it made a box of: the
// layer that took it and the row's text.
struct ImportedRowEntry {
  int layerPosition = -1;
  QString layerName;
  QString text;

  friend bool operator==(const ImportedRowEntry&, const ImportedRowEntry&) = default;
};

}  // namespace vorrel
