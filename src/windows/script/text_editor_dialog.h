#pragma once

// The "Text Editor" dialog: the formatted text of one diagram object (a
// box, a connector line, a free shape or a box's description label, the
// title) edited in a copy, with the formatting tool bar. A box's "(...)"
// label and end marker are taken off while it is edited and put back on
// OK, with its indentation by depth. Applying the result to the object is
// the caller's.

#include "engine/model/diagram_object.h"
#include "engine/model/text_style.h"
#include "engine/platform/memory_block.h"
#include "engine/util/rich_text_conversion.h"

#include <QDialog>

#include <memory>

class QFrame;
class QPushButton;

namespace vorrel {

class FormatToolBar;
class RichTextFormatting;
class TEXT_EDITOR_CTRL;
class UserNotice;

class TextEditorDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCaptionId = 40608;  // "Text Editor"
  static constexpr int kBranchCollapsedId = 6741;
  static constexpr int kEmptyBoxTextId = 6047;
  static constexpr int kSpellCompletedId = 6391;
  static constexpr int kMargin = 7;
  // The free-shape type of a box's description label.
  static constexpr int kDescriptionLabelType = 6;
  // Characters that end a box text by its box type.
  static constexpr char kEndMarkers[] = "?:\\.!";

  explicit TextEditorDialog(QWidget* parent = nullptr);
  ~TextEditorDialog() override;

  // Messages go to the notice; by default a message box over the dialog.
  void SetNotice(UserNotice* notice) { m_notice = notice; }
  // Stores the object and takes its text; a collapsed branch says so.
  void BindObject(DiagramObject* object);
  // The text trimmed at both ends, the rich text and the alignments.
  void GetResult(TextContent& record) const;
  bool IsChanged() const { return m_changed; }

  TEXT_EDITOR_CTRL* GetEditor() const { return m_editor; }
  FormatToolBar* GetToolBar() const { return m_toolBar; }
  QPushButton* GetOkButton() const { return m_ok; }
  QPushButton* GetCancelButton() const { return m_cancel; }
  const QString& GetEndMarker() const { return m_endMarker; }
  int GetDefaultAlignment() const { return m_defaultAlignment; }

  // The dialog's commands by their ids (the tool bar's and the editor
  // menu's).
  void OnCommand(int id);

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void InitDialog();
  void LoadObjectText();
  // False when the text cannot be applied (an empty box text).
  bool Apply();
  void OnSelectionChanged();
  void LayOut();
  bool IsBox() const;
  UserNotice& Notice();

  FormatToolBar* m_toolBar = nullptr;
  RichTextFormatting* m_formatting = nullptr;
  QFrame* m_toolBarFrame = nullptr;
  int m_defaultAlignment = kAlignCentre;
  QString m_endMarker;
  DiagramObject* m_object = nullptr;
  TextStyle m_alignments;
  MemoryBlock m_richText;
  bool m_loaded = false;
  bool m_changed = false;
  bool m_initialised = false;
  TEXT_EDITOR_CTRL* m_editor = nullptr;
  QString m_text;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  UserNotice* m_notice = nullptr;
  std::unique_ptr<UserNotice> m_ownNotice;
};

// The caller's side: runs the dialog for the object with the Editor's tab
// width (twips; 0 keeps the control's own tab stops). 0 on Cancel or when
// nothing changed; 1 with the text, rich text and alignments in record.
int EditObjectText(QWidget* parent, DiagramObject* object, TextContent& record, int tabWidth,
                   UserNotice* notice = nullptr);

}  // namespace vorrel
