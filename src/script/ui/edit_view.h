#pragma once

// The Editor view that a document window creates as the first view of its
// right pane: the Editor's behaviour, plus what ties it to the frame (the
// status text on activation), the warnings pane, the document's modified
// flag and the links rewritten after an import.

#include "script/ui/edit_view_base.h"

namespace vorrel {

struct LinkChangeRecord;

class EditView : public EditViewBase {
  Q_OBJECT

 public:
  explicit EditView(QWidget* parent = nullptr);

  // The warning the user picked in the warnings pane ("line=  12 : ..."),
  // waiting for the Editor to show its line.
  static void SetPickedWarning(const QString& text);
  static const QString& GetPickedWarning();

  void OnInitialUpdate() override;
  void OnActivateView(bool activate);
  // The document shows the current selection: the box's line and the status.
  void RefreshCaretLine();
  void ShowCurrentSelection() override { RefreshCaretLine(); }
  // Selects the line of the picked warning and forgets the warning.
  void GoToWarningLine() override;
  LRESULT OnLinkChanged(const LinkChangeRecord* record);
  // The line of the box's LINK directive (kind 1) above it or of its LINKTO
  // directive (kind 2) below it; -1 when there is none.
  int FindLinkLine(const vorrel::Box* box, int kind) const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 signals:
  void documentModified();

 protected:
  void MarkDocumentModified() override { emit documentModified(); }
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vorrel
