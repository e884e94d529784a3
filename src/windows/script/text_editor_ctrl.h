#pragma once

// The rich-text edit control of the Text Editor dialogs: a window on the
// document of a RichTextEditor, adding typing, the single-line mode (Enter
// types "|"), undo, the clipboard in rich text through the bounded reader,
// and the editor's context menu.

#include "engine/script/rich_text_editor.h"

#include <QStringList>
#include <QTextEdit>

#include <memory>

class QMenu;

namespace vorrel {

class TEXT_EDITOR_CTRL : public QTextEdit {
  Q_OBJECT

 public:
  // Commands of the editor's context menu (menu 297).
  static constexpr int kSelectAllId = 33081;
  static constexpr int kUndoId = 33082;
  static constexpr int kCutId = 33083;
  static constexpr int kCopyId = 33084;
  static constexpr int kPasteId = 33085;

  explicit TEXT_EDITOR_CTRL(QWidget* parent = nullptr);
  // The names rich text goes by on the clipboard.
  static const QStringList& RichTextMimeTypes();
  ~TEXT_EDITOR_CTRL() override;

  // The operations on the text. Call TakeSelection before an operation that
  // reads the selection and ShowSelection after one that sets it.
  RichTextEditor& Engine() { return m_engine; }
  const RichTextEditor& Engine() const { return m_engine; }
  void TakeSelection();
  void ShowSelection();

  void SetSingleLine(bool on) { m_engine.SetSingleLine(on); }
  bool IsSingleLine() const { return m_engine.IsSingleLine(); }
  bool IsModified() const { return m_engine.IsModified(); }
  void SetModified(bool modified) { m_engine.SetModified(modified); }
  // Forgets the undo steps, e.g. after the text was loaded.
  void ResetUndo();
  void SetBackgroundColor(COLORREF colour);

  // The context menu's commands, and the menu with their enabling rules.
  void RunCommand(int id);
  std::unique_ptr<QMenu> BuildContextMenu();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  RichTextEditor m_engine;
};

}  // namespace vorrel
