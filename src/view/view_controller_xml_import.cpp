// Building the current layer from what the XML reader collected. The boxes
// are not made directly: their tree becomes script text, the script builds
// the boxes, and the imported values are copied onto them, so the Editor's
// text always matches the diagram.

#include "app/document_properties.h"
#include "document/diagram_model.h"
#include "document/layer_free_objects.h"
#include "document/layer_list.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/free_line_list.h"
#include "model/free_shape_list.h"
#include "platform/command_ids.h"
#include "platform/message_bus.h"
#include "script/editor_partner.h"
#include "script/script_compiler.h"
#include "script/title_box.h"
#include "script/title_box_collection.h"
#include "util/color_functions.h"
#include "util/palette.h"
#include "view/view_controller.h"
#include "xml/xml_box_table.h"
#include "xml/xml_header_footer_record.h"
#include "xml/xml_view_settings.h"

#include <algorithm>

namespace vorrel {

namespace {

// The page options' split ratio is kept in 1/100000 of the frame.
constexpr float kSplitRatioScale = 100000.0f;
// NumberTree gives the root this number, so the boxes count from 0.
constexpr int kRootTreeNumber = -1;

// The header or footer slot of a line in the column of the alignment.
int SlotOf(int line, int alignment) {
  switch (alignment) {
    case XmlHeaderFooterRecord::kCentre:
      return line * 3 + 1;
    case XmlHeaderFooterRecord::kRight:
      return line * 3 + 2;
    default:
      return line * 3;
  }
}

void ApplyHeaderFooter(const XmlHeaderFooterRecord& record, HeaderFooter& target) {
  // The page options hold a fixed number of lines: more are not taken.
  const int lines = std::min<int>(static_cast<int>(record.lines.size()), HeaderFooter::kLineCount);
  if (record.alignment != XmlHeaderFooterRecord::kAbsent) {
    for (int slot = 0; slot < HeaderFooter::kTextCount; ++slot) target.SetText(slot, QString());
  }
  for (int line = 0; line < lines; ++line) target.SetText(SlotOf(line, record.alignment), record.lines[line]);
  ApplyRunFormatToLogFont(record.format, target.font);
  if (!record.colour.isEmpty()) target.textColour = GetPaletteIndex(ColorFromHexString(record.colour));
}

}  // namespace

int ViewController::BuildImportedBoxes(XmlBoxTable& table, const std::vector<XmlBoxLink>& lines) {
  DiagramModel* model = GetModel();
  if (table.GetStartIndex() < 0) table.SetStartIndex(0);
  if (!model || table.IsEmpty()) return 0;
  BoxList* boxes = model->GetBoxList();
  LineList* connectors = model->GetConnectorLines();
  LineList* gotoLines = model->GetGotoLines();
  ClearSelection();
  // The records map to list positions only in a list that holds them alone.
  if (connectors) connectors->RemoveAll();
  if (gotoLines) gotoLines->RemoveAll();
  boxes->RemoveAll();

  // The imported tree, numbered in pre-order.
  boxes->CreateBoxesFromRecords(table.Records());
  table.LinkImportedBoxes();
  boxes->AttachRootBoxes();
  int counter = kRootTreeNumber;
  model->GetRootBox()->NumberTree(counter);
  const std::vector<int> map = boxes->SortByIndexWithMap();
  boxes->ComputeDepths();
  table.CreateLinks(*model, lines);
  table.BuildTreeOrder(0, 1);
  const std::vector<int> externalIds = boxes->SaveExternalIds();

  // The script of that tree, with a label number after the imported GOTOs.
  ScriptCompiler& compiler = model->GetCompiler();
  compiler.GenerateScript();
  m_layers->SetNextLabelNumber((gotoLines ? gotoLines->GetCount() : 0) + 1);
  const QString script = compiler.GetText();

  // The script builds the boxes again.
  if (connectors) connectors->RemoveAll();
  if (gotoLines) gotoLines->RemoveAll();
  boxes->RemoveAll();
  model->GetRootBox()->ClearTreeLinks();
  model->SetScriptText(script);
  SendMessage(GetEditView(), kMsgReloadScript);
  SetNeedsRebuild();
  // Until a frame owns "Set Text to Diagram", the controller applies the
  // text itself.
  if (!SendMessage(GetFrame(), kMsgCommand, kCmdSetTextToDiagram)) ApplyScript();

  BoxList* rebuilt = model->GetBoxList();
  rebuilt->RestoreExternalIds(externalIds);
  rebuilt->RestoreAfterRebuild(table.Records(), map);
  table.CreateConnectorLines(*model, lines, map);
  m_modelChanged = 1;
  SendMessage(GetEditView(), kMsgApplyScript);
  return 1;
}

int ViewController::AddImportedFreeShapes(const std::vector<XmlFreeBoxRecord*>& list) {
  FreeShapeList* shapes = GetFreeShapes(GetModel());
  if (list.empty() || !shapes) return 0;
  shapes->AddFromXmlRecords(list);
  return 1;
}

int ViewController::AddImportedFreeLines(const std::vector<XmlFreeLineRecord*>& list) {
  FreeLineList* freeLines = GetFreeLines(GetModel());
  if (list.empty() || !freeLines) return 0;
  freeLines->AddFromXmlRecords(list);
  return 1;
}

void ViewController::SetTitleBoxText(TextRunArray runs) {
  DiagramModel* model = GetModel();
  TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
  TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  if (!title) return;
  m_selection.SelectObject(title, 0);
  title->SetTextFromRuns(runs);
  title->UpdateTextLayout();
  ClearSelection();
}

void ViewController::AddImportedCustomProperties(const QList<QPair<QString, QString>>& properties) {
  CustomPropertyList& list = m_layers->GetDocumentProperties().customProperties;
  for (const auto& [name, value] : properties) list.Set(name, value);
}

void ViewController::ApplyImportedViewSettings(const XmlViewSettings& settings) {
  m_viewState[kImportedSettingsWord] = 1;
  if (settings.splitOrientation != XmlViewSettings::kAbsent) {
    BroadcastMessage(kMsgSetSplitOrientation, settings.splitOrientation, 0);
    m_viewState[kImportedOrientationWord] = 1;
  }
  if (settings.splitRatio != XmlViewSettings::kAbsentRatio) {
    BroadcastMessage(kMsgSetSplitRatio, static_cast<WPARAM>(static_cast<int>(settings.splitRatio * kSplitRatioScale)),
                     1);
    m_viewState[kImportedSplitRatioWord] = 1;
    if (m_layers->GetSplitOrientation() == 0) m_layers->SetSplitOrientation(LayerList::kSplitSideBySide);
  }
  if (settings.zoomPercent != XmlViewSettings::kAbsent) {
    m_viewState[kImportedZoomWord] = 1;
    m_zoom.SetPercent(settings.zoomPercent);
    PostMessage(GetFrame(), kMsgZoomChanged, static_cast<WPARAM>(settings.zoomPercent));
  }
}

void ViewController::ApplyImportedHeaderFooter(const XmlHeaderFooterRecord* header,
                                               const XmlHeaderFooterRecord* footer) {
  PageOptions& options = m_layers->GetPageLayout().options;
  if (header) ApplyHeaderFooter(*header, options.header);
  if (footer) ApplyHeaderFooter(*footer, options.footer);
}

}  // namespace vorrel
