#pragma once

// One row of a tabular import: what a step table, a worksheet or the XML
// reader knows of one box before the box list makes it. The step-table
// import fills the rows; the box list makes one box per row and links the
// two both ways.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace vorrel {

class Box;

struct BoxDataRecord {
  // The Parent text of a top-level row.
  static inline const QString kTopLevelParent = QStringLiteral("NONE");

  Box* box = nullptr;  // the box made from the row; not owned
  // The row's number in its file or worksheet, the header being row 1; 0
  // when unknown.
  int sourceRow = 0;
  // The row's key, by which other rows name it; it becomes the box's
  // import text.
  QString step;
  QString boxText;
  // The parent row's step name, or "NONE" for a top-level row.
  QString parent;
  // The row's branches and GOTO links: "(label)target" items joined by ";".
  QString optionsCell;
  QString attachments;
  int closeMark = 0;
  int loopMark = 0;
  int untilMark = 0;
  // "#RRGGBB" in the program's own files.
  QString color;
  // "x_y" in decimal in the program's own files.
  QString position;
  // Points; 0 or less leaves the box's font size alone.
  int fontSize = 0;
  // The first word of the box's format record; applied only when the table
  // has a Shape column.
  int shape = 0;

  // "NONE", regardless of case.
  bool IsTopLevel() const { return parent.compare(kTopLevelParent, Qt::CaseInsensitive) == 0; }
  // A row that names a parent row.
  bool HasParent() const { return !parent.isEmpty() && !IsTopLevel(); }

  // A Parent cell holding ";" keeps only the step before the first ";"; the
  // words close, loop and until anywhere in the cell set their marks.
  void ParseParentMarks();
  // The "(label)" that the Options give the item naming the target step:
  // empty when no item names it or the item has no "("; the label unchanged
  // when it holds the CONTINUE keyword, "()" when it holds the OPTION
  // keyword, else trimmed.
  QString GetOptionLabel(const QString& target) const;
};

// An imported text that the script could not give back as it stands (a
// leading "[", a "{", nothing but blanks): the row it came from, its text
// and the text its box shows instead.
struct AlteredImportText {
  int row = 0;
  QString text;
  QString boxText;
};

// One line per altered text of the layer, for the Warning panel; empty for
// none.
QString FormatAlteredImportTexts(const QString& layerName, const std::vector<AlteredImportText>& texts);

// What a spreadsheet or text import notes of each row it made a box of: the
// layer that took it, the row's text, its step and where its box stands in
// the layer's box list (-1 for none), so that links from other layers find
// the box by its step.
struct ImportedRowEntry {
  int layerPosition = -1;
  QString layerName;
  QString text;
  QString step;
  int boxPosition = -1;

  friend bool operator==(const ImportedRowEntry&, const ImportedRowEntry&) = default;
};

}  // namespace vorrel
