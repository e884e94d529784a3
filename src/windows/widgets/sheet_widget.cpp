/*
 * Keeps the cells in a Sheet and rebuilds the grid from it, so the sheet holds the data and the
 * grid is a view. Block edits and typed cells go into the sheet first, then the grid is refreshed
 * and SheetEdited is emitted. Printing, preview and the workbook export read the sheet directly,
 * not the grid. Settings for hidden columns, the bold cell and the spanning cell are stored at
 * once but reach the screen only with the next ShowCells. Cell rows and columns count from 1, as
 * index 0 in the grid holds the headings.
 */
#include "windows/widgets/sheet_widget.h"

#include "engine/data/spreadsheet_format_kind.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/whole_file_write.h"
#include "engine/util/workbook_writer.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/shared_printer.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {
constexpr int kSheetPageNumberId = 92620;
constexpr int kSheetDefaultNameId = 92621;
constexpr int kSheetNotWrittenId = 92622;
// The room around a cell's text and the widest column, in average
// character widths of the printer's font.
constexpr int kSheetMaxColumnChars = 60;

// One asker serves all sheet widgets; an empty function means that the real save dialog is used.
SheetWidget::SaveNameAsker& SheetSaveNameAsker() {
  static SheetWidget::SaveNameAsker asker;
  return asker;
}

// "A" for column 1, "Z" for 26, "AA" for 27.
QString ColumnLetters(int column) {
  QString letters;
  // Taking one off before each division makes this a count without a zero digit: 28 gives B from
  // 27 % 26 = 1, then n = 27 / 26 = 1 gives A, so "AB".
  for (int n = column; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters;
}

// The rest of the widget addresses worksheet 1, so whenever m_sheet is replaced this must run
// before the cells are shown.
void EnsureOneSheet(Sheet& sheet) {
  if (sheet.GetSheetCount() == 0) sheet.AddSheet(LoadResourceString(kSheetDefaultNameId));
  sheet.SetCurrentSheet(1);
}
}  // namespace

SheetWidget::SheetWidget(QWidget* parent) : GridCtrl(parent) {
  EnsureOneSheet(m_sheet);
  SetEditable(false);
  ShowCells();
}

// Reads into a local sheet, so a read that fails halfway leaves no partial cells behind: m_sheet
// then becomes an empty sheet with the default name.
bool SheetWidget::ReadFile(const QString& path) {
  Sheet read;
  const bool ok = read.ReadFile(path);
  m_sheet = ok ? read : Sheet();
  EnsureOneSheet(m_sheet);
  ShowCells();
  return ok;
}

void SheetWidget::SetSheet(const Sheet& sheet) {
  m_sheet = sheet;
  EnsureOneSheet(m_sheet);
  ShowCells();
}

void SheetWidget::SetWorkArea(int rows, int columns) {
  m_workRows = rows;
  m_workColumns = columns;
  SetEditable(true);
  // The unique connection lets SetWorkArea be called again to change the size without each edit
  // being kept twice.
  connect(this, &GridCtrl::EditEnded, this, &SheetWidget::KeepEditedCell, Qt::UniqueConnection);
  ShowCells();
}

void SheetWidget::KeepEditedCell(int row, int column) {
  // Row 0 and column 0 are headings, whose text does not belong to the sheet.
  if (row < 1 || column < 1) return;
  // The typed text must be stored before DisplayText runs, since that reads the sheet. The grid
  // may then show a formatted number while the sheet keeps what was typed.
  m_sheet.SetCellText(row, column, GetItemText(row, column));
  // The grid shows the number in the cell's format once typed.
  const QString shown = DisplayText(row, column);
  if (shown != GetItemText(row, column)) SetItemText(row, column, shown);
  emit SheetEdited();
}

// Starting the editor from the formatted text would write the rounded or decorated form back into
// the sheet when the edit ends.
QString SheetWidget::GetCellEditText(int row, int column) const {
  return row >= 1 && column >= 1 ? m_sheet.GetCellText(row, column) : GetItemText(row, column);
}

QString SheetWidget::DisplayText(int row, int column) const {
  const QString text = m_sheet.GetCellText(row, column);
  const QString format = m_sheet.GetCellFormat(row, column);
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number || format.isEmpty() || format == QStringLiteral("General")) return text;
  return NumberFormatList(SpreadsheetFormatKind(format)).FormatValue(SpreadsheetFormatKind(format), value, QString());
}

void SheetWidget::InsertBlock(const SheetRange& block, bool shiftDown) {
  m_sheet.InsertCells(block, shiftDown);
  ShowCells();
  emit SheetEdited();
}

void SheetWidget::DeleteBlock(const SheetRange& block, bool shiftUp) {
  m_sheet.DeleteCells(block, shiftUp);
  ShowCells();
  emit SheetEdited();
}

void SheetWidget::ClearBlock(const SheetRange& block) {
  m_sheet.ClearCells(block);
  ShowCells();
  emit SheetEdited();
}

void SheetWidget::SetBlockFormat(const SheetRange& block, const QString& format) {
  // The block is cut to the used cells, so formatting a selection that reaches into the empty work
  // area does not walk those cells; they get no format.
  for (int row = block.firstRow; row <= std::min(block.lastRow, m_sheet.GetLastRow()); ++row)
    for (int column = block.firstColumn; column <= std::min(block.lastColumn, m_sheet.GetLastColumn()); ++column)
      m_sheet.SetCellFormat(row, column, format);
  ShowCells();
  emit SheetEdited();
}

SheetRange SheetWidget::GetSelectedBlock() const {
  const CellRange range = GetSelectedCellRange();
  // An invalid range means that nothing is selected, and the default block is returned before the
  // headings are cut away.
  if (!range.IsValid()) return {};
  // The headings are no cells.
  return {std::max(range.minRow, 1), std::max(range.minCol, 1), range.maxRow, range.maxCol};
}

void SheetWidget::SetSheetName(const QString& name) { m_sheet.SetSheetName(1, name); }

QString SheetWidget::GetSheetName() const { return m_sheet.GetSheetName(1); }

void SheetWidget::SetCellText(int row, int column, const QString& text) { m_sheet.SetCellText(row, column, text); }

QString SheetWidget::GetCellText(int row, int column) const { return m_sheet.GetCellText(row, column); }

void SheetWidget::SetShowHeadings(bool show) {
  m_showHeadings = show;
  ShowCells();
}

// Rebuilds the whole grid from the sheet. The order matters: selection and focus are read before
// the items are deleted, and put back once the new grid has its size, each only if its cells still
// exist.
void SheetWidget::ShowCells() {
  // The grid covers the used cells or the work area, whichever is larger: 3 used rows in a work
  // area of 20 give 20 rows plus the heading.
  const int rows = std::max(m_sheet.GetLastRow(), m_workRows);
  const int columns = std::max(m_sheet.GetLastColumn(), m_workColumns);
  // The user's selection stays where it was.
  const CellRange selected = GetSelectedCellRange();
  const int focusRow = GetFocusRow();
  const int focusColumn = GetFocusCol();
  BeginBulkUpdate();
  DeleteAllItems();
  // One heading row and column, shown or not, keep the cells at their numbers.
  SetGridSize(rows + 1, columns + 1);
  SetFixedRowCount(1);
  SetFixedColumnCount(1);
  for (int column = 1; column <= columns; ++column) SetItemText(0, column, ColumnLetters(column));
  for (int row = 1; row <= rows; ++row) {
    SetItemText(row, 0, QString::number(row));
    for (int column = 1; column <= columns; ++column) {
      const QString text = DisplayText(row, column);
      // Empty cells get no item text, which spares work in a large, sparse work area.
      if (!text.isEmpty()) SetItemText(row, column, text);
    }
  }
  // Row 0 stands for no emphasised cell. The state is added to what the cell already has, so its
  // other flags survive.
  if (m_emphasised.first > 0 && IsValidCell(m_emphasised.first, m_emphasised.second))
    SetItemState(m_emphasised.first, m_emphasised.second,
                 GetItemState(m_emphasised.first, m_emphasised.second) | kStateBold);
  EndBulkUpdate();
  if (IsValidCell(focusRow, focusColumn)) SetFocusCell(focusRow, focusColumn);
  if (selected.IsValid() && IsValidCell(selected.maxRow, selected.maxCol)) SetSelectedRange(selected);
  setRowHidden(0, !m_showHeadings);
  setColumnHidden(0, !m_showHeadings);
  // Sets every column both ways, so one taken out of m_hiddenColumns appears again.
  for (int column = 1; column <= columns; ++column) setColumnHidden(column, IsColumnHidden(column));
  clearSpans();
  const auto [spanRow, spanColumn] = m_spanning;
  // On screen the span runs to the grid's last column, work area included: from column 2 of 5 it
  // covers 4 columns. A spanning cell in the last column needs no span.
  if (spanRow > 0 && spanRow <= rows && spanColumn < columns) setSpan(spanRow, spanColumn, 1, columns - spanColumn + 1);
}

// Only records the choice; call ShowCells afterwards to change the grid, while printing picks it
// up directly.
void SheetWidget::SetColumnHidden(int column, bool hidden) {
  if (hidden)
    m_hiddenColumns.insert(column);
  else
    m_hiddenColumns.erase(column);
}

bool SheetWidget::IsColumnHidden(int column) const { return m_hiddenColumns.count(column) > 0; }

void SheetWidget::SetEmphasisedCell(int row, int column) { m_emphasised = {row, column}; }

void SheetWidget::SetSpanningCell(int row, int column) { m_spanning = {row, column}; }

// Takes one width per sheet column, with column 1 at index 0. With widths 40, 30 and 50 and the
// spanning cell in column 2, that cell gets 80 and column 3 gets 0. The unset spanning cell has
// row 0, which no printed row matches.
int SheetWidget::PrintedWidth(const std::vector<int>& widths, int row, int column) const {
  const auto [spanRow, spanColumn] = m_spanning;
  if (row == spanRow && column > spanColumn) return 0;
  const int last = row == spanRow && column == spanColumn ? static_cast<int>(widths.size()) : column;
  int width = 0;
  for (int each = column; each <= last; ++each) width += widths[static_cast<std::size_t>(each) - 1];
  return width;
}

int SheetWidget::ColumnWidthFor(const QPainter& painter, int column) const {
  const QFontMetrics metrics = painter.fontMetrics();
  int widest = metrics.horizontalAdvance(ColumnLetters(column));
  for (int row = 1; row <= m_sheet.GetLastRow(); ++row) {
    // Each line is measured by itself, because horizontalAdvance would add up the lines of a
    // multi-line cell as if they were one.
    for (const QString& line : m_sheet.GetCellText(row, column).split(u'\n'))
      widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // With an average character of 10 the padding is 5, so a column is at most 600 + 15 = 615 wide
  // and longer text wraps.
  const int padding = metrics.averageCharWidth() / 2;
  // One more padding than the text's sides take, as the painter's text is
  // measured in fractions and must not wrap where the integers fitted.
  return std::min(widest, kSheetMaxColumnChars * metrics.averageCharWidth()) + 3 * padding;
}

// Works in passes: column widths, then row heights, which depend on the widths through wrapping,
// then page breaks, then drawing. The breaks must be known before drawing, since each header shows
// the page count.
int SheetWidget::PrintTo(QPrinter& printer) const {
  QPainter painter;
  // Returns 0 pages when the printer cannot be opened, which PrintToSharedPrinter reports as
  // false.
  if (!painter.begin(&printer)) return 0;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Starts at 0, 0 because the painter's origin is already the corner of the printable area.
  const QRect body(0, 0, page.width(), page.height());
  const QFontMetrics metrics = painter.fontMetrics();
  const int lineHeight = metrics.height();
  const int padding = metrics.averageCharWidth() / 2;
  const int rows = m_sheet.GetLastRow();
  const int columns = m_sheet.GetLastColumn();

  // The columns share the page's width in proportion when they are wider.
  std::vector<int> widths;
  int total = 0;
  for (int column = 1; column <= columns; ++column)
    total += widths.emplace_back(IsColumnHidden(column) ? 0 : ColumnWidthFor(painter, column));
  // Columns of 600 and 400 on a page 500 wide become 300 and 200. The product is taken in 64 bits,
  // as printer pixels multiplied together can pass the int range.
  if (total > body.width() && total > 0)
    for (int& width : widths) width = std::max(1, static_cast<int>(qint64(width) * body.width() / total));

  // A row is as tall as its tallest cell after wrapping, and at most a page.
  const int headerHeight = 2 * lineHeight;
  // At least one line, so that a page shorter than its header still leaves room for a row.
  const int available = std::max(lineHeight, body.height() - headerHeight);
  // Index 0 stays unused, so row numbers index the heights directly.
  std::vector<int> heights(static_cast<std::size_t>(rows) + 1, 0);
  for (int row = 1; row <= rows; ++row) {
    int tallest = lineHeight;
    for (int column = 1; column <= columns; ++column) {
      const QString text = m_sheet.GetCellText(row, column);
      const int width = PrintedWidth(widths, row, column);
      // Empty cells and those covered by the spanning cell do not raise the row, which is never
      // lower than one line.
      if (text.isEmpty() || width == 0) continue;
      const QRect need = metrics.boundingRect(QRect(0, 0, width - 2 * padding, available), Qt::TextWordWrap, text);
      tallest = std::max(tallest, need.height());
    }
    // The cap lets every row fit on a page; text beyond a full page's height does not get more
    // room.
    heights[static_cast<std::size_t>(row)] = std::min(tallest + padding, available);
  }
  // The first row of every page.
  std::vector<int> pageStarts{1};
  for (int row = 1, used = 0; row <= rows; ++row) {
    const int height = heights[static_cast<std::size_t>(row)];
    // The check on used stops a page from being closed before it holds a row. With 100 available
    // and three rows of 40, the third would reach 120, so the starts are rows 1 and 3.
    if (used > 0 && used + height > available) {
      pageStarts.push_back(row);
      used = 0;
    }
    used += height;
  }

  const int pageCount = static_cast<int>(pageStarts.size());
  for (int p = 0; p < pageCount; ++p) {
    // The first page is already open after begin, so only later ones are asked for.
    if (p > 0) printer.newPage();
    const QRect header(0, 0, body.width(), lineHeight);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, GetSheetName());
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                     LoadResourceString(kSheetPageNumberId).arg(p + 1).arg(pageCount));
    const int last = p + 1 < pageCount ? pageStarts[static_cast<std::size_t>(p) + 1] - 1 : rows;
    int y = headerHeight;
    for (int row = pageStarts[static_cast<std::size_t>(p)]; row <= last; ++row) {
      const int height = heights[static_cast<std::size_t>(row)];
      int x = 0;
      for (int column = 1; column <= columns; ++column) {
        const int width = PrintedWidth(widths, row, column);
        // A covered cell draws nothing and does not move x, because the spanning cell has already
        // moved it past the whole width.
        if (width == 0) continue;
        const QRect cell(x, y, width, height);
        painter.drawRect(cell);
        const bool emphasised = m_emphasised == std::make_pair(row, column);
        if (emphasised) {
          QFont bold = painter.font();
          bold.setBold(true);
          painter.setFont(bold);
        }
        // Half the padding goes above the text; the row height's extra padding leaves the other
        // half below.
        painter.drawText(cell.adjusted(padding, padding / 2, -padding, 0), Qt::TextWordWrap | Qt::AlignTop,
                         m_sheet.GetCellText(row, column));
        // The painter's font must be plain again, or every following cell and page header would be
        // bold.
        if (emphasised) {
          QFont plain = painter.font();
          plain.setBold(false);
          painter.setFont(plain);
        }
        x += width;
      }
      y += height;
    }
  }
  painter.end();
  return pageCount;
}

bool SheetWidget::PrintWithDialog() {
  QPrinter& printer = SharedPrinter();
  const QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
  // The dialog works on the shared printer itself, so what is chosen here also holds for later
  // jobs.
  if (!RunPrintDialog(printer, this, options)) return false;
  PrintTo(printer);
  return true;
}

bool SheetWidget::PrintToSharedPrinter() { return PrintTo(SharedPrinter()) > 0; }

void SheetWidget::PreviewWithDialog() {
  // Beside the sheet, not over it: the sheet stays open and usable, and
  // takes the preview with it when it goes.
  auto* preview = new QPrintPreviewDialog(&SharedPrinter(), this);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  // The preview asks for its pages each time it needs them again, for example after a change of
  // page size, and PrintTo then lays out the cells as they are at that moment.
  connect(preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
  preview->show();
}

// Writes the stored text of every non-empty cell, hidden columns included and number formats left
// aside. The failure text may be null when the caller does not need the reason.
bool SheetWidget::SaveWorkbook(const QString& path, QString* failure) const {
  WorkbookWriter writer;
  WorkbookWriter::Sheet& sheet = writer.AddSheet(GetSheetName());
  for (int row = 1; row <= m_sheet.GetLastRow(); ++row)
    for (int column = 1; column <= m_sheet.GetLastColumn(); ++column) {
      const QString text = m_sheet.GetCellText(row, column);
      // The writer counts from 0.
      if (!text.isEmpty()) sheet.SetCell(row - 1, column - 1, text);
    }
  if (writer.SaveReplacing(path)) return true;
  if (failure) *failure = LoadResourceString(kSheetNotWrittenId).arg(QDir::toNativeSeparators(path));
  return false;
}

// False stands for both a cancelled dialog and a failed write; only the failed write shows a
// message.
bool SheetWidget::ExportWithDialog(const QString& title, UserNotice& notice) {
  const QString path = SheetSaveNameAsker()
                           ? SheetSaveNameAsker()(title)
                           : QFileDialog::getSaveFileName(this, title, QString(), QStringLiteral("*.xlsx"));
  if (path.isEmpty()) return false;
  QString failure;
  if (SaveWorkbook(path, &failure)) return true;
  notice.ShowMessage(failure);
  return false;
}

void SheetWidget::SetSaveNameAsker(SaveNameAsker asker) { SheetSaveNameAsker() = std::move(asker); }

}  // namespace vorrel
