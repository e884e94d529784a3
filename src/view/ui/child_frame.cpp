#include "view/ui/child_frame.h"

#include "document/ui/document_window_dialogs.h"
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
      m_dialogs(std::make_unique<DocumentWindowDialogs>(this)),
      m_view(new DviewBase(this)),
      m_boxNotice(this),
      m_notice(&m_boxNotice) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  ViewController& controller = m_view->GetController();
  m_view->SetUserNotice(m_notice);
  m_document->AttachViewController(&controller);
  m_document->SetUserNotice(m_notice);
  m_document->SetDialogs(m_dialogs.get());
  m_document->SetModifiedListener([this](bool) { UpdateTitle(); });
  // The right pane's views join with the child frame's panes.
  m_document->AddView(m_view);
  m_document->AttachFrame(this);
  connect(m_view, &DviewBase::DocumentChanged, this, [this] { SetModifiedFlag(true); });
  UpdateTitle();
}

CChildFrame::~CChildFrame() {
  DetachMessages();
  m_document->SetModifiedListener(nullptr);
  m_document->AttachFrame(nullptr);
  m_view->SetUserNotice(nullptr);
  m_document->SetUserNotice(nullptr);
  m_document->AttachViewController(nullptr);
}

LRESULT CChildFrame::OnMessage(MessageId, WPARAM, LPARAM) { return 0; }

bool CChildFrame::IsFrameMaximized() const { return parentWidget() && parentWidget()->isMaximized(); }

void CChildFrame::SetPathName(const QString& path) {
  m_path = path;
  m_document->SetPathName(path);
  UpdateTitle();
}

QString CChildFrame::GetTitle() const {
  return m_path.isEmpty() ? LoadResourceString(kUntitledText) : QFileInfo(m_path).fileName();
}

void CChildFrame::SetModifiedFlag(bool modified) { m_document->SetModifiedFlag(modified); }

void CChildFrame::UpdateTitle() {
  m_document->SetTitle(GetTitle());
  setWindowTitle(GetTitle() + QStringLiteral("[*]"));
  setWindowModified(IsModified());
  emit TitleChanged();
}

void CChildFrame::OnInitialUpdate() { m_view->OnInitialUpdate(); }

bool CChildFrame::Save() {
  if (!m_path.isEmpty()) return SaveAs(m_path);
  QString path;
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

bool CChildFrame::SaveAs(const QString& path) {
  if (!m_document->OnSaveDocument(path)) {
    // An empty message: the user declined to overwrite the file.
    if (!m_document->GetLastMessage().isEmpty()) m_notice->ShowMessage(m_document->GetLastMessage());
    return false;
  }
  SetPathName(path);
  return true;
}

bool CChildFrame::SaveModified() {
  if (!m_document->SaveModifiedAllowed()) return false;
  if (!IsModified()) return true;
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
  m_notice = notice ? notice : &m_boxNotice;
  m_view->SetUserNotice(m_notice);
  m_document->SetUserNotice(m_notice);
}

void CChildFrame::SetSaveQuestion(SaveQuestion question) { SaveQuestionHook() = std::move(question); }

void CChildFrame::SetPathQuestion(PathQuestion question) { PathQuestionHook() = std::move(question); }

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (m_document->CanCloseFrame() && SaveModified()) {
    m_document->OnCloseDocument();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace vorrel
