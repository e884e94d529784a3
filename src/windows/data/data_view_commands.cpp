// The Data view's commands: the clipboard and field commands with their
// enabling, the exports, the context menu and printing.

#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/geometry.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/data_view.h"
#include "windows/widgets/print_dialog.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace vorrel {

namespace {
// The item texts of menu 171, in menu order; 0 is a separator.
struct MenuItem {
  CommandId id;
  int textId;
};
// Every id here other than 0 must also be known to IsDataViewCommand, because the built items
// trigger RunCommand, which refuses ids it does not list.
constexpr MenuItem kContextMenu[] = {
    {DataView::kCmdEditCut, 93500},         {DataView::kCmdEditCopy, 93501},
    {DataView::kCmdEditPaste, 93502},       {0, 0},
    {DataView::kCmdInsertDataField, 93503}, {DataView::kCmdRemoveDataField, 93504},
    {DataView::kCmdRenameDataField, 93505}, {0, 0},
    {DataView::kCmdExportToExcel, 93506},   {DataView::kCmdExportToCsv, 93507},
};
// Space around a printed cell's text, in screen pixels.
constexpr int kCellPadding = 3;
}  // namespace

// RunCommand asks this first. A new command needs a case here, one in IsCommandEnabled and one in
// RunCommand's switch; with any of the three left out, RunCommand gives false for it.
bool DataView::IsDataViewCommand(CommandId id) {
  switch (id) {
    case kCmdEditCut:
    case kCmdEditCopy:
    case kCmdEditPaste:
    case kCmdInsertDataField:
    case kCmdRemoveDataField:
    case kCmdRenameDataField:
    case kCmdExportToExcel:
    case kCmdExportToCsv:
    case kCmdFilePrint:
    case kCmdFilePrintDirect:
    case kCmdFilePrintPreview:
      return true;
    default:
      return false;
  }
}

// Asked when the menu is built and again by RunCommand, so a command shown grey is also refused
// when it arrives another way. The field commands need a view that takes edits as well as the
// grid's consent, since they change the definitions of every layer.
bool DataView::IsCommandEnabled(CommandId id) const {
  switch (id) {
    case kCmdEditCut:
      return m_grid->CanCut();
    case kCmdEditCopy:
      return m_grid->CanCopy();
    case kCmdEditPaste:
      return m_grid->CanPaste();
    case kCmdInsertDataField:
      return !IsReadOnly() && m_grid->CanInsertField();
    case kCmdRemoveDataField:
      return !IsReadOnly() && m_grid->CanRemoveField();
    case kCmdRenameDataField:
      return !IsReadOnly() && m_grid->CanRenameField();
    case kCmdExportToExcel:
    case kCmdExportToCsv:
      return true;
    case kCmdFilePrint:
    case kCmdFilePrintDirect:
    case kCmdFilePrintPreview:
      return GetModel() != nullptr;
    default:
      return false;
  }
}

// False means the id is not the view's or is disabled at the moment. True means only that the
// command was started: a cancelled dialog or a rename that changed nothing still gives true.
bool DataView::RunCommand(CommandId id) {
  if (!IsDataViewCommand(id) || !IsCommandEnabled(id)) return false;
  switch (id) {
    case kCmdEditCut:
      m_grid->OnEditCut();
      break;
    case kCmdEditCopy:
      m_grid->OnEditCopy();
      break;
    case kCmdEditPaste:
      m_grid->OnEditPaste();
      break;
    case kCmdInsertDataField:
    case kCmdRemoveDataField: {
      // The grid is handed an empty list to fill. CommitFieldList applies it only when the grid
      // reports a change; otherwise the list is dropped here and no step is recorded.
      DataFieldList working;
      const bool changed = id == kCmdInsertDataField ? m_grid->InsertField(working) : m_grid->RemoveFields(working);
      if (changed) CommitFieldList(working);
      break;
    }
    case kCmdRenameDataField: {
      DiagramModel* model = GetModel();
      // Renaming takes no working list. The model's fields are copied only after RenameField has
      // succeeded, and that copy goes through CommitFieldList like the lists of insert and remove.
      if (!model || !m_grid->RenameField()) break;
      DataFieldList working;
      working.CopyFrom(model->GetDataFields());
      working.NumberPositions();
      // Box texts may show field names.
      model->GetBoxList()->ResetTextLayouts();
      CommitFieldList(working);
      break;
    }
    case kCmdExportToExcel:
      m_grid->ExportToExcel();
      break;
    case kCmdExportToCsv:
      m_grid->ExportCsv();
      break;
    case kCmdFilePrint:
      OnFilePrint();
      break;
    case kCmdFilePrintDirect: {
      // No dialog is shown: a newly made QPrinter stands for the system's default printer, if
      // there is one.
      QPrinter printer(QPrinter::HighResolution);
      PrintTo(printer);
      break;
    }
    case kCmdFilePrintPreview:
      OnFilePrintPreview();
      break;
    default:
      return false;
  }
  return true;
}

int DataView::ExportLayersToExcel(const QString& path) { return m_grid->ExportLayersDialog(path); }

// --- Context menu.

std::unique_ptr<QMenu> DataView::BuildContextMenu() {
  // The menu has the view as its parent but belongs to the caller. Deleting it through the
  // unique_ptr also takes it off the view's children, so it is not deleted a second time with the
  // view.
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("dataFieldsMenu"));
  for (const MenuItem& item : kContextMenu) {
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(LoadResourceString(item.textId));
    action->setData(item.id);
    // The state is fixed at this moment, so a menu must be built anew for each showing and after
    // the selection has moved.
    action->setEnabled(IsCommandEnabled(item.id));
    const CommandId id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  return menu;
}

void DataView::OnContextMenu(const QPoint& viewPoint) {
  // The order matters: the view becomes active, the cell under the point is selected, and only
  // then is the menu built, because the grid's answers about its commands can depend on the
  // selection.
  if (m_controller) m_controller->SetActiveWindow(this);
  // The grid expects a point of its viewport, which starts below the entry bar. If the viewport
  // begins 30 pixels down the view, a click at y 100 becomes y 70.
  const QPoint inGrid = m_grid->viewport()->mapFromGlobal(mapToGlobal(viewPoint));
  const Point point(inGrid.x(), inGrid.y());
  // The message carries the address of a local variable, so it has to be handled before this
  // function returns and the receiver must not keep the pointer.
  SendMessage(m_grid, kMsgSelectCellAt, 0, reinterpret_cast<LPARAM>(&point));
  const std::unique_ptr<QMenu> menu = BuildContextMenu();
  menu->exec(mapToGlobal(viewPoint));
}

void DataView::contextMenuEvent(QContextMenuEvent* event) {
  OnContextMenu(event->pos());
  event->accept();
}

// --- Printing.

int DataView::PrintTo(QPrinter& printer) {
  // Gives the number of pages printed. An empty table, a printer that cannot be started and a job
  // broken off at a new page all give 0.
  const int rows = m_grid->GetRowCount();
  const int columns = m_grid->GetColumnCount();
  if (rows == 0 || columns == 0) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const QFont font = m_grid->font();
  painter.setFont(font);
  // The table is laid out in screen pixels and scaled to the page; a table
  // wider than the page is narrowed to fit it.
  const QFontMetrics metrics(font, &printer);
  // Only the width and height are used, because by default the painter's origin already lies at
  // the top left of the printable area.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  int tableWidth = 0;
  for (int c = 0; c < columns; ++c) tableWidth += m_grid->GetColumnWidth(c);
  // Column widths count 96 pixels to the inch. At 1200 dots per inch the factor is 12.5, so a
  // table 800 pixels wide needs 10000 dots; on a page 9000 dots wide the smaller factor 11.25 is
  // taken. Only the columns shrink: font and row height keep their size, and texts that no longer
  // fit are elided.
  const double pixelScale = printer.resolution() / 96.0;
  const double scale = std::min(pixelScale, page.width() / std::max(1, tableWidth));
  const int rowHeight = metrics.height() + 2 * static_cast<int>(kCellPadding * pixelScale);
  // At least two rows, the header and one row of data. With one, the page loop would step by
  // rowsPerPage - 1 = 0 and never end.
  const int rowsPerPage = std::max(2, static_cast<int>(page.height()) / rowHeight);
  int pages = 0;
  // Every page repeats the header row.
  for (int first = 1; first < rows || pages == 0; first += rowsPerPage - 1) {
    // The first page exists once the painter has begun, so newPage is called from the second on.
    // With 30 rows and 11 to a page, pages start at rows 1, 11 and 21. A table of only the header
    // row still prints one page, through the loop's pages == 0 test.
    if (pages++ > 0 && !printer.newPage()) {
      // A sheet that cannot be started ends the job unfinished.
      printer.abort();
      painter.end();
      return 0;
    }
    int y = 0;
    // Draws one grid row at y and moves y down, so rows must be drawn from top to bottom. The cell
    // positions add up unrounded widths, which keeps rounding errors from piling up across the
    // columns.
    const auto drawRow = [&](int row) {
      double x = 0;
      for (int c = 0; c < columns; ++c) {
        const double width = m_grid->GetColumnWidth(c) * scale;
        const QRectF cell(x, y, width, rowHeight);
        painter.drawRect(cell);
        const QRectF inner = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
        const Qt::Alignment align = row == 0                               ? Qt::AlignCenter
                                    : c >= DataFieldGrid::kFirstDataColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(
            inner, static_cast<int>(align),
            metrics.elidedText(m_grid->GetItemText(row, c), Qt::ElideRight, static_cast<int>(inner.width())));
        x += width;
      }
      y += rowHeight;
    };
    drawRow(0);
    for (int row = first; row < rows && row < first + rowsPerPage - 1; ++row) drawRow(row);
  }
  painter.end();
  return pages;
}

void DataView::OnFilePrint() {
  // Sent before the dialog opens, so the frame gets it even when the user then cancels.
  SendMessage(GetOwnerFrame(), kMsgPreparePrinting, 0, 0);
  QPrinter printer(QPrinter::HighResolution);
  const QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
  if (RunPrintDialog(printer, this, options)) PrintTo(printer);
}

void DataView::OnFilePrintPreview() {
  // The frame gets 1 before the preview and 0 after it. Printing waits for the 0, so that
  // OnFilePrint's own message does not fall between the two.
  SendMessage(GetOwnerFrame(), kMsgPrintPreview, 1, 0);
  // The preview can ask for its pages more than once, for instance after a change of paper or
  // orientation, so each call lays the table out anew for the printer it is given.
  const bool print = ShowPrintPreview([this](QPrinter* printer) {
    if (printer) PrintTo(*printer);
  });
  SendMessage(GetOwnerFrame(), kMsgPrintPreview, 0, 0);
  if (print) OnFilePrint();
}

bool DataView::ShowPrintPreview(const std::function<void(QPrinter*)>& paint) {
  // Qt's preview prints from its own button.
  QPrintPreviewDialog preview(this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, paint);
  preview.exec();
  // False keeps OnFilePrintPreview from opening the print dialog after a preview that has its own
  // print button.
  return false;
}

}  // namespace vorrel
