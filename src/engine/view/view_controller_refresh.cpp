// Rebuilding the current layer from its script: after Editor edits, when a
// script is applied, and the style file of a converted document.

#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/style_file_import.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_text_utils.h"
#include "engine/view/view_controller.h"

namespace vorrel {

namespace {
constexpr int kStyleImportErrorId = 40300;
}  // namespace

void ViewController::RefreshModel() {
  ClearSelection();
  DiagramModel* model = GetModel();
  if (!model) return;
  // A layer read from a file keeps its stored statements until it is shown;
  // one made current without the Editor compiling it has no script lines,
  // and a rebuild from none would remove every box it holds.
  if (model->GetCompiler().GetCount() == 0 && !model->GetScriptText().isEmpty()) model->CompileScriptText();
  FinishRefresh(*model, model->RebuildFromStatements(m_modelChanged));
}

void ViewController::FinishBuiltLayer() {
  ClearSelection();
  if (DiagramModel* model = GetModel()) FinishRefresh(*model, 0);
}

void ViewController::FinishRefresh(DiagramModel& model, int changed) {
  SendToView(kMsgAfterRebuild);
  if (changed)
    RelayoutAndRedraw(nullptr);
  else
    InvalidateView();
  m_refreshPending = 0;
  const QString& warnings = model.GetWarningText();
  SendMessage(GetFrame(), kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&warnings));
  PostToView(kMsgAfterLayout);
  model.SetScriptState(0);
}

void ViewController::ApplyScript() {
  ClearSelection();
  DiagramModel* model = GetModel();
  if (!model) return;
  if (model->CompileScript() < 0) {
    InvalidateView();
    return;
  }
  LayOutAppliedScript();
}

void ViewController::LayOutAppliedScript() {
  if (m_styleImportPending && !m_stylePath.isEmpty()) ImportStyleFile();
  m_stylePath.clear();
  m_styleImportPending = 0;
  RelayoutAndRedraw(nullptr);
}

// The layer keeps the text as its script: it is what the Editor shows and
// what the document saves.
void ViewController::SetScriptAndApply(const QString& text) {
  if (DiagramModel* model = GetModel()) model->SetScriptText(text);
  ApplyScript();
}

void ViewController::ToggleIncomingLineMarker(Box* box) {
  DiagramModel* model = GetModel();
  if (!box || !model || box->GetModel() != model) return;
  if (EditorPartner* editor = GetEditView(); editor && editor->ToggleIncomingLineMarker(box)) return;
  QString script = model->GetScriptText();
  if (!ToggleNoLinesMarker(script, box->GetFirstScriptLine(), box->GetDepth(), box->IsBranch(), box->HasNoLines()))
    return;
  model->SetScriptText(script);
  model->CompileScriptText();
  model->SetScriptState(2);
  SetNeedsRebuild();
  RefreshModel();
}

void ViewController::ImportStyleFile() {
  // A release file without a style file is no error: the script's look stays.
  StyleFileImport importer(m_stylePath, GetModel());
  if (importer.GetStatus() != StyleFileImport::kOk) return;
  importer.Run();
  if (importer.GetStatus() != StyleFileImport::kOk && m_notice)
    m_notice->ShowMessage(LoadResourceString(kStyleImportErrorId));
}

}  // namespace vorrel
