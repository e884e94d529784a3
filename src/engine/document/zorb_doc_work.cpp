// The document at work beside its commands: zoom to fit, the object under a
// screen point, the Editor's text applied, the pane layout, the analyzer
// paths of a layer about to go, closing, and the imports into a new
// document.

#include "engine/analyzer/analyzer_base.h"
#include "engine/data/import_v5_data_dialog.h"
#include "engine/data/record_table.h"
#include "engine/document/document_application.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/page_grid.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line_list.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_import_steps.h"

#include <algorithm>

namespace vorrel {

int CZorbDoc::ZoomToFit() {
  ViewController& controller = GetViewController();
  if (!GetCurrentModel() || !GetFirstView()) return controller.GetZoom().GetPercent();
  const int percent = controller.FitInWindow(kMaxFitPercent);
  PostToMainFrame(kMsgZoomChanged, static_cast<WPARAM>(percent));
  return percent;
}

DiagramObject* CZorbDoc::FindBoxAtScreenPoint(int x, int y) {
  const Point point(x, y);
  DiagramObject* object = nullptr;
  ViewWindow* view = GetFirstView();
  if (view && view->GetScreenRect().PtInRect(point)) {
    SendMessage(GetView(kDiagramView), kMsgBoxUnderCursor, 0, reinterpret_cast<LPARAM>(&object));
    return object;
  }
  PartnerView* outline = GetOutlineView();
  if (outline && outline->IsWindowVisible() && outline->GetScreenRect().PtInRect(point)) {
    SendMessage(outline, kMsgBoxUnderCursor, 0, reinterpret_cast<LPARAM>(&object));
    return object;
  }
  return nullptr;
}

void CZorbDoc::ApplyEditorText() {
  ReadEditorText();
  ViewController& controller = GetViewController();
  controller.SetNeedsRebuild();
  controller.RefreshModel();
  if (PartnerView* outline = GetOutlineView(); outline && outline->IsWindowVisible())
    SendMessage(outline, kMsgRebuildAndRedraw);
  SetModifiedFlag(true);
}

void CZorbDoc::BroadcastPaneLayout(float ratio, int orientation) {
  // A ratio beyond what an int holds is no ratio: it goes as -1.
  const int value = ratio > -2147483648.0f && ratio < 2147483647.0f ? static_cast<int>(ratio) : -1;
  BroadcastMessage(kMsgSetSplitRatio, static_cast<WPARAM>(value), 1);
  BroadcastMessage(kMsgSetSplitOrientation, static_cast<WPARAM>(orientation), 0);
}

void CZorbDoc::DeleteLayerPaths() {
  ViewController& controller = GetViewController();
  AnalysisData& paths = controller.GetPathList();
  std::vector<AnalysisPath*> touching;
  for (int i = 0; i < paths.GetPathCount(); ++i) {
    if (controller.PathTouchesCurrentLayer(i)) touching.push_back(paths.GetPath(i));
  }
  for (AnalysisPath* path : touching) paths.DeletePath(path);
}

// --- Closing.

bool CZorbDoc::CanCloseFrame() {
  if (AnalyzerIdle() == 0) {
    SetAnalyzerIdle(1);
    Beep();
    return false;
  }
  return true;
}

bool CZorbDoc::SaveModifiedAllowed() const { return AnalyzerIdle() != 0; }

void CZorbDoc::OnCloseDocument() {
  if (GetFirstView()) GetViewController().GetSelection().SelectObject(nullptr, 0);
  if (AnalyzerIdle() == 0) {
    SetAnalyzerIdle(1);
    Beep();
  }
  CloseChartWindows();
  if (!IsEmbedded()) {
    if (DocumentFrame* frame = GetChildFrame())
      DocumentApplication::Current().SetChildMaximized(frame->IsFrameMaximized());
  }
}

// --- Imports into a new document.

int CZorbDoc::ImportScriptFile(const QString& path) {
  DiagramModel* model = GetCurrentModel();
  if (!model) return 1;
  // The file's lines with those of the files its include lines name.
  RecordTable table;
  table.ReadTextWithIncludes(path);
  const QString read = table.GetMergedText();
  model->SetScriptText(read);
  model->CompileScript();
  // The file's boxes tell what the program's form of the script adds: the
  // lines at their boxes' depths, a HEAD line before each top-level box and
  // the GOTO logic line where there are GOTO lines.
  ScriptCompiler& compiler = model->GetCompiler();
  compiler.ApplyBoxDepthsToLevels();
  compiler.InsertHeadLines();
  if (model->GetGotoLines() && model->GetGotoLines()->CountObjects() > 0) compiler.InsertGotoLogicHeader();
  const QString converted = compiler.GetText();
  // A script in that form already is built as it was compiled (the compiler
  // reads a last line with a line end or without one alike); otherwise the
  // text the user sees is compiled again, and the diagram built from it.
  const bool asRead = converted == read || (!read.endsWith(kScriptLineEnd) && converted == read + kScriptLineEnd);
  if (!asRead) {
    model->SetScriptText(converted);
    model->CompileScript();
  }
  ShowImportedScript(converted);
  return 1;
}

void CZorbDoc::ShowImportedScript(const QString& text) {
  DiagramModel* model = GetCurrentModel();
  ViewController& controller = GetViewController();
  controller.SetNeedsRebuild();
  // Nothing to apply is said as Set Text to Diagram says it; a text of no
  // lines leaves no boxes to lay out.
  if (text.isEmpty()) Beep();
  if (model->GetCompiler().GetCount() > 0) controller.LayOutAppliedScript();
  if (EditorPartner* editor = GetEditView()) {
    // The layer was built from these very statements: it is built again
    // only when the Editor's formatting gave some of them formatting of
    // their own (laid out again where that changed it). Either way the
    // warnings are shown once.
    if (editor->ShowCompiledScript(text))
      controller.RefreshModel();
    else
      controller.FinishBuiltLayer();
  } else {
    const QString& warnings = model->GetWarningText();
    SendMessage(ViewController::GetMainWindow(), kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&warnings));
  }
  SetModifiedFlag(true);
}

bool CZorbDoc::ImportXmlFile(const QString& path) {
  XmlDocumentIO io(m_notice);
  io.ImportXml(path);
  if (!io.WasRead()) return false;
  // The layers, the links between them and the document-wide records.
  const int built = ApplyImportedXml(
      io, GetViewController(),
      [this](const QString& name) {
        CreateNamedLayer(name);
        return GetCurrentModel();
      },
      [this](const std::vector<DataRecord>& linkTable, const std::vector<DiagramModel*>& fileLayers) {
        LinkXmlImportedLayers(linkTable, fileLayers);
      },
      [this] { ActivateLayer(0, true); });
  if (built < io.GetLayerCount()) return false;
  SetModifiedFlag(true);
  return true;
}

void CZorbDoc::LinkXmlImportedLayers(const std::vector<DataRecord>& linkTable,
                                     const std::vector<DiagramModel*>& fileLayers) {
  ViewController& controller = GetViewController();
  EditorPartner* editor = GetEditView();
  if (!editor) {
    vorrel::LinkXmlImportedLayers(controller, linkTable, fileLayers);
    return;
  }
  // Each statement goes in through the Editor of its layer, at its box, and
  // the layer is built again from its statements.
  for (const XmlLinkStatement& link : PlanXmlLinks(GetLayers(), linkTable, fileLayers)) {
    ActivateLayer(link.layer, true);
    DiagramModel* model = GetCurrentModel();
    Box* box = model ? model->GetBoxList()->GetAt(link.box) : nullptr;
    if (!box) continue;
    controller.GetSelection().SelectObject(box, 0);
    if (link.keyword == kKeywordLinkTo)
      editor->InsertLinkToStatement(link.argument);
    else
      editor->InsertLinkStatement(link.argument);
    model->RebuildFromStatements(1);
  }
  controller.GetSelection().SelectObject(nullptr, 0);
}

}  // namespace vorrel
