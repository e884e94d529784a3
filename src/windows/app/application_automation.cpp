/*
 * Carries out automation requests by passing them to the running application or its active
 * document. Nothing is cached between calls, so each request looks up the application again and
 * falls back to null, false or no action when it finds none.
 */
#include "windows/app/application_automation.h"

#include "engine/app/application_lock.h"
#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "windows/app/child_frame.h"
#include "windows/app/zorb_app.h"

namespace vorrel {

// Each Lock here is matched by the Unlock in the destructor.
ApplicationAutomation::ApplicationAutomation() { ApplicationLock::Lock(); }

ApplicationAutomation::~ApplicationAutomation() { ApplicationLock::Unlock(); }

CZorbDoc* ApplicationAutomation::ActiveDocument() {
  CZorbApp* app = CZorbApp::GetApp();
  return app ? app->GetActiveDocument() : nullptr;
}

QObject* ApplicationAutomation::OpenDocumentFile(const QString& path) {
  CZorbApp* app = CZorbApp::GetApp();
  // An empty path is treated like a missing application: no open is tried, frame is null and the
  // caller gets null.
  CChildFrame* frame = app && !path.isEmpty() ? app->OpenDocumentFile(path) : nullptr;
  return frame ? &frame->GetDocument().GetAutomation() : nullptr;
}

bool ApplicationAutomation::SaveActiveAsCopy(const QString& path) {
  CZorbDoc* document = ActiveDocument();
  // SaveAsCopy's number becomes a bool: 0 gives false, any other value true.
  return document && document->GetAutomation().SaveAsCopy(path) != 0;
}

void ApplicationAutomation::QuitProgram() {
  if (CZorbApp* app = CZorbApp::GetApp()) app->ExitApplication();
}

// The arguments of these members are unnamed because no answer depends on them.
QString ApplicationAutomation::GetAttachmentParam(short) { return QString(); }
QString ApplicationAutomation::GetAttachmentDescription(short) { return QString(); }
short ApplicationAutomation::SetAttachmentParam(short, const QString&) { return 0; }
short ApplicationAutomation::SetAttachmentDescription(short, const QString&) { return 0; }
short ApplicationAutomation::SetCustomProperty(const QString&, const QString&) { return 0; }
short ApplicationAutomation::GetCustomPropertyValue(const QString&) { return 0; }
short ApplicationAutomation::GetCustomPropertyCount() { return 0; }
QString ApplicationAutomation::GetCustomPropertyName(short) { return QString(); }

}  // namespace vorrel
