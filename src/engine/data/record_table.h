#pragma once

// The exchange table through which a diagram is built from tabular text:
// comma-separated step tables, the rows of step-table worksheets, and old
// release and text files read with the files their include lines name.
// One record per row; the records then become a layer's box tree, option
// labels, GOTO lines and link records.

#include "engine/data/box_data_record_array.h"
#include "engine/data/column_map.h"
#include "engine/script/script_line_list.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class AttachmentList;
class DiagramModel;
class LayerList;
class UserNotice;

// One LINK or LINKTO option of a row.
struct LinkRecord {
  enum Kind { kUnset = -1, kLink = 1, kLinkTo = 2 };
  int kind = kUnset;
  int row = -1;
  QString text;
  QString layerName;
  QString targetStep;
  int unused = -1;
  int layer = -1;  // the number of the layer holding the row
};

// Appends one attachment per ";"-item of the cell: the text before the
// first comma, between the first and the second, and after the second (the
// last two trimmed; missing parts stay empty). Returns 1.
int ParseAttachmentCell(const QString& cell, AttachmentList& attachments);

class RecordTable : public ScriptLineList {
 public:
  // Tables above this size, and the sum of a text file with its includes,
  // are not read: no step table or script comes near it.
  static constexpr qint64 kMaxTextBytes = qint64(64) << 20;
  // How deep includes nest and how many files one import reads.
  static constexpr int kMaxIncludeDepth = 16;
  static constexpr int kMaxIncludedFiles = 256;

  // Resets the shared CONTINUE and OPTION keywords.
  RecordTable();

  // Reads the file when the text is empty; splits the lines, reads the
  // header and builds the records. 0 for no text, or for a header without
  // Step, BoxText or Options, which the notice reports.
  int ParseCsv(const QString& path, const QString& text, UserNotice* notice = nullptr);
  // The file as text, up to its first NUL; LF-only line ends become CR LF.
  // Empty for a missing, empty, unreadable or oversized file.
  static QString ReadFileText(const QString& path);
  // One record per non-empty line after the header. Returns 1.
  int BuildRecords();
  // The fields of one line, as the rows of a table are split: a field in
  // double quotes keeps its commas and its doubled quotes read as one;
  // fields are trimmed and empty ones kept. At most maxFields fields (no
  // limit when negative); those past it are ignored.
  static QStringList SplitFields(const QString& line, qsizetype maxFields = -1);

  // GOTO lines and option boxes of the Options cells; LINK and LINKTO
  // items are left to CollectLinks.
  void ConnectOptions(DiagramModel& model);
  // One link record per LINK or LINKTO item; the current layer is the
  // layer of the rows.
  void CollectLinks(std::vector<LinkRecord>& links, LayerList& layers);

  // Text import: the file's lines with those of the files its include
  // lines name, each merged where it was named. Returns 1.
  int ReadTextWithIncludes(const QString& path);
  // Text import: the merged lines as script text.
  QString ToScriptText();
  // Text import: the merged lines as they stood in the files, joined by
  // CR LF, before they were classified.
  const QString& GetMergedText() const { return m_mergedText; }

  ColumnMap& GetColumnMap() { return m_columnMap; }
  BoxDataRecordArray& GetRecords() { return m_records; }
  const QStringList& GetFilesRead() const { return m_filesRead; }

 private:
  // The cells of one data row, as many as the header has columns.
  QStringList SplitRow(const QString& line) const;

  QStringList m_fileQueue;
  QStringList m_filesRead;
  QString m_mergedText;
  ColumnMap m_columnMap;
  BoxDataRecordArray m_records;
};

}  // namespace vorrel
