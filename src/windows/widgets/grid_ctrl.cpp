/*
 * Shows and edits a table of text cells, each with its own format, state, colours and font. The
 * cells live in one flat, row-by-row vector in the model; the control's setters look a cell up,
 * change it and have the model announce it so that the view repaints. An edit runs from the
 * delegate's editor through EditorOpened to EditorClosed, which stores the text and emits
 * EditEnded; cut and paste emit the same signal for the cells they change. While the open editor
 * holds a formula, mouse clicks write cell references into it instead of selecting. The fixed row
 * and column counts and the editable flag are held in both control and model and must stay equal.
 */
#include "windows/widgets/grid_ctrl.h"

#include "engine/platform/draw_text_format.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>
#include <vector>

namespace vorrel {

namespace {

// Right wins over centre when both bits are set, and a format with neither bit gives left. The
// vertical position is centred whatever the format says.
Qt::Alignment AlignmentOf(unsigned format) {
  Qt::Alignment alignment = Qt::AlignLeft;
  if (format & kDtCenter) alignment = Qt::AlignHCenter;
  if (format & kDtRight) alignment = Qt::AlignRight;
  return alignment | Qt::AlignVCenter;
}

// Rows of a clipboard text: CR LF, LF or CR between them; a final line
// break ends the last row rather than starting an empty one.
QStringList SplitRows(const QString& text) {
  QString normal = text;
  // The pairs must go first: replacing single CRs first would turn one CR LF into two breaks. Only
  // one empty last row is dropped, so "a\n\n" gives "a" and an empty row, while an empty text
  // gives no rows.
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(u'\r', u'\n');
  QStringList rows = normal.split(u'\n');
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  return rows;
}

}  // namespace

// The cells of a grid, row by row.
class GridModel : public QAbstractTableModel {
 public:
  // An invalid colour means the grid's default and an empty font means the application's. The
  // state holds no fixed-row or fixed-column bits, since those follow from the position.
  struct Cell {
    QString text;
    unsigned format = 0;
    unsigned state = 0;
    QColor background;
    QColor foreground;
    std::optional<QFont> font;
  };

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

  // Fixed cells take the palette's button colours and ignore their own. The edit role gets no
  // value here; the editor's text comes from the grid's GetCellEditText.
  QVariant data(const QModelIndex& index, int role) const override {
    const Cell* cell = At(index.row(), index.column());
    if (!cell) return {};
    const bool fixed = index.row() < m_fixedRows || index.column() < m_fixedCols;
    switch (role) {
      case Qt::DisplayRole:
        return cell->text;
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(cell->format));
      case Qt::BackgroundRole:
        if (fixed) return QApplication::palette().button().color();
        return cell->background.isValid() ? cell->background : m_background;
      case Qt::ForegroundRole:
        if (fixed) return QApplication::palette().buttonText().color();
        return cell->foreground.isValid() ? cell->foreground : m_text;
      case Qt::FontRole:
        // A cell's own font replaces the bold state's font altogether, so a plain font on a bold
        // cell shows plain.
        if (cell->font) return *cell->font;
        if (cell->state & GridCtrl::kStateBold) {
          QFont bold = QApplication::font();
          bold.setBold(true);
          return bold;
        }
        return {};
      default:
        return {};
    }
  }

  // Fixed and read-only cells stay enabled and selectable, so they can be copied; they only lose
  // the editable flag.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const Cell* cell = At(index.row(), index.column());
    if (!cell) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable && index.row() >= m_fixedRows && index.column() >= m_fixedCols &&
        !(cell->state & GridCtrl::kStateReadOnly))
      flags |= Qt::ItemIsEditable;
    return flags;
  }

  // Cells inside both the old and the new size keep their contents; the rest are dropped or start
  // empty. A refused size leaves the grid as it was.
  bool Resize(int rows, int cols) {
    if (rows < 0 || cols < 0) return false;
    // Multiplied in 64 bits, so the product cannot overflow before it is compared with the limit.
    if (static_cast<qint64>(rows) * cols > std::numeric_limits<int>::max() / 4) return false;
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    // The two indexes use different widths: going from 3 to 4 columns, cell (1, 0) moves from
    // position 3 to position 4.
    for (int r = 0; r < std::min(rows, m_rows); ++r)
      for (int c = 0; c < std::min(cols, m_cols); ++c)
        cells[Index(r, c, cols)] = std::move(m_cells[Index(r, c, m_cols)]);
    // A reset makes the view drop its selection and current cell, so callers that need them must
    // set them again.
    beginResetModel();
    m_cells = std::move(cells);
    m_rows = rows;
    m_cols = cols;
    endResetModel();
    return true;
  }

  // A column's cells lie scattered through the vector, so the rest are gathered into a new one.
  // Removing column 1 of a 2 by 3 grid keeps positions 0, 2, 3 and 5. The old width must stay in
  // m_cols until that loop is done.
  bool RemoveColumn(int col) {
    if (col < 0 || col >= m_cols) return false;
    beginRemoveColumns({}, col, col);
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols - 1));
    for (int r = 0; r < m_rows; ++r)
      for (int c = 0; c < m_cols; ++c)
        if (c != col) cells.push_back(std::move(m_cells[Index(r, c, m_cols)]));
    m_cells = std::move(cells);
    --m_cols;
    endRemoveColumns();
    return true;
  }

  // Null for a cell outside the grid, which is the range check the control's getters and setters
  // rely on. The pointer lasts only until Resize or RemoveColumn replaces the vector.
  Cell* At(int row, int col) {
    return row >= 0 && col >= 0 && row < m_rows && col < m_cols ? &m_cells[Index(row, col, m_cols)] : nullptr;
  }
  const Cell* At(int row, int col) const {
    return row >= 0 && col >= 0 && row < m_rows && col < m_cols ? &m_cells[Index(row, col, m_cols)] : nullptr;
  }
  // Expects a cell that exists; the setters call it after At has found one.
  void Changed(int row, int col) {
    if (m_silent) return;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
  }
  // Ignores m_silent. An empty grid has no corner cells to name, hence the test.
  void ChangedAll() {
    if (m_rows > 0 && m_cols > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
  }

  int m_fixedRows = 0;
  int m_fixedCols = 0;
  bool m_editable = false;
  // A flag and not a count: with nested bulk updates the first EndBulkUpdate turns the
  // announcements on again.
  bool m_silent = false;
  QColor m_background = Qt::white;
  QColor m_text = Qt::black;

 private:
  // The width is a parameter because Resize needs the old and the new one side by side. Row 2,
  // column 1 of a 5-column grid is at 11.
  static std::size_t Index(int row, int col, int cols) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
  }

  int m_rows = 0;
  int m_cols = 0;
  std::vector<Cell> m_cells;
};

// Opens a one-line editor with the grid's editing text and hands the typed
// text back to the grid, which announces the edit.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(GridCtrl* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

  // The text is set before EditorOpened, so whoever handles EditBegun already finds it in the
  // editor.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(AlignmentOf(m_grid->GetItemFormat(index.row(), index.column())));
    editor->setText(m_grid->GetCellEditText(index.row(), index.column()));
    m_grid->EditorOpened(editor, index.row(), index.column());
    return editor;
  }
  // The editor was filled when it was made: a refresh of the cell while it
  // is open must not overwrite what is being typed.
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  // Goes to the grid and not to the model's setData, which GridModel does not override. The cast
  // holds because createEditor makes nothing but a QLineEdit.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    m_grid->EditorClosed(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // While a formula is picked, a click on the grid takes the focus for a
    // moment; the edit goes on.
    if (event->type() == QEvent::FocusOut && m_grid->IsFormulaPicking()) {
      // On a loss of focus the base class would commit and close the editor; returning true keeps
      // the event from it. Focus that goes anywhere but the grid or its viewport still ends the
      // edit.
      QWidget* focus = QApplication::focusWidget();
      if (focus == m_grid || focus == m_grid->viewport()) return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  GridCtrl* m_grid;
};

GridCtrl::GridCtrl(QWidget* parent) : QTableView(parent), m_model(std::make_unique<GridModel>()) {
  setModel(m_model.get());
  setItemDelegate(new GridCellDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                  QAbstractItemView::EditKeyPressed);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  // Must follow setModel, which creates the selection model connected here. The currentChanged
  // override emits the same signal, so one click that moves both the selection and the current
  // cell can announce twice; the position is -1, -1 when there is no current cell.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { emit SelectionChangedAt(GetFocusRow(), GetFocusCol()); });
}

GridCtrl::~GridCtrl() {
  // The view lets go of the model before the model goes.
  setModel(nullptr);
}

bool GridCtrl::SetGridSize(int rows, int cols) { return m_model->Resize(rows, cols); }

// Holds back only the announcements of single cells. Resizing, removing a column and changes to
// the whole grid are still announced at once.
void GridCtrl::BeginBulkUpdate() { m_model->m_silent = true; }

// One announcement for the whole grid stands in for those held back since BeginBulkUpdate.
void GridCtrl::EndBulkUpdate() {
  m_model->m_silent = false;
  m_model->ChangedAll();
}

bool GridCtrl::SetRowCount(int rows) { return m_model->Resize(rows, m_model->columnCount()); }
bool GridCtrl::SetColumnCount(int cols) { return m_model->Resize(m_model->rowCount(), cols); }
int GridCtrl::GetRowCount() const { return m_model->rowCount(); }
int GridCtrl::GetColumnCount() const { return m_model->columnCount(); }

// The control uses its copy for clicks and cell states, the model uses its own for colours and
// editing. The count is not checked against the grid's size.
void GridCtrl::SetFixedRowCount(int rows) {
  m_fixedRows = rows;
  m_model->m_fixedRows = rows;
  m_model->ChangedAll();
}

void GridCtrl::SetFixedColumnCount(int cols) {
  m_fixedCols = cols;
  m_model->m_fixedCols = cols;
  m_model->ChangedAll();
}

bool GridCtrl::DeleteColumn(int col) { return m_model->RemoveColumn(col); }

// The edit is ended first because committing it writes to its cell, which is gone after the
// resize.
void GridCtrl::DeleteAllItems() {
  EndEditing();
  m_model->Resize(0, 0);
}

// The smaller number keeps a grid with fewer rows than the fixed count from growing: with 2 fixed
// rows set and 1 present, it stays at 1.
void GridCtrl::DeleteNonFixedRows() { m_model->Resize(std::min(m_fixedRows, GetRowCount()), GetColumnCount()); }

bool GridCtrl::IsValidCell(int row, int col) const { return m_model->At(row, col) != nullptr; }

// Replaces text and format only; state, colours and font stay as they were.
bool GridCtrl::SetItem(int row, int col, const QString& text, unsigned format) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  cell->text = text;
  cell->format = format;
  m_model->Changed(row, col);
  return true;
}

bool GridCtrl::SetItemText(int row, int col, const QString& text) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  cell->text = text;
  m_model->Changed(row, col);
  return true;
}

QString GridCtrl::GetItemText(int row, int col) const {
  const GridModel::Cell* cell = m_model->At(row, col);
  return cell ? cell->text : QString();
}

bool GridCtrl::SetItemState(int row, int col, unsigned state) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  // The fixed bits are worked out from the position in GetItemState. Stored here, they would go
  // stale when the fixed counts change.
  cell->state = state & ~(kStateFixedRow | kStateFixedCol);
  m_model->Changed(row, col);
  return true;
}

unsigned GridCtrl::GetItemState(int row, int col) const {
  const GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return 0;
  unsigned state = cell->state;
  if (row < m_fixedRows) state |= kStateFixedRow;
  if (col < m_fixedCols) state |= kStateFixedCol;
  return state;
}

bool GridCtrl::SetItemFormat(int row, int col, unsigned format) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  cell->format = format;
  m_model->Changed(row, col);
  return true;
}

// An invalid colour puts the cell back to the grid's default background.
bool GridCtrl::SetItemBackground(int row, int col, const QColor& colour) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  cell->background = colour;
  m_model->Changed(row, col);
  return true;
}

// Gives the cell's own colour, invalid when it has none, and not the default that is then shown.
QColor GridCtrl::GetItemBackground(int row, int col) const {
  const GridModel::Cell* cell = m_model->At(row, col);
  return cell ? cell->background : QColor();
}

bool GridCtrl::SetItemForeground(int row, int col, const QColor& colour) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  cell->foreground = colour;
  m_model->Changed(row, col);
  return true;
}

QColor GridCtrl::GetItemForeground(int row, int col) const {
  const GridModel::Cell* cell = m_model->At(row, col);
  return cell ? cell->foreground : QColor();
}

// An empty font hands the choice back to the bold state.
bool GridCtrl::SetItemFont(int row, int col, const std::optional<QFont>& font) {
  GridModel::Cell* cell = m_model->At(row, col);
  if (!cell) return false;
  cell->font = font;
  m_model->Changed(row, col);
  return true;
}

std::optional<QFont> GridCtrl::GetItemFont(int row, int col) const {
  const GridModel::Cell* cell = m_model->At(row, col);
  return cell ? cell->font : std::nullopt;
}

unsigned GridCtrl::GetItemFormat(int row, int col) const {
  const GridModel::Cell* cell = m_model->At(row, col);
  return cell ? cell->format : 0;
}

// The rectangle around all selected parts, which may take in unselected cells: single cells at (1,
// 1) and (3, 4) give rows 1 to 3 and columns 1 to 4.
CellRange GridCtrl::GetSelectedCellRange() const {
  CellRange range;
  const QItemSelection selection = selectionModel()->selection();
  for (const QItemSelectionRange& part : selection) {
    if (!part.isValid()) continue;
    if (!range.IsValid()) {
      range = {part.top(), part.left(), part.bottom(), part.right()};
      continue;
    }
    range.minRow = std::min(range.minRow, part.top());
    range.minCol = std::min(range.minCol, part.left());
    range.maxRow = std::max(range.maxRow, part.bottom());
    range.maxCol = std::max(range.maxCol, part.right());
  }
  return range;
}

// A range with a corner outside the grid clears the selection; it is not cut to fit. The current
// cell does not move.
void GridCtrl::SetSelectedRange(const CellRange& range) {
  if (!range.IsValid() || !IsValidCell(range.minRow, range.minCol) || !IsValidCell(range.maxRow, range.maxCol)) {
    selectionModel()->clearSelection();
    return;
  }
  const QItemSelection selection(m_model->index(range.minRow, range.minCol),
                                 m_model->index(range.maxRow, range.maxCol));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int GridCtrl::GetSelectedCount() const {
  int count = 0;
  for (const QItemSelectionRange& part : selectionModel()->selection()) count += part.width() * part.height();
  return count;
}

int GridCtrl::GetFocusRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int GridCtrl::GetFocusCol() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void GridCtrl::SetFocusCell(int row, int col) {
  if (!IsValidCell(row, col)) return;
  // NoUpdate leaves the selection alone, so a block set with SetSelectedRange survives a following
  // SetFocusCell.
  selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
}

void GridCtrl::EnsureVisible(int row, int col) {
  if (IsValidCell(row, col)) scrollTo(m_model->index(row, col));
}

// The control's flag guards edit, cut and paste; the model's decides the flags of the single
// cells.
void GridCtrl::SetEditable(bool editable) {
  m_editable = editable;
  m_model->m_editable = editable;
}

bool GridCtrl::IsCellEditable(int row, int col) const {
  return IsValidCell(row, col) && (m_model->flags(m_model->index(row, col)) & Qt::ItemIsEditable);
}

void GridCtrl::SetDefaultCellColours(const QColor& background, const QColor& text) {
  m_model->m_background = background;
  m_model->m_text = text;
  m_model->ChangedAll();
}

QColor GridCtrl::GetDefaultBackground() const { return m_model->m_background; }
QColor GridCtrl::GetDefaultTextColour() const { return m_model->m_text; }

void GridCtrl::AutoSizeColumns() { resizeColumnsToContents(); }
void GridCtrl::AutoSizeColumn(int col) { resizeColumnToContents(col); }

// Each row ends in CR LF, the last one too; SplitRows drops that final break, so a copied block
// pastes back with the same number of rows.
QString GridCtrl::BlockText(const CellRange& range) const {
  QString text;
  for (int r = range.minRow; r <= range.maxRow; ++r) {
    QStringList cells;
    for (int c = range.minCol; c <= range.maxCol; ++c) cells.append(GetItemText(r, c));
    text += cells.join(u'\t') + QStringLiteral("\r\n");
  }
  return text;
}

void GridCtrl::OnEditCopy() {
  const CellRange range = GetSelectedCellRange();
  if (!range.IsValid()) return;
  QApplication::clipboard()->setText(BlockText(range));
}

// The whole block is copied before anything is cleared. Cells that cannot be edited are copied as
// well but keep their text.
void GridCtrl::OnEditCut() {
  const CellRange range = GetSelectedCellRange();
  if (!range.IsValid() || !m_editable) return;
  OnEditCopy();
  for (int r = range.minRow; r <= range.maxRow; ++r) {
    for (int c = range.minCol; c <= range.maxCol; ++c) {
      if (!IsCellEditable(r, c)) continue;
      SetItemText(r, c, QString());
      emit EditEnded(r, c);
    }
  }
}

void GridCtrl::OnEditPaste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data && data->hasText()) PasteText(data->text());
}

// Without a current cell the position is -1, -1, which PasteTextAt refuses.
void GridCtrl::PasteText(const QString& text) { PasteTextAt(text, GetFocusRow(), GetFocusCol()); }

// Returns the block the text covered, cells it had to skip included, or a default range when
// nothing fitted. Text beyond the grid's edge is dropped and the grid never grows: 3 rows pasted
// at row 8 of a 10-row grid fill rows 8 and 9.
CellRange GridCtrl::PasteTextAt(const QString& text, int top, int left) {
  if (!m_editable || !IsValidCell(top, left)) return {};
  const QStringList rows = SplitRows(text);
  const int rowCount = std::min(static_cast<int>(rows.size()), GetRowCount() - top);
  int widest = 0;
  for (int i = 0; i < rowCount; ++i) {
    // A blank line splits into one empty cell, so it clears the first cell of its row. Rows
    // shorter than the widest leave the cells after their end untouched.
    const QStringList cells = rows[i].split(u'\t');
    const int colCount = std::min(static_cast<int>(cells.size()), GetColumnCount() - left);
    widest = std::max(widest, colCount);
    for (int j = 0; j < colCount; ++j) {
      const int r = top + i;
      const int c = left + j;
      // The skipped cell uses up its piece of text, so the pieces after it stay in their columns.
      if (!IsCellEditable(r, c)) continue;
      SetItemText(r, c, cells[j]);
      emit EditEnded(r, c);
    }
  }
  if (rowCount <= 0 || widest <= 0) return {};
  return {top, left, top + rowCount - 1, left + widest - 1};
}

// AllEditTriggers opens the editor whichever triggers the constructor set, and it is the one value
// that edit lets through on a grid that is not editable.
bool GridCtrl::EditCell(int row, int col) {
  if (!IsCellEditable(row, col)) return false;
  const QModelIndex index = m_model->index(row, col);
  setCurrentIndex(index);
  return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

// The equals sign must be the very first character; a space before it makes the text an ordinary
// one.
bool GridCtrl::IsFormulaPicking() const { return m_editor && m_editor->text().startsWith(u'='); }

void GridCtrl::EndEditing() {
  if (!m_editor) return;
  // Committing runs the delegate's setModelData and so EditorClosed, which clears m_editor; the
  // local copy is still needed to close the editor.
  QLineEdit* editor = m_editor;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool GridCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!m_editable && trigger != QAbstractItemView::AllEditTriggers) return false;
  return QTableView::edit(index, trigger, event);
}

// The editor and its cell are recorded before the signal, so a handler of EditBegun can already
// call IsFormulaPicking or EndEditing.
void GridCtrl::EditorOpened(QLineEdit* editor, int row, int col) {
  m_editor = editor;
  m_editRow = row;
  m_editCol = col;
  emit EditBegun(row, col);
}

// The edit counts as over, and the text is in the cell, before EditEnded goes out; a handler can
// therefore read the cell or change it again.
void GridCtrl::EditorClosed(int row, int col, const QString& text) {
  m_editor = nullptr;
  m_editRow = -1;
  m_editCol = -1;
  SetItemText(row, col, text);
  emit EditEnded(row, col);
}

// The order of the cases matters: picking for a formula comes before dragging, and dragging before
// the header and row selections. Clicks that fit none of these, such as one on a corner cell that
// is fixed both ways, go to the base class.
void GridCtrl::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && IsFormulaPicking()) {
    // The click names a cell for the formula; the selection stays.
    QLineEdit* editor = m_editor;
    // The edited cell itself is left out, so a click on it puts no reference to itself into the
    // formula.
    if (index.isValid() && !(index.row() == m_editRow && index.column() == m_editCol)) {
      const QString reference = GetCellReference(index.row(), index.column());
      if (!reference.isEmpty()) {
        // The limit cuts the text typed so far, not the result, and the reference goes at the end
        // wherever the cursor stands.
        editor->setText(editor->text().left(kPickedTextLimit) + reference);
        editor->setCursorPosition(static_cast<int>(editor->text().size()));
      }
    }
    // The press has taken the focus to the grid, so it is given back even when the click named no
    // cell.
    editor->setFocus();
    event->accept();
    return;
  }
  // The copy is needed because the event does not outlive this handler. Neither the selection nor
  // the current cell changes yet.
  if (StartsDrag(*event)) {
    // Whether this is a click or the start of a drag shows when the mouse
    // moves or is released.
    m_pendingPress.reset(event->clone());
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton && index.isValid()) {
    const int row = index.row();
    const int col = index.column();
    // The row test makes sure there is an ordinary row below the header to select and to take the
    // focus.
    if (row < m_fixedRows && col >= m_fixedCols && GetRowCount() > m_fixedRows) {
      // A header cell selects its column, with Shift the columns from the
      // last one clicked.
      const int first = (event->modifiers() & Qt::ShiftModifier) && m_headerAnchorCol >= 0 ? m_headerAnchorCol : col;
      // Shift leaves the anchor in place, so further clicks turn about the same column: a click on
      // 3, then Shift on 5 and on 2, selects 3 to 5 and then 2 to 3.
      if (!(event->modifiers() & Qt::ShiftModifier)) m_headerAnchorCol = col;
      EndEditing();
      SetSelectedRange({m_fixedRows, std::min(first, col), GetRowCount() - 1, std::max(first, col)});
      SetFocusCell(m_fixedRows, col);
      emit HeaderClicked(row, col);
      event->accept();
      return;
    }
    // The same for a whole row, but without Shift. CellClicked names the fixed cell that was
    // clicked, while the focus goes to the first ordinary one.
    if (col < m_fixedCols && row >= m_fixedRows && GetColumnCount() > m_fixedCols) {
      EndEditing();
      SetSelectedRange({row, m_fixedCols, row, GetColumnCount() - 1});
      SetFocusCell(row, m_fixedCols);
      emit CellClicked(row, col);
      event->accept();
      return;
    }
  }
  // The base class goes first, so handlers of CellClicked find the new selection and current cell.
  QTableView::mousePressEvent(event);
  if (index.isValid() && event->button() == Qt::LeftButton) emit CellClicked(index.row(), index.column());
}

// The three clipboard keys must not reach the base class, whose own copy takes just the current
// cell's text. They are accepted even when nothing could be copied or changed.
void GridCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    OnEditCopy();
  } else if (event->matches(QKeySequence::Cut)) {
    OnEditCut();
  } else if (event->matches(QKeySequence::Paste)) {
    OnEditPaste();
  } else {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

void GridCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Losing the current cell sends nothing from here; a change of the selection is still announced
  // by the constructor's connection.
  if (current.isValid()) emit SelectionChangedAt(current.row(), current.column());
}

}  // namespace vorrel
