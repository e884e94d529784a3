/*
 * A tabbed window that follows the selection: OnSelectionChanged hands the current object to
 * SetTarget, and OnTargetChanged refills the pages through ShowBox. Commands reach it as a message
 * that picks a page and names a kind of attachment. Notes and attachments are filled from the box,
 * while the other two pages are blank labels.
 */
#include "dialogs/ui/box_information_window.h"

#include "model/box.h"
#include "platform/string_table.h"
#include "view/window_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaption = 40375;
constexpr int kFirstPageTitle = 40376;  // Notes, Data, Attachment, Process Information
}  // namespace

BoxInformationWindow::BoxInformationWindow(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_tabs(new QTabWidget(this)),
      m_notes(new QPlainTextEdit),
      m_attachments(new QListWidget) {
  setWindowTitle(LoadResourceString(kCaption));
  m_notes->setReadOnly(true);
  // The order must match the Page enum, and the titles need consecutive text ids, here 40376 to
  // 40379. The pages start without a parent; addTab gives them one, which then deletes them.
  const QList<QWidget*> pages = {m_notes, new QLabel, m_attachments, new QLabel};
  for (int i = 0; i < kPageCount; ++i) m_tabs->addTab(pages[i], LoadResourceString(kFirstPageTitle + i));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
}

int BoxInformationWindow::GetPage() const { return m_tabs->currentIndex(); }

LRESULT BoxInformationWindow::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgShowInfoPage) {
    // A page number of 4 or more leaves the current page, but the attachment kind is still
    // recorded and the message counts as handled.
    if (wParam < kPageCount) m_tabs->setCurrentIndex(static_cast<int>(wParam));
    m_insertKind = static_cast<int>(lParam);
    return 1;
  }
  return ToolWindowDialog::OnMessage(id, wParam, lParam);
}

void BoxInformationWindow::OnTargetChanged() { ShowBox(); }

void BoxInformationWindow::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void BoxInformationWindow::ShowBox() {
  // The cast gives null both without a target and for an object that is no box; either way both
  // pages are emptied.
  const auto* box = dynamic_cast<const Box*>(GetTarget());
  m_notes->setPlainText(box ? box->GetNotes() : QString());
  m_attachments->clear();
  if (!box) return;
  const AttachmentList& attachments = box->GetAttachments();
  for (int i = 0; i < attachments.GetCount(); ++i)
    m_attachments->addItem(attachments.GetField(i, AttachmentList::kAttachmentField));
}

void RegisterBoxInformationWindow(WindowList& list) {
  list.RegisterFactory(kBoxInformationWindow, [](MessageTarget* owner) { return new BoxInformationWindow(owner); });
}

}  // namespace vorrel
