/*
 * Passes the viewer's commands and file steps on to the shared document and holds back what the
 * viewer does not run. A command id goes through SharedCommand, which translates or rejects it,
 * then the shared document says whether it is enabled, and only then does it run. LinkViews must
 * come after the diagram view's controller is attached to the shared document; the window calls it
 * as the last step of creating its views.
 */
#include "viewer/ui/zorb_doc.h"

#include "engine/document/document_file.h"
#include "engine/document/zorb_doc.h"
#include "engine/platform/user_notice.h"
#include "engine/view/view_controller.h"

#include <algorithm>
#include <array>

namespace vorrel::viewer {

namespace {

// The commands the viewer runs as the shared document does.
constexpr std::array kViewerSharedCommands{
    kDocCmdZoomIn,           kDocCmdZoomOut,           kDocCmdActualSize,      kDocCmdFitInWindow,
    kDocCmdPlayPath,         kDocCmdPlayAllPaths,      kDocCmdStartNewPath,    kDocCmdPreviousStep,
    kDocCmdNextStep,         kDocCmdStepBack,          kDocCmdKeepPath,        kDocCmdPreviousLayer,
    kDocCmdNextLayer,        kDocCmdPrintCurrentLayer, kDocCmdPrintAllLayers,  kDocCmdPrintEditorScript,
    kDocCmdPrintData,        kDocCmdPreviewDiagram,    kDocCmdPreviewEditor,   kDocCmdPreviewData,
    kDocCmdDeletePath,       kDocCmdDeleteAllPaths,    kDocCmdStopAnalysis,    kDocCmdFind,
    kDocCmdProcessInformation,
};

}  // namespace

std::optional<CommandId> CZorbDoc::SharedCommand(CommandId id) {
  // Every Box Information command opens the one page the viewer has for
  // reading: the process information.
  if (id == kDocCmdNotes || id == kDocCmdData || id == kDocCmdAttachment) return kDocCmdProcessInformation;
  // The viewer's own ids are translated from here on: 33393 comes out as
  // kDocCmdPageSetupCurrentLayer.
  if (id == kCmdPageSetupCurrentLayer) return kDocCmdPageSetupCurrentLayer;
  if (id == kCmdPageSetupAllLayers) return kDocCmdPageSetupAllLayers;
  if (id == kCmdPrintSelectedLayers) return kDocCmdPrintSelectedLayers;
  if (id == kCmdPrintAllEditors) return kDocCmdPrintAllEditors;
  if (id == kCmdPrintSelectedEditors) return kDocCmdPrintSelectedEditors;
  // The whole range, both ends included, passes unchanged.
  if (id >= kDocCmdFirstAttachmentItem && id <= kDocCmdMoreAttachments) return id;
  if (std::find(kViewerSharedCommands.begin(), kViewerSharedCommands.end(), id) != kViewerSharedCommands.end())
    return id;
  return std::nullopt;
}

void CZorbDoc::LinkViews() {
  m_controller = &m_document.GetViewController();
  // Both flags keep the controller from ever counting as idle.
  m_controller->SetAnalyzerMode(1);
  m_controller->SetSimulationState(1);
}

bool CZorbDoc::Open(const QString& path, UserNotice& notice) {
  if (m_document.OnOpenDocument(path)) return true;
  notice.ShowMessage(m_document.GetLastMessage());
  return false;
}

bool CZorbDoc::SaveAsCopy(const QString& path, QString* message) const {
  // Works from the layers the document holds now, not from the file that was opened.
  return SaveDocumentFile(path, m_document.GetLayers(), message);
}

void CZorbDoc::ActivateLayer(int index) { m_document.ActivateLayer(index, false); }

void CZorbDoc::SetAnalyzerMode(bool on) { m_document.SetAnalyzerMode(on); }

int CZorbDoc::ZoomToFit() { return m_document.ZoomToFit(); }

bool CZorbDoc::IsCommandEnabled(CommandId id) const {
  const std::optional<CommandId> shared = SharedCommand(id);
  // An id without a shared command stops at the first test, so an empty optional is never
  // dereferenced.
  return shared && m_document.OnUpdateCommand(*shared).enabled;
}

bool CZorbDoc::OnCommand(CommandId id) {
  if (!IsCommandEnabled(id)) return false;
  // IsCommandEnabled has just found a shared command for this id, so the optional holds a value
  // here.
  const bool handled = m_document.OnCommand(*SharedCommand(id));
  // A page setup lays the pages out again but changes nothing to keep.
  if (id == kCmdPageSetupCurrentLayer || id == kCmdPageSetupAllLayers) m_document.SetModifiedFlag(false);
  return handled;
}

}  // namespace vorrel::viewer
