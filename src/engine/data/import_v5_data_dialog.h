#pragma once

// The hidden holder of a workbook: it reads the previous version's data
// sheet into data fields and box values of the current layer (message
// kMsgReadOldDataFile), and it reads workbooks for the spreadsheet import,
// as step-table rows or as lines of script text. It is never shown.

#include "engine/data/sheet.h"
#include "engine/platform/message_target.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorrel {

class DiagramModel;
class RecordTable;
class UserNotice;
class ViewController;

// Set by the previous-version reader while it reads a document without its
// script-line section: column 1 of the old sheet then holds box numbers
// counted from 1 instead of box identifiers.
extern int SheetRowsByPosition;

class ImportV5DataDialog : public MessageTarget {
 public:
  // Documents after this version keep their data sheet in the current
  // layout.
  static constexpr int kLastOlderLayoutVersion = 6270;
  // The work file holds at most this many identifiers and sheet bytes.
  static constexpr qint32 kMaxIdentifiers = 1 << 20;
  static constexpr qint32 kMaxSheetBytes = 64 << 20;

  // Chooses a worksheet and a named range from the lists; false for Cancel.
  using WorkbookChooser =
      std::function<bool(const QStringList& worksheets, const QStringList& ranges, int& sheet, int& range)>;

  explicit ImportV5DataDialog(UserNotice* notice = nullptr);
  ~ImportV5DataDialog() override;

  void SetWorkFile(const QString& path) { m_workFile = path; }
  void SetDiagram(ViewController* diagram) { m_diagram = diagram; }
  void SetWorkbookChooser(WorkbookChooser chooser) { m_chooser = std::move(chooser); }
  Sheet& GetSheet() { return m_sheet; }
  const std::vector<qint32>& GetIdentifiers() const { return m_identifiers; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // --- Previous-version data.
  // Sheet and identifiers from the work file; false, with a message, for a
  // missing, truncated or inconsistent file, which then imports nothing.
  bool ReadWorkFile();
  void ImportCurrentLayout();
  void ImportOlderLayout();
  void ShiftRowNumbers();
  static int GetFormatKind(const QString& format, const QLocale& locale = QLocale::system());

  // --- Workbooks.
  int ReadWorkbook(const QString& path);
  int IsStepTableWorkbook() const;
  int ReadSheetIntoTable(RecordTable& table);
  int ReadSheetHeader(RecordTable& table) const;
  void ReadSheetRows(RecordTable& table) const;
  void ReadSheetAsLines(QStringList& lines);

 private:
  // Ends every layout import: the identifiers are emptied and the work
  // file deleted.
  void FinishImport();
  // A new data field from column c, inserted at position k.
  int AddFieldFromColumn(DiagramModel& model, const QString& name, int column, int position);
  void AddValue(DiagramModel& model, int position, int row, int column, int kind);

  UserNotice* m_notice;
  QString m_workFile;
  ViewController* m_diagram = nullptr;
  WorkbookChooser m_chooser;
  Sheet m_sheet;
  std::vector<qint32> m_identifiers;
};

}  // namespace vorrel
