/*
 * Carries out the calls of outside programs by passing them to the running CZorbApp, to its main
 * window or to the active document's own automation object. Methods here keep no target between
 * calls: those that use the application or its window fetch them first and return early when they
 * are missing. The dispatch table pairs numbers with method names, and the dispatcher is built on
 * it.
 */
#include "windows/app/zorb_application.h"

#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "engine/platform/message_bus.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"

#include <array>

namespace vorrel {

namespace {

// The names are those of Q_INVOKABLE methods of this class, so a renamed method needs its entry
// changed too.
constexpr std::array<DispatchEntry, 14> kOwnEntries{{
    {1, "SetVisible"},
    {2, "CreateNewDocument"},
    {3, "OpenDocument"},
    {4, "SaveDocument"},
    {5, "SaveDocumentAsCopy"},
    {6, "Quit"},
    {7, "GetActiveDocument"},
    {8, "SetActiveDocument"},
    {9, "SetFocus"},
    {10, "SelectNextSibling"},
    {11, "CreateLayer"},
    {12, "SelectLayer"},
    {13, "SetArtist"},
    {14, "ShowView"},
}};
constexpr auto kApplicationDispatchTable = WithSharedApplicationEntries(kOwnEntries);

}  // namespace

ZorbApplication::ZorbApplication() : m_dispatcher(this, kApplicationDispatchTable) {}

ZorbApplication::~ZorbApplication() = default;

// The span refers to a table with static storage, so it stays valid without an application object.
std::span<const DispatchEntry> ZorbApplication::GetDispatchTable() { return kApplicationDispatchTable; }

void ZorbApplication::SetVisible(bool show) {
  if (CZorbApp* app = CZorbApp::GetApp()) app->SetApplicationVisible(show ? 1 : 0);
}

bool ZorbApplication::CreateNewDocument() {
  CZorbApp* app = CZorbApp::GetApp();
  CMainFrame* frame = app ? app->GetMainWindow() : nullptr;
  if (!frame) return false;
  // The command reports no result, so success is read from the frames: with A before and A, B
  // afterwards, B is new and the answer is true. SendMessage matters here, because a posted
  // command would not have run yet when the lists are compared.
  const QList<CChildFrame*> before = app->GetDocumentFrames();
  SendMessage(frame, kMsgCommand, kCmdFileNew);
  for (CChildFrame* child : app->GetDocumentFrames())
    if (!before.contains(child)) return true;
  return false;
}

QObject* ZorbApplication::OpenDocument(const QString& path) { return OpenDocumentFile(path); }

bool ZorbApplication::SaveDocument(const QString& path) {
  CZorbDoc* document = ActiveDocument();
  return document && !path.isEmpty() && document->OnSaveDocument(path);
}

bool ZorbApplication::SaveDocumentAsCopy(const QString& path) { return SaveActiveAsCopy(path); }

void ZorbApplication::Quit() { QuitProgram(); }

QObject* ZorbApplication::GetActiveDocument() {
  CZorbDoc* document = ActiveDocument();
  return document ? &document->GetAutomation() : nullptr;
}

QObject* ZorbApplication::SetActiveDocument(const QString& path) { return OpenDocument(path); }

void ZorbApplication::SetFocus() {
  CZorbApp* app = CZorbApp::GetApp();
  CMainFrame* frame = app ? app->GetMainWindow() : nullptr;
  if (!frame) return;
  // Restoring is limited to a minimized window, so that a maximized one keeps its size.
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  frame->raise();
  frame->activateWindow();
}

void ZorbApplication::SelectNextSibling() { SetFocus(); }

void ZorbApplication::CreateLayer() {
  if (CZorbDoc* document = ActiveDocument()) document->GetAutomation().NewLayer();
}

void ZorbApplication::SelectLayer(int index) {
  if (CZorbDoc* document = ActiveDocument()) document->GetAutomation().SelectLayer(index);
}

void ZorbApplication::SetArtist(int tool) {
  if (CZorbDoc* document = ActiveDocument()) document->GetAutomation().SetArtist(tool);
}

void ZorbApplication::ShowView(int) {}

short ZorbApplication::CreateCustomProperty(const QString&, const QString&) { return 0; }
short ZorbApplication::DeleteCustomProperty(const QString&) { return 0; }

}  // namespace vorrel
