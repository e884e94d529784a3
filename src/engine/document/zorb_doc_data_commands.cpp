// The document's data commands: Load Data Template, and the Data view's
// file import, database queries and stored-query management, each enabled
// only while the Data view shows.

#include "engine/document/document_dialogs.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/stored_query.h"

namespace vorrel {

bool CZorbDoc::OnDataCommand(CommandId id) {
  DataViewBase* data = GetDataView();
  switch (id) {
    case kDocCmdLoadDataTemplate: {
      DataFieldList fields;
      int replace = 0;
      // The Data view is tested before the dialog runs, so the user is not asked for a template
      // that nothing could receive. Both locals are filled by the dialog and used once it is
      // accepted.
      if (data && m_dialogs && m_dialogs->RunLoadDataTemplate(fields, replace))
        data->AddTemplateFields(fields, replace);
      return true;
    }
    case kDocCmdImportDataFile:
    case kDocCmdNewQuery:
    case kDocCmdRunSavedQuery:
    case kDocCmdManageDataQueries:
    case kDocCmdRefreshAllQueries:
      // The view tells these commands apart by id; without a view they still count as handled.
      if (data) data->RunDataCommand(id);
      return true;
    default:
      return false;
  }
}

bool CZorbDoc::UpdateDataCommand(CommandId id, CommandState& state) const {
  const DataViewBase* data = GetDataView();
  // True implies that the Data view exists, which lets the rules below call it without another
  // null test.
  const bool shown = data && data->IsWindowVisible();
  const DiagramModel* model = GetCurrentModel();
  switch (id) {
    case kDocCmdLoadDataTemplate:
      state.enabled = shown;
      return true;
    case kDocCmdImportDataFile:
    case kDocCmdNewQuery:
    case kDocCmdRunSavedQuery:
      state.enabled = shown && data->IsGridReady() && data->CanReceiveData();
      return true;
    case kDocCmdManageDataQueries:
    case kDocCmdRefreshAllQueries:
      // Needs at least one stored query, but not a ready grid as the import and query commands
      // above do.
      state.enabled = shown && model && model->GetQueries().GetCount() > 0;
      return true;
    default:
      return false;
  }
}

}  // namespace vorrel
