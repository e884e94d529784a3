#pragma once

// The table of the Data view: for the current layer one row per visible
// box and one column per data field, with the box number and text in front
// and a totals row at the end. Typed values are read with the column's
// value format, stored in the box's data value, and the box's calculated
// fields and the totals follow. The grid is a projection of the layer:
// every rebuild throws all cells away and fills them again; only column
// widths survive, stored into the fields.

#include "engine/model/number_format_list.h"
#include "engine/platform/log_font.h"
#include "engine/platform/message_target.h"
#include "windows/widgets/grid_ctrl.h"

#include <QStringList>

#include <vector>

namespace vorrel {

class Box;
class DataField;
class DataFieldList;
class DataViewBase;
class DiagramModel;
class UserNotice;
class ViewController;
struct FindHit;
struct GridSearchState;

// Inside the grid, Box names the frame shape of Qt's frames: the diagram's
// boxes are vorrel::Box here.
class DataFieldGrid : public GridCtrl, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kNumberColumnWidth = 45;
  static constexpr int kFirstDataColumn = 2;

  explicit DataFieldGrid(DataViewBase* view, QWidget* parent = nullptr);
  ~DataFieldGrid() override;

  void SetController(ViewController* controller) { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }
  DiagramModel* GetModel() const;
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  static int FieldIndexOfColumn(int column) { return column - kFirstDataColumn; }
  static int ColumnOfFieldIndex(int field) { return field + kFirstDataColumn; }
  int GetBoxCount() const { return m_boxCount; }
  // The visible box shown in a row, by the ids the last rebuild gave.
  vorrel::Box* GetBoxOfRow(int row) const;
  // Its index in the layer's box list; -1 when the row shows no box.
  int GetBoxIndexOfRow(int row) const;

  // Layout.
  void FitToParent(int topOffset);
  void ApplyPreferences();
  // wParam 1 stores the column widths and gives false; 0 fills the grid
  // from the layer again.
  bool Rebuild(int wParam);
  void StoreColumnWidths();

  // Cell access.
  void SetCurrentCell(int row, int column);
  int GetCurrentRow() const { return m_currentRow; }
  int GetCurrentColumn() const { return m_currentColumn; }
  void SetCellText(int row, int column, const QString& text);
  int GetColumnKind(int column) const;
  bool GetColumnFormula(int column, QString& formula) const;
  double GetCellValue(int row, int column) const;
  QString GetCellReference(int row, int column) const override;
  QString GetCellEditText(int row, int column) const override;
  unsigned GetCurrentCellState() const;
  // Reads a cell's text into its box's value (-1: the current row or
  // column), recalculates the box and shows the row and totals again.
  void CommitCell(int row = -1, int column = -1);
  void ReformatRow(int row);
  void RecalculateAll();
  void RefreshBoxRow(int boxIndex);
  void RefreshTotals();
  void RefreshTotal(int column);

  // Selection.
  void SelectCell(int row, int column);
  void SelectRow(int row);
  void SelectColumn(int column);
  void OnSelectCellAt(const QPoint& point);
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // Command tests.
  bool CanCopy() const;
  bool CanCut() const;
  bool CanPaste() const;
  bool CanInsertField() const;
  bool CanRemoveField() const;
  bool CanRenameField() const { return CanRemoveField(); }

  // Field commands. Insert and Remove fill the view's empty working list
  // and say whether the view must commit it; Rename changes the layer's
  // field itself.
  bool InsertField(DataFieldList& working);
  bool RemoveFields(DataFieldList& working);
  bool RenameField();

  // Find and replace with the texts and the next cell of the search state
  // shared with Find and Replace.
  int FindNext(GridSearchState& state);
  int FindNextInField(GridSearchState& state, const QString& fieldName);
  int FindNextWithResult(GridSearchState& state, FindHit& hit);
  int FindNextInFieldWithResult(GridSearchState& state, const QString& fieldName, FindHit& hit);
  void ReplaceCurrent(GridSearchState& state);
  void ReplaceAll(GridSearchState& state);
  bool CanReceiveData() const;

  // Cell texts for the exports. The selected block runs from the current
  // cell to the selection's last row and column; it is empty when the
  // current cell lies below or right of the selection.
  void CollectSelectedCells(QStringList& texts, int& rows, int& columns) const;
  void CollectAllCells(QStringList& texts) const;

  // --- Exports (data_field_grid_export.cpp). Files are replaced only once
  // the new one is complete; a failure is shown and returns 0.
  // Export to CSV: the selected block into a file the user names.
  int ExportCsv();
  // Export To Excel: the selected block into a workbook the user names,
  // then the offer to open it.
  int ExportToExcel();
  // The tables of the layers the user picks into one workbook at the path.
  int ExportLayersDialog(const QString& path);
  // One worksheet per layer, in the order given, each named after its
  // layer (valid and unique); the current layer stays current.
  int ExportLayersToWorkbook(const QList<int>& layers, const QString& path);
  // The block as comma-separated lines: every cell quoted with its quotes
  // doubled, CR LF after each row.
  static QByteArray CsvText(const QStringList& cells, int rows, int columns);
  int WriteCsvFile(const QString& path, const QStringList& cells, int rows, int columns);

 private:
  bool SetDimensions();
  void FillHeaderRow();
  void FillRows();
  QString ValueText(vorrel::Box& box, int field) const;
  DataField* FieldOfColumn(int column) const;
  bool IsCellMatch(int row, int column, const GridSearchState& state) const;
  // The next matching cell from the find position, or false; restricted to
  // one column when column > 0.
  bool SearchFrom(GridSearchState& state, int onlyColumn, int& row, int& column);
  int Find(GridSearchState& state, const QString& fieldName, FindHit* hit);
  // Replaces the find text in a matching cell and commits it.
  void ReplaceInCell(int row, int column, const GridSearchState& state);
  bool IsOneColumnSelected() const;
  void NotifyFrame();

  QColor m_background;
  QColor m_textColour;
  LogFont m_fontDescription;
  int m_boxCount = 0;
  ViewController* m_controller = nullptr;
  DataViewBase* m_view;
  int m_currentRow = 1;
  int m_currentColumn = 1;
  UserNotice* m_notice = nullptr;
  // Built again on every rebuild, so that the locale's settings of the
  // moment apply.
  NumberFormatList m_formats;
  // Where each row's box stood in the box list at the last rebuild, by
  // row - 1.
  std::vector<int> m_rowBoxIndexes;
};

}  // namespace vorrel
