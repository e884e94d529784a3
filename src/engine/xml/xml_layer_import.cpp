// Building the current layer from what the XML reader collected. The boxes
// are not made directly: their tree becomes script text, the script builds
// the boxes, and the imported values are copied onto them, so the Editor's
// text always matches the diagram.

#include "engine/xml/xml_layer_import.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/util/string_functions.h"
#include "engine/util/xml_run_font.h"
#include "engine/view/layer_script_rebuild.h"
#include "engine/view/split_ratio.h"
#include "engine/view/view_controller.h"
#include "engine/xml/free_line_xml.h"
#include "engine/xml/free_shape_xml.h"
#include "engine/xml/goto_join_depths.h"
#include "engine/xml/xml_box_table.h"
#include "engine/xml/xml_header_footer.h"
#include "engine/xml/xml_line_table.h"
#include "engine/xml/xml_view_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorrel {

namespace {

// NumberTree gives the root this number, so the boxes count from 0.
constexpr int kRootTreeNumber = -1;

// The Editor's box rewrites held to one compile for as long as it lives.
class EditorBoxRewriteBatch {
 public:
  explicit EditorBoxRewriteBatch(MessageTarget* editor) : m_editor(editor) {
    SendMessage(m_editor, kMsgBatchBoxRewrites, 1);
  }
  ~EditorBoxRewriteBatch() { SendMessage(m_editor, kMsgBatchBoxRewrites, 0); }
  EditorBoxRewriteBatch(const EditorBoxRewriteBatch&) = delete;
  EditorBoxRewriteBatch& operator=(const EditorBoxRewriteBatch&) = delete;

 private:
  MessageTarget* m_editor;
};

}  // namespace

int BuildImportedBoxes(ViewController& controller, XmlBoxTable& table, const XmlLineTable& lines,
                       std::vector<DataRecord>& linkTable, bool applyLineAttributes) {
  DiagramModel* model = controller.GetModel();
  if (table.GetStartIndex() < 0) table.SetStartIndex(0);
  if (!model || table.IsEmpty()) return 0;
  BoxList* boxes = model->GetBoxList();
  LineList* connectors = model->GetConnectorLines();
  LineList* gotoLines = model->GetGotoLines();
  controller.GetSelection().SelectObject(nullptr, 0);
  // The records map to list positions only in a list that holds them alone.
  if (connectors) connectors->RemoveAll();
  if (gotoLines) gotoLines->RemoveAll();
  boxes->RemoveAll();

  // The imported tree, numbered in pre-order, with the GOTO lines and
  // branch boxes of the options and the link entries for the link pass. A
  // layer of GOTO logic keeps the file's order, which is its script's: its
  // tree is not in pre-order.
  const bool gotoLogic = table.ReadsAsGotoLogic();
  boxes->SetGotoLogic(gotoLogic ? 1 : 0);
  const std::vector<AlteredImportText> altered = boxes->CreateBoxesFromRecords(table.Records());
  table.LinkImportedBoxes();
  boxes->AttachRootBoxes();
  if (!gotoLogic) {
    int counter = kRootTreeNumber;
    model->GetRootBox()->NumberTree(counter);
    boxes->SortByIndex();
  }
  boxes->ComputeDepths();
  table.CreateLinks(*model, lines, linkTable);
  table.RestoreBranchFlags(true);
  if (gotoLogic && gotoLines) SetGotoJoinDepths(*boxes, *gotoLines);
  table.BuildTreeOrder(0, 1);
  // Where each record's box stands now that branch boxes may have joined.
  boxes->RebuildIndex(1);
  const std::vector<XmlBoxRecord>& records = std::as_const(table).Records();
  std::vector<int> map(records.size(), -1);
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].box) map[i] = records[i].box->GetPosition();
  const std::vector<int> externalIds = boxes->SaveExternalIds();

  // The script of that tree, with a label number after the imported GOTOs,
  // builds the boxes again.
  for (XmlBoxRecord& record : table.Records()) record.box = nullptr;
  RebuildLayerFromItsTree(controller, *model, gotoLogic);

  BoxList* rebuilt = model->GetBoxList();
  rebuilt->RestoreExternalIds(externalIds);
  {
    // Each box whose record brings its text has the Editor rewrite its
    // lines; the script is compiled once after them all, not once per box.
    const EditorBoxRewriteBatch batch(controller.GetEditView());
    rebuilt->RestoreAfterRebuild(table.Records(), map);
  }
  table.CreateConnectorLines(*model, lines, map);
  // The attributes the file gives the lines that came back with the boxes.
  if (applyLineAttributes) lines.ApplyTo(*model, table);
  // The GOTO and LABEL statements take back their names.
  if (table.ApplyGotoLabelNames(*model)) {
    model->GetScriptRichText().Free();
    SendMessage(controller.GetEditView(), kMsgReloadScript);
  }
  controller.MarkModelChanged();
  SendMessage(controller.GetEditView(), kMsgApplyScript);
  // Each box whose text the script could not hold as the file gives it is
  // named in the Warning panel.
  if (!altered.empty()) {
    QString warnings = model->GetWarningText();
    if (!warnings.isEmpty()) warnings += QStringLiteral("\r\n");
    model->SetWarningText(warnings + FormatAlteredImportTexts(model->GetName(), altered));
    SendMessage(ViewController::GetMainWindow(), kMsgSyntaxWarnings, 1,
                reinterpret_cast<LPARAM>(&model->GetWarningText()));
  }
  return 1;
}

int AddImportedFreeShapes(ViewController& controller, const std::vector<XmlFreeBoxRecord*>& list) {
  FreeShapeList* shapes = GetFreeShapes(controller.GetModel());
  if (list.empty() || !shapes) return 0;
  AddFreeShapesFromXml(*shapes, list);
  return 1;
}

int AddImportedFreeLines(ViewController& controller, const std::vector<XmlFreeLineRecord*>& list) {
  FreeLineList* freeLines = GetFreeLines(controller.GetModel());
  if (list.empty() || !freeLines) return 0;
  AddFreeLinesFromXml(*freeLines, list);
  return 1;
}

QString TitleTextOfRuns(const TextRunArray& runs) {
  QStringList lines = SplitAtLineEnds(runs.GetText());
  if (lines.back().isEmpty()) lines.removeLast();
  QString text;
  for (const QString& line : lines) text += line + kScriptLineEnd;
  return text;
}

void SetImportedTitleText(ViewController& controller, TextRunArray runs) {
  DiagramModel* model = controller.GetModel();
  TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
  TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  if (!title) return;
  controller.GetSelection().SelectObject(title, 0);
  // A title without formatting stays plain text.
  const bool formatted = XmlRunsCarryFormat(runs);
  if (formatted) title->SetTextFromRuns(runs);
  if (!runs.GetText().isEmpty()) title->SetText(TitleTextOfRuns(runs));
  // The Editor writes the title's lines in the runs' formats, as a user's
  // formatting of them leaves them; it stores the formats of its lines back
  // into the title whenever the diagram is built again.
  if (EditorPartner* editor = model->GetEditView(); formatted && editor) editor->ObjectTextChanged(title);
  title->UpdateTextLayout();
  controller.GetSelection().SelectObject(nullptr, 0);
}

void AddImportedCustomProperties(ViewController& controller, const std::vector<CustomProperty>& properties) {
  CustomPropertyList& list = controller.GetLayerList().GetDocumentProperties().customProperties;
  for (const CustomProperty& property : properties) list.Set(property.name, property.value);
}

void ApplyImportedViewSettings(ViewController& controller, const XmlViewSettings& settings) {
  controller.SetViewStateWord(ViewController::kImportedSettingsWord, 1);
  if (settings.splitOrientation != XmlViewSettings::kAbsent) {
    BroadcastMessage(kMsgSetSplitOrientation, settings.splitOrientation, 0);
    controller.SetViewStateWord(ViewController::kImportedOrientationWord, 1);
  }
  if (settings.splitRatio != XmlViewSettings::kAbsentRatio) {
    // The file gives a fraction of the frame; whatever it holds, the panes
    // get a share between none and all, which the document keeps.
    const auto value = static_cast<int>(std::lround(ClampSplitRatio(settings.splitRatio) * kSplitRatioScale));
    BroadcastMessage(kMsgSetSplitRatio, static_cast<WPARAM>(value), 1);
    controller.SetSplitRatio(static_cast<float>(value));
    controller.SetViewStateWord(ViewController::kImportedSplitRatioWord, 1);
    LayerList& layers = controller.GetLayerList();
    if (layers.GetSplitOrientation() == 0) layers.SetSplitOrientation(LayerList::kSplitSideBySide);
  }
  if (settings.zoomPercent != XmlViewSettings::kAbsent) {
    controller.SetViewStateWord(ViewController::kImportedZoomWord, 1);
    controller.GetZoom().SetPercent(settings.zoomPercent);
    PostMessage(controller.GetFrame(), kMsgZoomChanged, static_cast<WPARAM>(settings.zoomPercent));
  }
}

void ApplyImportedHeaderFooter(ViewController& controller, const XmlHeaderFooter* header,
                               const XmlHeaderFooter* footer) {
  PageOptions& options = controller.GetLayerList().GetPageLayout().options;
  if (header) header->ApplyTo(options.header);
  if (footer) footer->ApplyTo(options.footer);
}

}  // namespace vorrel
