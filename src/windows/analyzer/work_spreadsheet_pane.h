#pragma once

// The Analyzer view's Work page: a spreadsheet the user works in, kept with
// the document. Its context menu cuts, copies, pastes, inserts, deletes and
// clears cells, formats their numbers and places chart objects in the
// sheet; once the user has selected cells, its selection answers instant
// chart requests. A stored sheet this program cannot read (another
// program's) is kept byte for byte and written back unchanged until the
// user, asked first, starts a new sheet over it.

#include "engine/data/work_sheet_block.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QChartView;
class QLabel;
class QMenu;

namespace vorrel {

class LayerList;
class MessageTarget;
class SheetWidget;
class UserNotice;

class WorkSpreadsheetPane : public QWidget {
  Q_OBJECT

 public:
  // The context menu's commands.
  enum Command : unsigned {
    kCopyCommand = 57634,
    kCutCommand = 57635,
    kPasteCommand = 57637,
    kPasteSpecialCommand = 57639,
    kCreateChartCommand = 33132,
    kInsertCommand = 33133,
    kDeleteCommand = 33134,
    kClearCommand = 33135,
    kFormatCommand = 33136,
  };
  // How Insert and Delete move the cells around the selection.
  enum Shift : int { kShiftAcross = 0, kShiftVertically = 1, kEntireRows = 2, kEntireColumns = 3 };
  // The grid offers at least this many rows and columns.
  static constexpr int kWorkRows = 200;
  static constexpr int kWorkColumns = 26;

  // The view is the one charts register with.
  WorkSpreadsheetPane(MessageTarget* analyzerView, QWidget* parent = nullptr, UserNotice* notice = nullptr);
  ~WorkSpreadsheetPane() override;

  SheetWidget* GetSheet() const { return m_sheet; }
  // The menu's commands on the selection.
  void RunCommand(unsigned command);
  std::unique_ptr<QMenu> CreateContextMenu();

  // The stored sheet of the document into the page, and back.
  void Load(const LayerList& layers);
  void Save(LayerList& layers) const;
  bool IsKeepingStoredBlock() const { return m_keepsStoredBlock; }

  // An instant chart asks for data: the selected cells' numbers, registered
  // with the view; nothing before the user first selected cells.
  void FillInstantChart(QWidget* chart, const QString& documentTitle);
  bool HasSelectedCells() const { return m_selectedOnce; }
  const std::vector<WorkSheetChart>& GetChartObjects() const { return m_charts; }

  // Stand in for the Insert, Delete and Format Cells dialogs (tests).
  using ShiftAsker = std::function<std::optional<int>(bool inserting)>;
  using FormatAsker = std::function<std::optional<QString>(const QString& current)>;
  void SetShiftAsker(ShiftAsker asker) { m_shiftAsker = std::move(asker); }
  void SetFormatAsker(FormatAsker asker) { m_formatAsker = std::move(asker); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the sheet may change: at once, unless a stored sheet is kept,
  // when the user is asked whether to start a new one.
  bool MayEdit();
  std::optional<int> AskShift(bool inserting);
  std::optional<QString> AskFormat(const QString& current);
  void InsertOrDelete(bool inserting);
  void AddChartObject(const WorkSheetChart& chart);
  void RemoveChartObjects();
  // The chart objects over their cells, and their numbers again.
  void PlaceChartObjects();
  void RefreshChartObjects();
  void ShowStoredBlockNotice(bool shown);

  MessageTarget* m_analyzerView;
  SheetWidget* m_sheet;
  QLabel* m_storedNotice;
  UserNotice* m_notice;
  std::unique_ptr<UserNotice> m_ownNotice;
  std::vector<WorkSheetChart> m_charts;
  std::vector<QChartView*> m_chartViews;
  bool m_selectedOnce = false;
  bool m_keepsStoredBlock = false;
  ShiftAsker m_shiftAsker;
  FormatAsker m_formatAsker;
};

}  // namespace vorrel
