/*
 * Creates document windows, fills them from nothing, a text script or a saved file, and hands them
 * to the main frame if there is one. The order differs by source: a saved file is read before its
 * window is initialised, while a script is applied after. A refused file is reported through the
 * notice and yields null.
 */
#include "app/ui/zorb_app.h"

#include "app/ui/main_frame.h"
#include "controls/message_box_notice.h"
#include "document/diagram_model.h"
#include "platform/string_table.h"
#include "script/editor_partner.h"
#include "script/script_text_utils.h"
#include "util/file_filter_list.h"
#include "view/ui/child_frame.h"
#include "view/ui/dview_base.h"

#include <QFile>

namespace vorrel {

namespace {
constexpr int kUnreadableFileText = 40106;
}  // namespace

CZorbApp::CZorbApp() { DocumentApplication::SetCurrent(this); }

// Members are destroyed after this body runs, so the controllers' pointer is cleared while the
// frame still exists.
CZorbApp::~CZorbApp() {
  if (m_frame) ViewController::SetMainWindow(nullptr);
}

CMainFrame& CZorbApp::CreateMainFrame() {
  m_frame = std::make_unique<CMainFrame>(this);
  ViewController::SetMainWindow(m_frame.get());
  return *m_frame;
}

// A notice set from outside wins. The fallback is built on first use with the frame of that
// moment, possibly null, and then kept.
UserNotice& CZorbApp::GetNotice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(m_frame.get());
  return *m_ownNotice;
}

// Passes on the notice set from outside, which may be null, and not the fallback. The caller
// receives a raw pointer and must hand it on or delete it.
CChildFrame* CZorbApp::NewChild() {
  auto* child = new CChildFrame();
  child->SetUserNotice(m_notice);
  return child;
}

CChildFrame* CZorbApp::OnFileNew() {
  CChildFrame* child = NewChild();
  child->GetDocument().OnNewDocument();
  child->GetView().GetController().FixUpZoomAfterLoad();
  child->OnInitialUpdate();
  if (m_frame) m_frame->AddChildFrame(child);
  return child;
}

CChildFrame* CZorbApp::OpenDocumentFile(const QString& path) {
  const int type = FileFilterList(FileFilterList::kOpenAnyDocument).GetFileType(path);
  if (type != kFileTypeDocument && type != kFileTypeText) {
    GetNotice().Beep();
    return nullptr;
  }
  if (type == kFileTypeText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      GetNotice().ShowMessage(LoadResourceString(kUnreadableFileText));
      return nullptr;
    }
    const QString script = DecodeScriptFileBytes(file.readAll());
    CChildFrame* child = NewChild();
    child->GetDocument().OnNewDocument();
    child->OnInitialUpdate();
    child->GetView().GetController().SetScriptAndApply(script);
    // The Editor shows the script the diagram was built from.
    if (EditorPartner* editor = child->GetDocument().GetEditView()) editor->ReloadScript();
    // The window is given no path here, and its content came from a script, so it counts as
    // unsaved.
    child->SetModifiedFlag(true);
    if (m_frame) m_frame->AddChildFrame(child);
    return child;
  }
  // The document is read into a window that is not shown yet, so a refusal
  // leaves nothing behind.
  std::unique_ptr<CChildFrame> child(NewChild());
  if (!child->GetDocument().OnOpenDocument(path)) {
    GetNotice().ShowMessage(child->GetDocument().GetLastMessage());
    return nullptr;
  }
  ViewController& controller = child->GetView().GetController();
  controller.FixUpZoomAfterLoad();
  // Binds the compiled statements to the boxes again, so an unchanged
  // document saves its statements as they were read.
  controller.RefreshModel();
  child->SetPathName(path);
  // Cleared after the zoom fix and the model refresh, so a change flagged by either does not leave
  // a just opened document modified.
  child->SetModifiedFlag(false);
  child->OnInitialUpdate();
  CChildFrame* shown = child.release();
  if (m_frame) m_frame->AddChildFrame(shown);
  return shown;
}

// A path that is refused does not stop the ones after it.
void CZorbApp::OpenCommandLine(const QStringList& paths) {
  for (const QString& path : paths) OpenDocumentFile(path);
}

}  // namespace vorrel
