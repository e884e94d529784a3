#pragma once

// The program's grid: a table of text cells with a fixed header row and
// column, per-cell drawing flags and state, a selected range and a focus
// cell, in-place editing, tab-separated cut, copy and paste, and
// notifications that carry the cell's row and column. Every change made to
// a cell on the user's behalf (an edit, a paste, a cut) is announced with
// EditEnded, so that the owner can commit it. Two additions serve the data
// grid: a cell's editor starts with GetCellEditText, and while an editor's
// text starts with "=" a click on another cell appends that cell's
// reference (GetCellReference) instead of moving the selection.

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

class QDrag;

namespace vorrel {

class GridModel;

// A block of cells; invalid while any bound is negative.
struct CellRange {
  int minRow = -1;
  int minCol = -1;
  int maxRow = -1;
  int maxCol = -1;

  bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
  int GetRowSpan() const { return IsValid() ? maxRow - minRow + 1 : 0; }
  int GetColSpan() const { return IsValid() ? maxCol - minCol + 1 : 0; }
  bool Contains(int row, int col) const {
    return IsValid() && row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

class GridCtrl : public QTableView {
  Q_OBJECT

 public:
  // Cell state bits.
  static constexpr unsigned kStateReadOnly = 0x8;
  static constexpr unsigned kStateFixedRow = 0x20;
  static constexpr unsigned kStateFixedCol = 0x40;
  // Our own: the cell's text is drawn in bold.
  static constexpr unsigned kStateBold = 0x10000;
  // How much of an editor's text formula picking reads.
  static constexpr int kPickedTextLimit = 1024;

  explicit GridCtrl(QWidget* parent = nullptr);
  ~GridCtrl() override;

  // False when the grid cannot be made that large.
  bool SetGridSize(int rows, int cols);
  bool SetRowCount(int rows);
  bool SetColumnCount(int cols);
  int GetRowCount() const;
  int GetColumnCount() const;
  void SetFixedRowCount(int rows);
  void SetFixedColumnCount(int cols);
  int GetFixedRowCount() const { return m_fixedRows; }
  int GetFixedColumnCount() const { return m_fixedCols; }
  void SetColumnWidth(int col, int width) { setColumnWidth(col, width); }
  int GetColumnWidth(int col) const { return columnWidth(col); }
  bool DeleteColumn(int col);
  // Every cell goes; the grid has no rows or columns afterwards.
  void DeleteAllItems();
  void DeleteNonFixedRows();

  // Cell changes between these two are shown once, at the end.
  void BeginBulkUpdate();
  void EndBulkUpdate();

  bool IsValidCell(int row, int col) const;
  bool SetItem(int row, int col, const QString& text, unsigned format);
  bool SetItemText(int row, int col, const QString& text);
  QString GetItemText(int row, int col) const;
  bool SetItemState(int row, int col, unsigned state);
  // The stored state with the fixed row and column bits of the cell's place.
  unsigned GetItemState(int row, int col) const;
  bool SetItemFormat(int row, int col, unsigned format);
  // A cell's own background and text colour; an invalid colour gives it
  // the grid's again.
  bool SetItemBackground(int row, int col, const QColor& colour);
  QColor GetItemBackground(int row, int col) const;
  bool SetItemForeground(int row, int col, const QColor& colour);
  QColor GetItemForeground(int row, int col) const;
  // A cell's own font, in place of the grid's (and of the bold state);
  // none gives it the grid's again.
  bool SetItemFont(int row, int col, const std::optional<QFont>& font);
  std::optional<QFont> GetItemFont(int row, int col) const;
  unsigned GetItemFormat(int row, int col) const;

  CellRange GetSelectedCellRange() const;
  void SetSelectedRange(const CellRange& range);
  int GetSelectedCount() const;
  // The focus cell; row and column -1 when none.
  int GetFocusRow() const;
  int GetFocusCol() const;
  void SetFocusCell(int row, int col);
  void EnsureVisible(int row, int col);

  void SetEditable(bool editable);
  bool IsEditable() const { return m_editable; }
  bool IsCellEditable(int row, int col) const;
  void SetDefaultCellColours(const QColor& background, const QColor& text);
  QColor GetDefaultBackground() const;
  QColor GetDefaultTextColour() const;
  void AutoSizeColumns();
  void AutoSizeColumn(int col);

  // Tab-separated text of the selection through the clipboard.
  void OnEditCopy();
  void OnEditCut();
  // Pastes at the focus cell, clipped to the grid; fixed and read-only
  // cells are never written.
  void OnEditPaste();
  // The same on a text, for the clipboard's content or any other source.
  void PasteText(const QString& text);

  // Drag and drop: a selected block dragged with the mouse moves its texts
  // to the cell it is dropped on (with Ctrl held they are copied); text
  // dropped from elsewhere lands there as a paste would. Every cell it
  // changes is announced with EditEnded.
  void SetDragAndDrop(bool enabled);
  bool IsDragAndDrop() const { return m_dragAndDrop; }
  // Carries a drag out and answers the action the drop took; the window
  // system's own drag loop unless a test puts another in its place.
  using DragRunner = std::function<Qt::DropAction(QDrag&)>;
  static void SetDragRunner(DragRunner runner);

  // Opens the cell's editor as a double click would.
  bool EditCell(int row, int col);
  // The open in-place editor, if any, and the cell it edits.
  QLineEdit* GetEditor() const { return m_editor; }
  bool IsFormulaPicking() const;
  // Ends an open in-place edit, keeping its text.
  void EndEditing();

  // The text an editor starts with; the cell's text unless a derived grid
  // supplies another.
  virtual QString GetCellEditText(int row, int col) const { return GetItemText(row, col); }
  // The reference formula picking appends for a clicked cell; none here.
  virtual QString GetCellReference(int /*row*/, int /*col*/) const { return QString(); }

 signals:
  void CellClicked(int row, int col);
  void SelectionChangedAt(int row, int col);
  void EditBegun(int row, int col);
  void EditEnded(int row, int col);
  void HeaderClicked(int row, int col);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  friend class GridCellDelegate;
  void EditorOpened(QLineEdit* editor, int row, int col);
  void EditorClosed(int row, int col, const QString& text);
  // The tab-separated text of a block, as copy puts it on the clipboard.
  QString BlockText(const CellRange& range) const;
  // Writes a tab-separated text from (top, left), clipped to the grid and
  // passing over cells that cannot be edited; the block it covered.
  CellRange PasteTextAt(const QString& text, int top, int left);
  // The drag of the selected block (grid_ctrl_drag.cpp).
  bool StartsDrag(const QMouseEvent& event) const;
  void RunDrag();
  bool AcceptsDrop(const QDropEvent& event) const;

  std::unique_ptr<GridModel> m_model;
  int m_fixedRows = 0;
  int m_fixedCols = 0;
  bool m_editable = false;
  int m_headerAnchorCol = -1;
  QPointer<QLineEdit> m_editor;
  int m_editRow = -1;
  int m_editCol = -1;
  bool m_dragAndDrop = false;
  // A press on the selection that may become a drag, kept until the mouse
  // moves far enough or is released.
  std::unique_ptr<QMouseEvent> m_pendingPress;
  // The block being dragged from this grid, while the drag lasts.
  CellRange m_dragSource;
};

}  // namespace vorrel
