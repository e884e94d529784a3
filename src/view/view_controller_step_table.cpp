// Building the current layer from the rows of a step table or a step-table
// worksheet. As for the XML import, the tree becomes script text first, so
// that the Editor's text matches the diagram, and the rows' values are then
// copied onto the boxes the script built.

#include "data/record_table.h"
#include "dialogs/attachment_list.h"
#include "document/diagram_model.h"
#include "document/layer_list.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_format.h"
#include "model/box_list.h"
#include "platform/message_bus.h"
#include "script/editor_partner.h"
#include "view/layer_script_rebuild.h"
#include "view/view_controller.h"

#include <utility>

namespace vorrel {

namespace {
// NumberTree gives the root this number, so the boxes count from 0.
constexpr int kRootTreeNumber = -1;
}  // namespace

int ViewController::BuildStepTableLayer(RecordTable& table) {
  DiagramModel* model = GetModel();
  std::vector<BoxDataRecord>& rows = table.GetRecords().Records();
  if (!model || rows.empty()) return 0;
  LineList* connectors = model->GetConnectorLines();
  LineList* gotoLines = model->GetGotoLines();
  ClearSelection();
  if (connectors) connectors->RemoveAll();
  if (gotoLines) gotoLines->RemoveAll();
  model->GetBoxList()->RemoveAll();

  // The Attachments cells are read here, in the table's own form.
  std::vector<QString> attachments;
  attachments.reserve(rows.size());
  for (BoxDataRecord& row : rows) attachments.push_back(std::exchange(row.attachments, QString()));
  BoxList* boxes = model->GetBoxList();
  boxes->CreateBoxesFromImportRows(rows);
  table.GetRecords().BuildTree(*boxes);
  boxes->AttachRootBoxes();
  int counter = kRootTreeNumber;
  model->GetRootBox()->NumberTree(counter);
  boxes->SortByIndex();
  boxes->ComputeDepths();

  std::vector<int> map(rows.size(), -1);
  auto rememberPositions = [&] {
    model->GetBoxList()->RebuildIndex(1);
    for (std::size_t i = 0; i < rows.size(); ++i) map[i] = rows[i].box ? rows[i].box->GetPosition() : -1;
  };
  // The tree becomes script, and the script builds the boxes again; the
  // rows then point at the rebuilt boxes.
  auto rebuildFromScript = [&] {
    for (BoxDataRecord& row : rows) row.box = nullptr;
    RebuildLayerFromItsTree(*this, *model);
    BoxList* rebuilt = model->GetBoxList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].box = map[i] >= 0 ? rebuilt->GetAt(map[i]) : nullptr;
      if (rows[i].box) rows[i].box->SetSourceRecord(&rows[i]);
    }
  };
  rememberPositions();
  rebuildFromScript();
  // The Options become GOTO lines once the tree's own connector lines
  // exist: an option that only names where the flow goes anyway makes none.
  table.ConnectOptions(*model);
  if (gotoLines && gotoLines->GetCount() > 0) {
    rememberPositions();
    rebuildFromScript();
  }

  BoxList* rebuilt = model->GetBoxList();
  const bool hasShapes = table.GetColumnMap().ExtraColumnOf(ColumnMap::kShapeColumn) >= 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].attachments = attachments[i];
    Box* box = rows[i].box;
    if (!box) continue;
    if (!attachments[i].isEmpty()) {
      AttachmentList list;
      ParseAttachmentCell(attachments[i], list);
      box->SetAttachments(list);
    }
    if (hasShapes && rows[i].shape > 0) box->GetFormat().SetShapeCode(rows[i].shape);
  }
  rebuilt->ApplyImportedFormats(rows, map);
  m_modelChanged = 1;
  SendMessage(GetEditView(), kMsgApplyScript);
  return 1;
}

}  // namespace vorrel
