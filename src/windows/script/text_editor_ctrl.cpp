/*
 * An edit control that shows and edits the document owned by its RichTextEditor engine, so typing
 * and engine calls change the same text. Only the selection exists twice: TakeSelection copies it
 * from the window to the engine, and ShowSelection copies it back. Menu commands go through
 * RunCommand to the QTextEdit slots, and those reach the clipboard overrides at the end. Pasted
 * data becomes either a formatted fragment or cleaned plain text, depending on its format and on
 * the single-line mode.
 */
#include "windows/script/text_editor_ctrl.h"

#include "engine/platform/rtf_reader.h"
#include "engine/platform/rtf_writer.h"
#include "engine/platform/string_table.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace vorrel {

namespace {

// The names rich text goes by on the clipboard.
const QStringList kRichTextMimeTypes{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                     QStringLiteral("text/richtext")};

struct MenuEntry {
  int id;
  QKeySequence::StandardKey shortcut;
};
constexpr MenuEntry kContextMenu[] = {
    {TEXT_EDITOR_CTRL::kUndoId, QKeySequence::Undo},           {TEXT_EDITOR_CTRL::kCutId, QKeySequence::Cut},
    {TEXT_EDITOR_CTRL::kCopyId, QKeySequence::Copy},           {TEXT_EDITOR_CTRL::kPasteId, QKeySequence::Paste},
    {TEXT_EDITOR_CTRL::kSelectAllId, QKeySequence::SelectAll},
};

}  // namespace

const QStringList& TEXT_EDITOR_CTRL::RichTextMimeTypes() { return kRichTextMimeTypes; }

TEXT_EDITOR_CTRL::TEXT_EDITOR_CTRL(QWidget* parent) : QTextEdit(parent) {
  // QTextEdit does not take ownership of a document set this way; it stays with m_engine, which is
  // why the destructor has to detach it.
  setDocument(&m_engine.GetDocument());
  m_engine.GetDocument().setUndoRedoEnabled(true);
  setLineWrapMode(QTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TEXT_EDITOR_CTRL::~TEXT_EDITOR_CTRL() {
  // The engine's document goes before the base window; give the window its
  // own so that it never reaches the engine's afterwards. Nobody hears of
  // the swap: the owner may be half gone already.
  blockSignals(true);
  setDocument(nullptr);
}

void TEXT_EDITOR_CTRL::TakeSelection() {
  const QTextCursor cursor = textCursor();
  // Anchor and caret are passed separately, so a selection made backwards keeps its direction.
  m_engine.SetSelection(cursor.anchor(), cursor.position());
}

void TEXT_EDITOR_CTRL::ShowSelection() {
  QTextCursor cursor(document());
  // The first call moves both ends to the anchor; the second, with KeepAnchor, moves only the
  // caret and so spans the selection.
  cursor.setPosition(m_engine.GetAnchor());
  cursor.setPosition(m_engine.GetCaret(), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void TEXT_EDITOR_CTRL::ResetUndo() { document()->clearUndoRedoStacks(); }

void TEXT_EDITOR_CTRL::SetBackgroundColor(COLORREF colour) {
  m_engine.SetBackgroundColor(colour);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, ToQColor(colour));
  viewport()->setPalette(palette);
  setPalette(palette);
}

void TEXT_EDITOR_CTRL::RunCommand(int id) {
  switch (id) {
    case kSelectAllId:
      selectAll();
      break;
    case kUndoId:
      undo();
      break;
    case kCutId:
      cut();
      break;
    case kCopyId:
      copy();
      break;
    case kPasteId:
      paste();
      break;
    default:
      break;
  }
}

std::unique_ptr<QMenu> TEXT_EDITOR_CTRL::BuildContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  // The enabling rules are read once, while the menu is built, so a menu is built afresh for each
  // opening.
  const bool selection = textCursor().hasSelection();
  for (const MenuEntry& entry : kContextMenu) {
    // The id is captured by value, so the action does not depend on the loop variable.
    QAction* action = menu->addAction(LoadResourceString(entry.id), this, [this, id = entry.id] { RunCommand(id); });
    action->setData(entry.id);
    action->setShortcut(QKeySequence(entry.shortcut));
    switch (entry.id) {
      case kUndoId:
        action->setEnabled(document()->isUndoAvailable());
        break;
      case kPasteId:
        action->setEnabled(canPaste());
        break;
      case kCutId:
      case kCopyId:
        action->setEnabled(selection);
        break;
      default:
        break;
    }
  }
  return menu;
}

void TEXT_EDITOR_CTRL::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = BuildContextMenu();
  // exec returns only once the menu has closed, so the menu outlives the command it runs and is
  // freed afterwards.
  menu->exec(event->globalPos());
}

void TEXT_EDITOR_CTRL::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Only the key is tested, not the modifiers, so Shift+Enter types the bar too. The base class
  // never sees the event and cannot start a new paragraph.
  if (enter && m_engine.IsSingleLine()) {
    // One line: Enter types the bar that stands for a line break.
    textCursor().insertText(QStringLiteral("|"));
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

bool TEXT_EDITOR_CTRL::canInsertFromMimeData(const QMimeData* source) const {
  // This answer also decides canPaste, and with it whether Paste is enabled in the menu. Data with
  // neither rich nor plain text, such as an image alone, is refused.
  for (const QString& type : kRichTextMimeTypes)
    if (source->hasFormat(type)) return true;
  return source->hasText();
}

void TEXT_EDITOR_CTRL::insertFromMimeData(const QMimeData* source) {
  QTextCursor cursor = textCursor();
  QString text = source->text();
  for (const QString& type : kRichTextMimeTypes) {
    if (!source->hasFormat(type)) continue;
    // Rich text from outside goes through the bounded reader only.
    QTextDocument piece;
    RtfReader::Read(source->data(type), &piece);
    // A single-line editor accepts formatted text only when it is one paragraph. Anything longer
    // falls back to its plain text, whose line ends become bars below.
    if (!m_engine.IsSingleLine() || piece.blockCount() == 1) {
      cursor.insertFragment(QTextDocumentFragment(&piece));
      setTextCursor(cursor);
      return;
    }
    text = piece.toPlainText();
    break;
  }
  // Pairs must go before lone carriage returns: "a\r\nb" becomes "a\nb" and, in single-line mode,
  // "a|b". The other order would make two line ends of the pair and give "a||b".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  // Control characters other than tabs and line ends would only confuse the
  // text layout and the stored form.
  text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
  if (m_engine.IsSingleLine()) text.replace(u'\n', u'|');
  // insertText replaces the selected text, if there is any.
  cursor.insertText(text);
  setTextCursor(cursor);
}

QMimeData* TEXT_EDITOR_CTRL::createMimeDataFromSelection() const {
  QMimeData* data = QTextEdit::createMimeDataFromSelection();
  const QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) {
    QTextDocument piece;
    // The selection is copied into a document of its own because the writer takes a whole
    // document. The result is added to the formats that the base class already supplies.
    QTextCursor(&piece).insertFragment(cursor.selection());
    data->setData(kRichTextMimeTypes.front(), RtfWriter::Write(piece));
  }
  return data;
}

}  // namespace vorrel
