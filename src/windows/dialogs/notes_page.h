#pragma once

// The Notes page of Box Information: the box's notes as formatted text,
// with the formatting bar, the editing menu and the spelling check. A box
// keeps its notes twice, as plain text and as a rich-text block: the page
// shows the rich block when there is one, else the plain text in the
// preferences' notes font, and Apply writes both. In the viewer the bar is
// hidden and the editor takes no keys but the arrows.

#include "windows/dialogs/box_info_page.h"

#include <memory>

namespace vorrel {

class FormatToolBar;
class RichTextFormatting;
class TEXT_EDITOR_CTRL;
class UserNotice;

class NotesPage : public BoxInfoPage {
  Q_OBJECT

 public:
  static constexpr int kEditorId = 2214;

  explicit NotesPage(QWidget* parent = nullptr);
  ~NotesPage() override;

  void Fill(Box* box) override;
  void Apply(Box* box) override;
  void OnPageShown() override;
  void EnablePage(bool enable) override;

  // The commands of the formatting bar and of the editor's menu.
  void OnCommand(int id);
  void FocusEditor();
  // The bar's colour button shows the text colour chosen last anywhere.
  void TakeLastChosenColor();
  // Messages go to the notice; by default a message box over the page.
  void SetNotice(UserNotice* notice) { m_notice = notice; }

  TEXT_EDITOR_CTRL* GetEditor() const { return m_editor; }
  FormatToolBar* GetToolBar() const { return m_toolBar; }

 protected:
  void ApplyReadOnly() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  UserNotice& Notice();

  TEXT_EDITOR_CTRL* m_editor;
  FormatToolBar* m_toolBar;
  RichTextFormatting* m_formatting;
  UserNotice* m_notice = nullptr;
  std::unique_ptr<UserNotice> m_ownNotice;
  // Set while a box is shown: only then does the bar follow the selection.
  bool m_ready = false;
  // Set while the page loads, so that loading does not count as an edit.
  bool m_loading = false;
};

}  // namespace vorrel
