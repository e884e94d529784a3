// The Data view's data from outside: queries built in the query wizard,
// the layer's stored queries run again, and tab-separated or workbook
// files, each placed into grid cells as one undo step.

#include "engine/data/query_wizard_binding.h"
#include "engine/document/document_commands.h"
#include "engine/model/diagram_model.h"
#include "engine/model/stored_query.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/file_dialog_runner.h"
#include "engine/util/file_filter_list.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/data_view.h"
#include "windows/data/manage_data_queries_dlg.h"
#include "windows/data/odbc_connection_dlg.h"

#include <QFileDialog>

namespace vorrel {

namespace {
constexpr int kQueryFileFilter = 6705;
}  // namespace

void DataView::RunDataCommand(CommandId id) {
  switch (id) {
    case kDocCmdImportDataFile:
      ImportDataFromFile();
      break;
    case kDocCmdNewQuery:
    case kDocCmdRunSavedQuery:
      RunDatabaseQuery(id);
      break;
    case kDocCmdManageDataQueries:
      ManageDataQueries();
      break;
    case kDocCmdRefreshAllQueries:
      RefreshAllQueries();
      break;
    default:
      break;
  }
}

// Callers record the step before CopyToGrid changes the cells. Without a controller nothing is
// recorded and the data is still placed.
void DataView::RecordFieldStep() {
  if (m_controller) m_controller->RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
}

std::unique_ptr<ODBC_CONNECTION_DLG> DataView::CreateConnectionDialog() {
  return std::make_unique<ODBC_CONNECTION_DLG>(m_grid, Notice(), this);
}

// The wizard only yields the connection and the select text; ImportQueryData runs them and fills
// the cells. The query joins the layer's stored ones last, so every earlier way out leaves that
// list as it was.
void DataView::RunDatabaseQuery(CommandId id) {
  DiagramModel* model = GetModel();
  if (!model) return;
  QueryWizardBinding binding;
  if (!binding.LoadWizardLibrary(Notice())) return;
  // Stays null for a new query. A saved query has to load first, and a file that does not load
  // ends the command before the wizard runs.
  void* wizard = nullptr;
  if (id == kDocCmdRunSavedQuery) {
    FileDialogRequest request;
    request.filter = LoadResourceString(kQueryFileFilter);
    QString path;
    // A current runner answers in place of Qt's dialog. Cancelling either one leaves the path
    // empty, which ends the command.
    if (FileDialogRunner* runner = FileDialogRunner::Current()) {
      const FileDialogResult result = runner->Run(request);
      if (result.accepted && !result.paths.isEmpty()) path = result.paths.front();
    } else {
      path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.opq"));
    }
    if (path.isEmpty()) return;
    wizard = binding.LoadQueryFile(path);
    if (!wizard) return;
  }
  if (binding.RunWizard(wizard) != 0) return;
  int range[4] = {0, 0, 0, 0};
  if (ImportQueryData(binding.GetConnection(), binding.GetSelect(), range) != 1) return;
  StoredQuery query;
  std::copy(range, range + 4, query.range);
  // The four numbers start at zero and are read back after the run. A query without a place is not
  // stored, since a later refresh hands the stored range to RunQuery again.
  if (!query.IsPlaced()) return;
  query.connection = binding.GetConnection();
  query.select = binding.GetSelect();
  query.queryFile = binding.GetQueryFile();
  // The count is taken before the query is added: with two queries stored, the name is made from
  // 2.
  query.name = MakeDefaultQueryName(model->GetQueries().GetCount());
  model->GetQueries().AddCopy(&query);
}

// Gives 1 once the cells are filled, and 0 for an empty text or a query that did not run; in those
// cases neither the grid nor the undo list is touched here.
int DataView::ImportQueryData(const QString& connection, const QString& select, int range[4]) {
  if (connection.isEmpty() || select.isEmpty()) return 0;
  const std::unique_ptr<ODBC_CONNECTION_DLG> dialog = CreateConnectionDialog();
  // Only a query that ran is copied, and only then kept by the caller.
  if (!dialog->RunQuery(connection, select, range)) return 0;
  RecordFieldStep();
  dialog->CopyToGrid();
  return 1;
}

void DataView::RefreshAllQueries() {
  DiagramModel* model = GetModel();
  if (!model) return;
  QueryList& queries = model->GetQueries();
  const std::unique_ptr<ODBC_CONNECTION_DLG> dialog = CreateConnectionDialog();
  // One step covers the whole refresh and is taken before the first copy, so a single undo takes
  // back all the queries' data. An empty list records nothing.
  if (queries.GetCount() > 0) RecordFieldStep();
  for (int i = 0; i < queries.GetCount(); ++i) {
    StoredQuery* query = queries.GetAt(i);
    if (!query) continue;
    // RunQuery gets a copy of the range, as it takes a writable array, so the stored place stays
    // as it is. A query that fails is passed over and the next one still runs.
    int range[4] = {query->range[0], query->range[1], query->range[2], query->range[3]};
    if (dialog->RunQuery(query->connection, query->select, range)) dialog->CopyToGrid();
  }
}

void DataView::RunStoredQuery(int index) {
  DiagramModel* model = GetModel();
  // Without a model or a query at this index nothing happens. The step is recorded only after the
  // query has run, so a failed run leaves no empty step.
  StoredQuery* query = model ? model->GetQueries().GetAt(index) : nullptr;
  if (!query) return;
  const std::unique_ptr<ODBC_CONNECTION_DLG> dialog = CreateConnectionDialog();
  int range[4] = {query->range[0], query->range[1], query->range[2], query->range[3]};
  if (!dialog->RunQuery(query->connection, query->select, range)) return;
  RecordFieldStep();
  dialog->CopyToGrid();
}

void DataView::ImportDataFromFile() {
  FileFilterList filters(FileFilterList::kDataImport);
  const QString path = filters.AskOpenFileName(QString());
  // The name is checked against the import filters before GetFileType is asked, because ReadFile
  // needs the type to go with the path.
  if (path.isEmpty() || !filters.IsKnownFile(path)) return;
  const std::unique_ptr<ODBC_CONNECTION_DLG> dialog = CreateConnectionDialog();
  if (!dialog->ReadFile(path, filters.GetFileType(path))) return;
  RecordFieldStep();
  dialog->CopyToGrid();
}

void DataView::ManageDataQueries() {
  DiagramModel* model = GetModel();
  if (!model) return;
  // A query run from within the dialog fills the grid at once and records its own undo step, so
  // cancelling the dialog afterwards does not take its data back.
  MANAGE_DATA_QUERIES_DLG dialog(
      model->GetQueries(), [this](int index) { RunStoredQuery(index); }, Notice(), this);
  if (dialog.exec() == QDialog::Rejected) return;
  QueryList& queries = model->GetQueries();
  // The model's list is emptied and refilled from the dialog's, which therefore has to be a
  // separate list that outlasts this call. Cancelling returns before this point and keeps the
  // stored queries.
  queries.DeleteAll();
  for (int i = 0; i < dialog.GetQueries().GetCount(); ++i) queries.AddCopy(dialog.GetQueries().GetAt(i));
}

}  // namespace vorrel
