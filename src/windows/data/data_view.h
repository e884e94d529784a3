#pragma once

// The Data view of a document window (the fourth view, in the right pane):
// the current layer's data as a table of the data-fields grid, with a cell
// entry bar above it. A click on a row selects its box in the diagram, edits
// and field changes are undoable steps, cells export to comma-separated
// text and workbooks, and database queries and data files fill cells.

#include "engine/model/data_view_base.h"
#include "engine/platform/command_ids.h"

#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QPrinter;

namespace vorrel {

class DataField;
class DataFieldGrid;
class DataFieldList;
class DiagramModel;
class EnterDialog;
class ODBC_CONNECTION_DLG;
class UserNotice;

class DataView : public QWidget, public DataViewBase {
  Q_OBJECT

 public:
  static constexpr int kGridControlId = 100;
  // "Data View", the status panes' name of the view.
  static constexpr int kStatusTextId = 6094;
  // "usingthedataview.htm"
  static constexpr int kHelpTopicId = 274;
  static constexpr int kContextMenuId = 171;

  enum Command : CommandId {
    kCmdInsertDataField = 32807,
    kCmdRemoveDataField = 32808,
    kCmdRenameDataField = 32809,
    kCmdExportToExcel = 32965,
    kCmdExportToCsv = 32979,
    kCmdFilePrintPreview = 57609,
    kCmdEditCopy = 57634,
    kCmdEditCut = 57635,
    kCmdEditPaste = 57637,
  };

  explicit DataView(QWidget* parent = nullptr);
  ~DataView() override;

  void SetController(ViewController* controller) override;
  ViewController* GetController() const { return m_controller; }
  DiagramModel* GetModel() const;
  DataFieldGrid& GetGrid() const { return *m_grid; }
  EnterDialog* GetEntryBar() const { return m_entryBar; }
  // Where messages and questions go; the view's own message boxes without.
  void SetUserNotice(UserNotice* notice);
  UserNotice* GetUserNotice() const { return m_notice; }
  // The notice set, or message boxes over the view.
  UserNotice* Notice();

  // --- PartnerView.
  bool IsWindowVisible() const override { return isVisible(); }
  bool HasFocus() const override;
  void SetFocus() override;
  Rect GetScreenRect() const override;
  void ShowCurrentSelection() override { ShowSelectedBox(); }
  void InvalidateView() override { update(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // --- What the grid, the controller and the document ask.
  void SelectBoxOfCell(int row, int column) override;
  void UpdateEntryBar() override;
  bool IsReadOnly() const override { return m_readOnly != 0; }
  // A read-only view shows the values and takes no edits of cells or
  // fields.
  void SetReadOnly(bool readOnly);
  int FindNext(const QString& field) override;
  int FindForReplace(const QString& field, FindHit& hit) override;
  void ReplaceCurrent() override;
  void ReplaceAll() override;
  void SelectCell(int row, int column) override;
  bool CanReceiveData() const override;
  bool IsGridReady() const override;
  void AddTemplateFields(const DataFieldList& fields, int replace) override;
  int ExportLayersToExcel(const QString& path) override;
  void RunDataCommand(CommandId id) override;

  // The grid's row for the diagram's current box, reported to the frame.
  void ShowSelectedBox();
  // Records the step of a box-data edit, commits the cell and repaints the
  // box, whose text may show data.
  void OnGridEndEdit(int row, int column);
  // Undo action 9, the edited definitions applied to every layer, and the
  // view rebuilt.
  void CommitFieldList(DataFieldList& working);

  // --- Commands of the view and its context menu.
  static bool IsDataViewCommand(CommandId id);
  bool IsCommandEnabled(CommandId id) const;
  bool RunCommand(CommandId id);
  // The context menu (171) with its items enabled for the moment; the
  // caller shows it.
  std::unique_ptr<QMenu> BuildContextMenu();
  // Moves a single-cell selection to the cell under the point (view
  // coordinates) and opens the menu there.
  void OnContextMenu(const QPoint& viewPoint);

  // --- Printing: the table page by page.
  int PrintTo(QPrinter& printer);
  void OnFilePrint();
  void OnFilePrintPreview();

  // --- Data from outside: the query wizard's queries, the stored ones and
  // data files. Each fills grid cells and is one undo step.
  void RunDatabaseQuery(CommandId id);
  int ImportQueryData(const QString& connection, const QString& select, int range[4]);
  void RefreshAllQueries();
  void RunStoredQuery(int index);
  void ImportDataFromFile();
  void ManageDataQueries();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The preview of the table, painted by paint: the preview window unless a
  // view shows it in a window of its own. True when the user chose to print
  // from it: the table then prints once the preview has ended.
  virtual bool ShowPrintPreview(const std::function<void(QPrinter*)>& paint);
  // The grid taking the focus activates the view: its cell is reported.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateGrid();
  void CreateEntryBar();
  int GetEntryBarHeight();
  void OnRefresh(WPARAM wParam);
  void OnEnterCellText(const QString* text);
  void OnRestoreEntryBar(const QString* text);
  void ReportCell(int row, int column);
  MessageTarget* GetOwnerFrame() const;
  void RecordFieldStep();
  // The hidden worker that runs queries and reads files into the grid.
  std::unique_ptr<ODBC_CONNECTION_DLG> CreateConnectionDialog();

  DataFieldGrid* m_grid = nullptr;
  EnterDialog* m_entryBar = nullptr;
  ViewController* m_controller = nullptr;
  UserNotice* m_notice = nullptr;
  std::unique_ptr<UserNotice> m_boxes;
  int m_readOnly = 0;
};

}  // namespace vorrel
