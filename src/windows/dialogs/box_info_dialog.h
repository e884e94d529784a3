#pragma once

// The "Box Information" tool window (id 202): the notes, data values,
// attachments and process information of the one selected box, one page
// each. It follows the selection; without a box, or with several objects
// selected, it says so instead. Edits stay in the pages until Apply (or OK,
// or a step to the previous or next box) writes all four pages back. The
// document's commands open it at a page and, for the attach commands, name
// the kind of attachment to insert; the viewer and the control make pages
// read-only with message 0x88B. The viewer's window has only the pages a
// reader needs, Notes and Process Information, as its pages 0 and 1.

#include "windows/widgets/tool_window_dialog.h"

#include <vector>

class QLabel;
class QPushButton;
class QStackedLayout;
class QTabBar;

namespace vorrel {

class AttachmentsPage;
class BOX_PROCESS_INFO_DLG;
class Box;
class BoxInfoPage;
class DataFieldsPage;
class NotesPage;
class WindowList;

class BoxInfoDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  // The pages as the main program numbers them; the viewer's window numbers
  // the ones it has in the same order (PageIndex).
  enum Page { kNotesPage = 0, kDataPage = 1, kAttachmentPage = 2, kProcessInformationPage = 3, kPageCount = 4 };
  enum ControlId {
    kOkButton = 1,
    kCancelButton = 2,
    kApplyButton = 2169,
    kPrevBoxButton = 2170,
    kNextBoxButton = 2171,
  };
  // Where the window's place is remembered.
  static constexpr int kRectKey = 3;

  explicit BoxInfoDialog(MessageTarget* owner);
  ~BoxInfoDialog() override;

  // The index, in this program's window, of a page; -1 where it has none.
  static int PageIndex(Page page);

  int GetPage() const { return m_currentPage; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // The box the pages show; null while the notice is up.
  Box* GetBox() const { return m_box; }
  NotesPage& GetNotesPage() { return *m_notesPage; }
  // The main program's window only.
  DataFieldsPage& GetDataPage() { return *m_dataPage; }
  AttachmentsPage& GetAttachmentsPage() { return *m_attachmentsPage; }
  BOX_PROCESS_INFO_DLG& GetProcessPage() { return *m_processPage; }
  QTabBar& GetTabs() { return *m_tabs; }
  QLabel& GetNotice() { return *m_notice; }
  QPushButton* GetButton(int id) const;
  // True while the notice stands in place of the pages.
  bool IsNoticeShown() const;

  void ShowPage(int page);
  void Apply();
  void OnOK();
  // Applies, then selects the next (forward) or previous box of the layer.
  void StepBox(bool forward);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;
  void changeEvent(QEvent* event) override;

 private:
  void EnableBoxButtons(bool enable);
  void ShowNotice(int textId);
  void SetReadOnlyFlags(const int* flags);

  Page KindOf(int page) const { return m_kinds[static_cast<std::size_t>(page)]; }

  NotesPage* m_notesPage;
  // Null in the viewer.
  DataFieldsPage* m_dataPage = nullptr;
  AttachmentsPage* m_attachmentsPage = nullptr;
  BOX_PROCESS_INFO_DLG* m_processPage;
  // The pages in the order of their tabs, and which page each is.
  std::vector<BoxInfoPage*> m_pages;
  std::vector<Page> m_kinds;
  QTabBar* m_tabs;
  QStackedLayout* m_stack;
  QLabel* m_notice;
  QPushButton* m_prev;
  QPushButton* m_next;
  QPushButton* m_apply;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  Box* m_box = nullptr;
  int m_broadcastCount = 0;
  int m_currentPage = kNotesPage;
  bool m_grownForProcessPage = false;
};

void RegisterBoxInformationWindow(WindowList& list);

}  // namespace vorrel
