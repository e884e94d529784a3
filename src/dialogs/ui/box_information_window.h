#pragma once

// The "Box Information" tool window: the current box's notes, data,
// attachments and process information, one page each. The document's
// commands open it at a page and, for the attach commands, name the kind
// of attachment to insert; the pages' full editing comes with the box
// information issue.

#include "controls/tool_window_dialog.h"

class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace vorrel {

class WindowList;

class BoxInformationWindow : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum Page { kNotesPage = 0, kDataPage = 1, kAttachmentPage = 2, kProcessInformationPage = 3, kPageCount = 4 };

  explicit BoxInformationWindow(MessageTarget* owner);

  int GetPage() const;
  // The kind of attachment the last attach command asked for; 0 for none.
  int GetInsertKind() const { return m_insertKind; }
  QTabWidget& GetTabs() { return *m_tabs; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void ShowBox();

  QTabWidget* m_tabs;
  QPlainTextEdit* m_notes;
  QListWidget* m_attachments;
  int m_insertKind = 0;
};

void RegisterBoxInformationWindow(WindowList& list);

}  // namespace vorrel
