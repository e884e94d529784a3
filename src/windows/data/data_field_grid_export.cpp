// The Data view's exports: the selected cells as comma-separated text or
// as a workbook, and the whole tables of several layers as one workbook
// with a worksheet per layer.

#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/whole_file_write.h"
#include "engine/util/desktop_open.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/spreadsheet_export.h"
#include "engine/util/string_functions.h"
#include "engine/view/view_controller.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/export_data_selection_dlg.h"
#include "windows/widgets/message_box_notice.h"


namespace vorrel {

namespace {
// String table ids: the title of the save dialogs, and the question whether to open the workbook
// just written.
constexpr int kExportTitle = 6009;
constexpr int kLaunchQuestion = 6049;

// Without a notice set on the grid, the question goes to a message box owned by the parent widget,
// so callers can pass a null notice.
bool Ask(UserNotice* notice, QWidget* parent, const QString& question) {
  MessageBoxNotice boxes(parent);
  return (notice ? notice : &boxes)->AskYesNo(question);
}

void Tell(UserNotice* notice, QWidget* parent, const QString& text) {
  MessageBoxNotice boxes(parent);
  (notice ? notice : &boxes)->ShowMessage(text);
}

// The name the user gives in the save dialog of the list's kind; empty
// when cancelled or when its extension is not one of the list's.
QString AskExportPath(int kind) {
  FileFilterList filters(kind);
  const QString path = filters.AskExportFileName(LoadResourceString(kExportTitle));
  // Cancelling and an unlisted extension look the same to the callers: both give an empty path,
  // and the export ends with 0 and no message.
  if (path.isEmpty() || !filters.IsKnownFile(path)) return QString();
  return path;
}
}  // namespace

// The cells come row by row in one flat list. If the list is shorter than rows times columns, the
// missing cells become empty fields, so each line keeps its full number of columns.
QByteArray DataFieldGrid::CsvText(const QStringList& cells, int rows, int columns) {
  QString text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With 3 columns, row 1 and column 2 give 1 * 3 + 2 = 5. Widening r first keeps the product
      // from overflowing int.
      const qsizetype k = qsizetype(r) * columns + c;
      if (c > 0) text += u',';
      text += QuoteCsvField(k < cells.size() ? cells[k] : QString());
    }
    text += QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

int DataFieldGrid::WriteCsvFile(const QString& path, const QStringList& cells, int rows, int columns) {
  const FileWriteResult result = WriteWholeFile(path, CsvText(cells, rows, columns));
  if (result.Written()) return 1;
  Tell(m_notice, this, DescribeWriteFailure(result, path));
  return 0;
}

int DataFieldGrid::ExportCsv() {
  const QString path = AskExportPath(FileFilterList::kExportToCsv);
  if (path.isEmpty()) return 0;
  QStringList cells;
  int rows = 0;
  int columns = 0;
  // The cells are read only after the path is known. A block of zero rows gives an empty text,
  // which is still passed on to be written.
  CollectSelectedCells(cells, rows, columns);
  return WriteCsvFile(path, cells, rows, columns);
}

int DataFieldGrid::ExportToExcel() {
  if (IsExcelAvailable()) {
    const QString path = AskExportPath(FileFilterList::kExportToExcel);
    // Cancelling here ends the export; only a missing Excel or a failed write goes on to the offer
    // of a comma-separated file.
    if (path.isEmpty()) return 0;
    QStringList cells;
    int rows = 0;
    int columns = 0;
    CollectSelectedCells(cells, rows, columns);
    if (ExportTableToExcel(path, rows, columns, cells, nullptr)) {
      if (Ask(m_notice, this, LoadResourceString(kLaunchQuestion))) {
        if (m_notice) {
          OpenWrittenFile(path, *m_notice);
        } else {
          MessageBoxNotice notice(this);
          OpenWrittenFile(path, notice);
        }
      }
      // The workbook exists by now, so the result is 1 whether or not the user opens it.
      return 1;
    }
  }
  // No workbook could be written: the comma-separated file is offered.
  if (Ask(m_notice, this, LoadResourceString(kWorkbookFailedMessageId))) return ExportCsv();
  return 0;
}

int DataFieldGrid::ExportLayersDialog(const QString& path) {
  if (!IsExcelAvailable() || !m_controller) return 0;
  QList<int> layers;
  EXPORT_DATA_SELECTION_DLG dialog(layers, this, m_notice);
  if (dialog.exec() != QDialog::Accepted) return 0;
  const LayerList& list = m_controller->GetLayerList();
  switch (dialog.GetChoice()) {
    case EXPORT_DATA_SELECTION_DLG::kCurrentLayer:
      layers = {list.GetCurrentLayerIndex()};
      break;
    case EXPORT_DATA_SELECTION_DLG::kAllLayers:
      layers.clear();
      for (int i = 0; i < list.GetLayerCount(); ++i) layers.append(i);
      break;
    case EXPORT_DATA_SELECTION_DLG::kSelectedLayers:
      // The list goes on as it stands after the dialog has closed; the other two choices overwrite
      // it.
      break;
    default:
      return 0;
  }
  return ExportLayersToWorkbook(layers, path);
}

int DataFieldGrid::ExportLayersToWorkbook(const QList<int>& layers, const QString& path) {
  if (!m_controller) return 0;
  LayerList& list = m_controller->GetLayerList();
  const int remembered = list.GetCurrentLayerIndex();
  WorkbookWriter workbook;
  QStringList names;
  // Each layer's table comes from this grid rebuilt for it, shown or not.
  for (const int layer : layers) {
    if (layer < 0 || layer >= list.GetLayerCount()) continue;
    // The order matters: GetModel follows the controller's current layer, and the cells and the
    // row and column counts below come from the grid, so the switch and the rebuild must come
    // first. Rebuild is called directly because the view's refresh message does nothing while the
    // view is hidden.
    m_controller->SwitchToLayer(layer);
    DiagramModel* model = GetModel();
    if (!model) continue;
    Rebuild(0);
    // The name is made valid before it is made unique, since two different layer names can become
    // equal once cleaned.
    const QString name = MakeUniqueSheetName(MakeValidSheetName(model->GetName()), names);
    names.append(name);
    QStringList cells;
    CollectAllCells(cells);
    WriteCellsToSheet(workbook.AddSheet(name), cells, GetRowCount(), GetColumnCount());
  }
  // The layer is restored before saving, so a failed save also leaves the user where they were.
  if (remembered >= 0) m_controller->SwitchToLayer(remembered);
  if (m_view) {
    SendMessage(m_view, kMsgRefresh, 0, 0);
  } else {
    Rebuild(0);
  }
  if (workbook.SaveReplacing(path)) return 1;
  // Only the first line of the message is shown: ExportToExcel uses the whole text as a question,
  // but no comma-separated file is offered here.
  Tell(m_notice, this, LoadResourceString(kWorkbookFailedMessageId).section(u'\n', 0, 0));
  return 0;
}

}  // namespace vorrel
