/*
 * Ties one document to its diagram view, file path, modified state and window title. Edits
 * reported by the view set the modified flag, and a successful save clears it and takes over the
 * path. Closing goes through SaveModified, which may ask the user and then save. The two questions
 * are hooks shared by all frames, with Qt dialogs used while no hook is set.
 */
#include "view/ui/child_frame.h"

#include "platform/string_table.h"
#include "util/file_filter_list.h"
#include "view/ui/dview_base.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kUntitledText = 57345;
constexpr int kAskToSaveText = 61440;

// A static inside the function is built on first use, so a hook can be set at any time, even
// before the first frame exists.
CChildFrame::SaveQuestion& SaveQuestionHook() {
  static CChildFrame::SaveQuestion question;
  return question;
}

CChildFrame::PathQuestion& PathQuestionHook() {
  static CChildFrame::PathQuestion question;
  return question;
}
}  // namespace

CChildFrame::CChildFrame(QWidget* parent)
    : QWidget(parent),
      m_document(std::make_unique<CZorbDoc>()),
      m_view(new DviewBase(this)),
      m_boxNotice(this),
      m_notice(&m_boxNotice) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  ViewController& controller = m_view->GetController();
  m_view->SetUserNotice(m_notice);
  m_document->AttachViewController(&controller);
  connect(m_view, &DviewBase::DocumentChanged, this, [this] { SetModifiedFlag(true); });
  UpdateTitle();
}

// The view is a child widget, which QWidget's destructor deletes only after this class's members
// are gone. Both links are cut first, so that neither side keeps a pointer to a destroyed notice
// or controller.
CChildFrame::~CChildFrame() {
  m_view->SetUserNotice(nullptr);
  m_document->AttachViewController(nullptr);
}

void CChildFrame::SetPathName(const QString& path) {
  m_path = path;
  UpdateTitle();
}

QString CChildFrame::GetTitle() const {
  if (!m_path.isEmpty()) return QFileInfo(m_path).fileName();
  // A new document keeps the name the template numbered it with.
  const QString& title = m_document->GetTitle();
  return title.isEmpty() ? LoadResourceString(kUntitledText) : title;
}

void CChildFrame::SetModifiedFlag(bool modified) {
  // The view reports every change, so the title and its signal are updated only when the flag
  // really flips.
  if (m_modified == modified) return;
  m_modified = modified;
  UpdateTitle();
}

void CChildFrame::UpdateTitle() {
  // Qt replaces "[*]" with the modified mark when setWindowModified is on, and hides it otherwise.
  setWindowTitle(GetTitle() + QStringLiteral("[*]"));
  setWindowModified(m_modified);
  emit TitleChanged();
}

void CChildFrame::OnInitialUpdate() {
  m_view->OnInitialUpdate();
  UpdateTitle();
}

bool CChildFrame::Save() {
  if (!m_path.isEmpty()) return SaveAs(m_path);
  QString path;
  // A new document titled "Plan" is proposed as "Plan.vrd".
  const QString proposed = GetTitle() + QStringLiteral(".vrd");
  if (PathQuestionHook()) {
    path = PathQuestionHook()(proposed);
  } else {
    path = QFileDialog::getSaveFileName(this, QString(), proposed,
                                        FileFilterList(FileFilterList::kMainDocument).GetFilterText());
  }
  if (path.isEmpty()) return false;
  return SaveAs(path);
}

// On failure the path and the modified flag keep their values, so the document still counts as
// unsaved. On success the flag is set directly, so path and flag share one title update.
bool CChildFrame::SaveAs(const QString& path) {
  if (!m_document->OnSaveDocument(path)) {
    m_notice->ShowMessage(m_document->GetLastMessage());
    return false;
  }
  m_path = path;
  m_modified = false;
  UpdateTitle();
  return true;
}

// Discarding returns true without clearing the flag, as the caller goes on to close. Saving passes
// on the result of Save, so cancelling the file dialog also keeps the window open.
bool CChildFrame::SaveModified() {
  if (!m_modified) return true;
  SaveAnswer answer = kCancel;
  if (SaveQuestionHook()) {
    answer = SaveQuestionHook()(GetTitle());
  } else {
    const auto button =
        QMessageBox::question(this, QString(), LoadResourceString(kAskToSaveText).arg(GetTitle()),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    answer = button == QMessageBox::Yes ? kSave : button == QMessageBox::No ? kDiscard : kCancel;
  }
  if (answer == kCancel) return false;
  if (answer == kDiscard) return true;
  return Save();
}

void CChildFrame::SetUserNotice(UserNotice* notice) {
  // Null falls back to the frame's own message box, so m_notice can be used without a check.
  m_notice = notice ? notice : &m_boxNotice;
  m_view->SetUserNotice(m_notice);
}

void CChildFrame::SetSaveQuestion(SaveQuestion question) { SaveQuestionHook() = std::move(question); }

void CChildFrame::SetPathQuestion(PathQuestion question) { PathQuestionHook() = std::move(question); }

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (SaveModified())
    event->accept();
  else
    event->ignore();
}

}  // namespace vorrel
