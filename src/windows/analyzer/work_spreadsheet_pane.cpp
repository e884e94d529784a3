/*
 * Runs the analyzer's work spreadsheet: its context menu, the charts laid over its cells, and its
 * way from and to the document. A chart is a WorkSheetChart in m_charts and a view at the same
 * index of m_chartViews, so the two vectors must grow and shrink together. A stored block that
 * Load cannot read is kept untouched: m_keepsStoredBlock then sends editing through the question
 * in MayEdit and makes Save do nothing. FillInstantChart serves separate chart windows and passes
 * them the selected numbers by messages.
 */
#include "windows/analyzer/work_spreadsheet_pane.h"

#include "engine/analyzer/chart_data_array.h"
#include "engine/model/layer_list.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "windows/analyzer/bar_chart.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/sheet_widget.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kWorkSheetTitleId = 93886;  // "Work Spreadsheet"
constexpr int kStoredSheetNoticeId = 93884;
constexpr int kStartNewSheetQuestionId = 93885;
constexpr int kInsertCaptionId = 93874;
constexpr int kDeleteCaptionId = 93879;
constexpr int kFormatCaptionId = 93882;
constexpr int kFormatLabelId = 93883;
// The shift choices' texts: right, down, rows, columns on insert; left,
// up, rows, columns on delete.
constexpr int kInsertShiftTextIds[] = {93875, 93876, 93877, 93878};
// AskShift indexes both arrays with the shift choice itself, so their order has to follow the
// enumerators from kShiftAcross to kEntireColumns.
constexpr int kDeleteShiftTextIds[] = {93880, 93881, 93877, 93878};
// A chart object covers four columns and ten rows beyond its corner.
constexpr int kChartObjectColumns = 4;
constexpr int kChartObjectRows = 10;
// Bytes of the size field in a stored block: a block no longer than this holds no sheet, and the
// size given to the document leaves it out.
constexpr int kWorkSheetSizeField = 4;

struct WorkMenuEntry {
  int textId;  // 0 for a separator
  unsigned command;
};
constexpr WorkMenuEntry kWorkSheetMenu[] = {
    {93865, WorkSpreadsheetPane::kCutCommand},
    {93866, WorkSpreadsheetPane::kCopyCommand},
    {93867, WorkSpreadsheetPane::kPasteCommand},
    {93868, WorkSpreadsheetPane::kPasteSpecialCommand},
    {0, 0},
    {93869, WorkSpreadsheetPane::kCreateChartCommand},
    {0, 0},
    {93870, WorkSpreadsheetPane::kInsertCommand},
    {93871, WorkSpreadsheetPane::kDeleteCommand},
    {93872, WorkSpreadsheetPane::kClearCommand},
    {0, 0},
    {93873, WorkSpreadsheetPane::kFormatCommand},
};

// Keys that only move or copy, which a kept stored sheet allows.
bool LeavesCellsAlone(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll)) return true;
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // Modifiers arrive as key presses of their own. Without these cases, pressing Ctrl on the way
    // to Ctrl+C would already raise the question about a new sheet.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

// The values of the cells of a block, a chart row per sheet row.
ChartDataArray BlockNumbers(const SheetWidget& sheet, const SheetRange& block) {
  // Both ends of a block belong to it, hence the + 1, and the array counts from 1. For rows 3 to 5
  // and columns 2 to 3 it is three by two, and cell (3, 2) lands at (1, 1).
  ChartDataArray values(block.lastRow - block.firstRow + 1, block.lastColumn - block.firstColumn + 1);
  for (int row = block.firstRow; row <= block.lastRow; ++row)
    for (int column = block.firstColumn; column <= block.lastColumn; ++column)
      values.SetAt(row - block.firstRow + 1, column - block.firstColumn + 1, sheet.GetCellNumber(row, column));
  return values;
}

// Cells count from 1; a selection that starts in row 0 or column 0 is not a block that commands or
// charts can use.
bool IsBlock(const SheetRange& block) { return block.firstRow >= 1 && block.firstColumn >= 1; }
}  // namespace

WorkSpreadsheetPane::WorkSpreadsheetPane(MessageTarget* analyzerView, QWidget* parent, UserNotice* notice)
    : QWidget(parent),
      m_analyzerView(analyzerView),
      m_sheet(new SheetWidget),
      m_storedNotice(new QLabel(LoadResourceString(kStoredSheetNoticeId))),
      m_notice(notice) {
  // A notice from the caller is not owned and has to outlive the pane.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  m_storedNotice->setWordWrap(true);
  m_storedNotice->hide();
  m_sheet->SetWorkArea(kWorkRows, kWorkColumns);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_storedNotice);
  layout->addWidget(m_sheet, 1);

  // Either signal counts as the user having selected something, which FillInstantChart waits for.
  const auto selected = [this] { m_selectedOnce = true; };
  connect(m_sheet, &GridCtrl::CellClicked, this, selected);
  connect(m_sheet, &GridCtrl::SelectionChangedAt, this, selected);
  // The charts hold copies of the cell numbers, so an edit has to rebuild them; scrolling,
  // connected below, just moves them.
  connect(m_sheet, &SheetWidget::SheetEdited, this, &WorkSpreadsheetPane::RefreshChartObjects);
  connect(m_sheet->verticalScrollBar(), &QScrollBar::valueChanged, this, &WorkSpreadsheetPane::PlaceChartObjects);
  connect(m_sheet->horizontalScrollBar(), &QScrollBar::valueChanged, this, &WorkSpreadsheetPane::PlaceChartObjects);
  m_sheet->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_sheet, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    // A scroll area reports the point in its viewport's coordinates, so the viewport has to map
    // it. exec returns when the menu has closed, and the menu is freed after that.
    if (std::unique_ptr<QMenu> menu = CreateContextMenu()) menu->exec(m_sheet->viewport()->mapToGlobal(point));
  });
  // Both are watched because key presses go to the sheet, while double clicks and resizing reach
  // its viewport.
  m_sheet->installEventFilter(this);
  m_sheet->viewport()->installEventFilter(this);
}

WorkSpreadsheetPane::~WorkSpreadsheetPane() = default;

std::unique_ptr<QMenu> WorkSpreadsheetPane::CreateContextMenu() {
  auto menu = std::make_unique<QMenu>();
  for (const WorkMenuEntry& entry : kWorkSheetMenu) {
    if (entry.textId == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(LoadResourceString(entry.textId));
    const unsigned command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  }
  return menu;
}

void WorkSpreadsheetPane::RunCommand(unsigned command) {
  // Copying changes no cell, so it goes ahead of MayEdit and works on a kept stored sheet without
  // a question.
  if (command == kCopyCommand) {
    m_sheet->OnEditCopy();
    return;
  }
  const SheetRange block = m_sheet->GetSelectedBlock();
  // The one gate for all commands below; a no leaves sheet and stored block as they are.
  if (!MayEdit()) return;
  switch (command) {
    case kCutCommand:
      m_sheet->OnEditCut();
      break;
    case kPasteCommand:
    case kPasteSpecialCommand:
      // The clipboard carries text only: both paste its values.
      m_sheet->OnEditPaste();
      break;
    case kCreateChartCommand:
      // The chart's corner is the block's last cell. A block of rows 2 to 5 and columns 2 to 3
      // gets a chart from row 5, column 3 to row 15, column 7.
      if (IsBlock(block))
        AddChartObject({block,
                        {block.lastRow, block.lastColumn, block.lastRow + kChartObjectRows,
                         block.lastColumn + kChartObjectColumns}});
      break;
    case kInsertCommand:
    case kDeleteCommand:
      InsertOrDelete(command == kInsertCommand);
      break;
    case kClearCommand:
      if (IsBlock(block)) m_sheet->ClearBlock(block);
      break;
    case kFormatCommand:
      if (IsBlock(block)) {
        // The format of the block's first cell is offered as the current one, whatever the other
        // cells have. No value means the user cancelled; an answer is set for the whole block.
        if (const std::optional<QString> format =
                AskFormat(m_sheet->GetSheet().GetCellFormat(block.firstRow, block.firstColumn)))
          m_sheet->SetBlockFormat(block, *format);
      }
      break;
    default:
      break;
  }
}

void WorkSpreadsheetPane::InsertOrDelete(bool inserting) {
  SheetRange block = m_sheet->GetSelectedBlock();
  if (!IsBlock(block)) return;
  const std::optional<int> shift = AskShift(inserting);
  if (!shift) return;
  // Widens the block to the sheet's full width, or in the next case its full height, so that whole
  // rows or columns move. Rows 2 to 3 become rows 2 to 3 over columns 1 to kMaxColumns.
  if (*shift == kEntireRows) {
    block.firstColumn = 1;
    block.lastColumn = Sheet::kMaxColumns;
  } else if (*shift == kEntireColumns) {
    block.firstRow = 1;
    block.lastRow = Sheet::kMaxRows;
  }
  // Whole rows move up or down like the vertical shift, whole columns sideways like the shift
  // across.
  const bool vertically = *shift != kShiftAcross && *shift != kEntireColumns;
  if (inserting)
    m_sheet->InsertBlock(block, vertically);
  else
    m_sheet->DeleteBlock(block, vertically);
}

// Must be asked before any change to the cells. A yes clears the flag for good, so later edits
// pass without a question and the next Save replaces the stored block.
bool WorkSpreadsheetPane::MayEdit() {
  if (!m_keepsStoredBlock) return true;
  if (!m_notice->AskYesNo(LoadResourceString(kStartNewSheetQuestionId))) return false;
  m_keepsStoredBlock = false;
  ShowStoredBlockNotice(false);
  return true;
}

// Notice and editing go together: while the notice is up the grid takes no input.
void WorkSpreadsheetPane::ShowStoredBlockNotice(bool shown) {
  m_storedNotice->setVisible(shown);
  m_sheet->SetEditable(!shown);
}

bool WorkSpreadsheetPane::eventFilter(QObject* watched, QEvent* event) {
  if (m_keepsStoredBlock) {
    const bool editing =
        event->type() == QEvent::MouseButtonDblClick ||
        (event->type() == QEvent::KeyPress && !LeavesCellsAlone(*static_cast<QKeyEvent*>(event)));
    // A no swallows the event. After a yes it goes on to the sheet, which is editable by then, so
    // the key or double click that raised the question also starts the edit.
    if (editing && !MayEdit()) return true;
  }
  if (event->type() == QEvent::Resize && watched == m_sheet->viewport()) PlaceChartObjects();
  return QWidget::eventFilter(watched, event);
}

std::optional<int> WorkSpreadsheetPane::AskShift(bool inserting) {
  // An asker that has been set answers in place of the dialog.
  if (m_shiftAsker) return m_shiftAsker(inserting);
  QDialog dialog(this);
  dialog.setWindowTitle(LoadResourceString(inserting ? kInsertCaptionId : kDeleteCaptionId));
  auto* layout = new QVBoxLayout(&dialog);
  auto* choices = new QButtonGroup(&dialog);
  const int* texts = inserting ? kInsertShiftTextIds : kDeleteShiftTextIds;
  for (int shift = kShiftAcross; shift <= kEntireColumns; ++shift) {
    auto* choice = new QRadioButton(LoadResourceString(texts[shift]));
    // The button's id is the shift choice, so checkedId below is the answer itself.
    choices->addButton(choice, shift);
    layout->addWidget(choice);
  }
  // With one button checked from the start, an exclusive group keeps one checked, so OK cannot
  // return the id -1.
  choices->button(kShiftVertically)->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return choices->checkedId();
}

std::optional<QString> WorkSpreadsheetPane::AskFormat(const QString& current) {
  if (m_formatAsker) return m_formatAsker(current);
  QDialog dialog(this);
  dialog.setWindowTitle(LoadResourceString(kFormatCaptionId));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(LoadResourceString(kFormatLabelId)));
  auto* formats = new QListWidget;
  const NumberFormatList kinds;
  for (int kind = 0; kind < kinds.GetCount(); ++kind) {
    const QString code = kinds.GetFormat(kind);
    // Kinds without a format code are left out, so a row of the list is not a kind number; the
    // code's text is the answer instead.
    if (code.isEmpty()) continue;
    auto* item = new QListWidgetItem(code, formats);
    if (code == current) formats->setCurrentItem(item);
  }
  layout->addWidget(formats);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(formats, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  // OK without a chosen row counts as a cancel, which can happen when the current format is not in
  // the list.
  if (dialog.exec() != QDialog::Accepted || !formats->currentItem()) return std::nullopt;
  return formats->currentItem()->text();
}

// --- Chart objects.

void WorkSpreadsheetPane::AddChartObject(const WorkSheetChart& chart) {
  m_charts.push_back(chart);
  // As a child of the viewport the view lies over the cells and shares their coordinates.
  auto* view = new QChartView(m_sheet->viewport());
  view->setRenderHint(QPainter::Antialiasing);
  m_chartViews.push_back(view);
  // A child added to a parent that is already visible stays hidden until it is shown.
  view->show();
  RefreshChartObjects();
}

void WorkSpreadsheetPane::RemoveChartObjects() {
  // The viewport would keep the views alive and on show over the next sheet.
  for (QChartView* view : m_chartViews) delete view;
  m_chartViews.clear();
  m_charts.clear();
}

void WorkSpreadsheetPane::RefreshChartObjects() {
  for (std::size_t i = 0; i < m_charts.size(); ++i) {
    BarChartContent content;
    content.values = BlockNumbers(*m_sheet, m_charts[i].source);
    // setChart gives the old chart back to the caller, so it is kept here and deleted once the
    // view has let go of it. On the first pass that is the empty chart a QChartView is made with.
    QChart* previous = m_chartViews[i]->chart();
    m_chartViews[i]->setChart(BuildBarChart(content));
    delete previous;
  }
  PlaceChartObjects();
}

void WorkSpreadsheetPane::PlaceChartObjects() {
  const QAbstractItemModel* cells = m_sheet->model();
  for (std::size_t i = 0; i < m_charts.size(); ++i) {
    const SheetRange& place = m_charts[i].place;
    // The covered cells as far as the grid reaches.
    const int lastRow = std::min(place.lastRow, cells->rowCount() - 1);
    // In a grid of eight columns, 0 to 7, a place that reaches to column 9 ends at column 7. An
    // index beyond the model would be invalid and give no rectangle.
    const int lastColumn = std::min(place.lastColumn, cells->columnCount() - 1);
    const QRect topLeft = m_sheet->visualRect(cells->index(place.firstRow, place.firstColumn));
    const QRect bottomRight = m_sheet->visualRect(cells->index(lastRow, lastColumn));
    // Covers everything from the corner cell to the last one. The rectangles are relative to the
    // viewport, so this has to be repeated after scrolling or resizing.
    m_chartViews[i]->setGeometry(topLeft.united(bottomRight));
  }
}

// --- The document's stored sheet.

void WorkSpreadsheetPane::Load(const LayerList& layers) {
  // The old charts point at cells of the sheet about to be replaced.
  RemoveChartObjects();
  m_keepsStoredBlock = false;
  WorkSheetContent content;
  const QByteArray& block = layers.GetWorkSpreadsheet();
  // A block of up to four bytes counts as no stored sheet; the empty content is then shown and can
  // be edited at once.
  const bool stored = block.size() > kWorkSheetSizeField;
  if (stored && ReadWorkSheetBlock(block, content) != WorkSheetReadStatus::kRead) {
    // Not ours to read: it stays as it is until the user starts anew.
    m_keepsStoredBlock = true;
    m_sheet->SetSheet(Sheet());
    ShowStoredBlockNotice(true);
    return;
  }
  ShowStoredBlockNotice(false);
  m_sheet->SetSheet(content.sheet);
  // Needs the sheet in place, because AddChartObject reads the cells' numbers at once.
  for (const WorkSheetChart& chart : content.charts) AddChartObject(chart);
}

void WorkSpreadsheetPane::Save(LayerList& layers) const {
  if (m_keepsStoredBlock) return;
  const QByteArray block = WriteWorkSheetBlock({m_sheet->GetSheet(), m_charts});
  // Nothing to store removes the document's block. Otherwise a block of 104 bytes is handed over
  // with the size 100.
  if (block.isEmpty())
    layers.FreeWorkSpreadsheetBlock();
  else
    layers.SetWorkSpreadsheet(block, static_cast<int>(block.size() - kWorkSheetSizeField));
}

// --- Instant charts.

void WorkSpreadsheetPane::FillInstantChart(QWidget* chart, const QString& documentTitle) {
  auto* target = dynamic_cast<MessageTarget*>(chart);
  // Before a first selection, or for a widget that takes no messages, the chart window is left
  // untouched and is not registered.
  if (!m_selectedOnce || !target) return;
  SendMessage(m_analyzerView, kMsgRegisterWindow, 0, reinterpret_cast<LPARAM>(chart));
  const SheetRange block = m_sheet->GetSelectedBlock();
  // A selection of whole rows or columns (to the grid's edge) gives an
  // empty chart.
  if (!IsBlock(block) || block.lastRow >= m_sheet->GetRowCount() - 1 ||
      block.lastColumn >= m_sheet->GetColumnCount() - 1) {
    // The grid's last row and column mark a whole-row or whole-column selection. With 101 rows, 0
    // to 100, a block ending in row 100 gives the empty chart and one ending in row 99 is drawn.
    const ChartDataArray empty;
    SendMessage(target, kMsgInstantChart, kChartValues, reinterpret_cast<LPARAM>(&empty));
    return;
  }
  const ChartDataArray values = BlockNumbers(*m_sheet, block);
  chart->setWindowTitle(chart->windowTitle() + u' ' + documentTitle);
  const QString title = LoadResourceString(kWorkSheetTitleId);
  SendMessage(target, kMsgInstantChart, kChartReset, 0);
  // Title and values are locals passed by address, so a receiver that wants to keep them has to
  // copy them before it returns.
  SendMessage(target, kMsgInstantChart, kChartTitle, reinterpret_cast<LPARAM>(&title));
  SendMessage(target, kMsgInstantChart, kChartValues, reinterpret_cast<LPARAM>(&values));
}

}  // namespace vorrel
