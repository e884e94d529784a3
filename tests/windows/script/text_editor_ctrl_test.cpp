/*
 * Drives a TEXT_EDITOR_CTRL with key presses, pasted data and menu commands, then reads the
 * outcome through its Engine(). Widget and engine show the same text, while a test hands a
 * selection from one to the other with TakeSelection or ShowSelection. Every test builds its own
 * control, but the clipboard is shared by the whole process.
 */
#include "windows/script/text_editor_ctrl.h"

#include "engine/platform/rtf_writer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <map>

using namespace vorrel;

namespace {

// The clipboard hooks, open to the tests.
class PastingCtrl : public TEXT_EDITOR_CTRL {
 public:
  using TEXT_EDITOR_CTRL::insertFromMimeData;
};

// textCursor() returns a copy, so the moved cursor has to be set back or the control's caret stays
// where it was.
void PlaceCaret(TEXT_EDITOR_CTRL& ctrl, int position) {
  QTextCursor cursor = ctrl.textCursor();
  cursor.setPosition(position);
  ctrl.setTextCursor(cursor);
}

// The command id in each action's data is the key, so the size of the map counts distinct ids.
// States are copied out because the menu is destroyed on return.
std::map<int, bool> MenuState(TEXT_EDITOR_CTRL& ctrl) {
  std::map<int, bool> state;
  const std::unique_ptr<QMenu> menu = ctrl.BuildContextMenu();
  for (QAction* action : menu->actions()) state[action->data().toInt()] = action->isEnabled();
  return state;
}

}  // namespace

TEST(TextEditorCtrl, EnterTypesABarOnOneLineInSingleLineMode) {
  TEXT_EDITOR_CTRL ctrl;
  ctrl.setPlainText("ab");
  ctrl.SetSingleLine(true);
  PlaceCaret(ctrl, 1);
  QTest::keyClick(&ctrl, Qt::Key_Return);
  QTest::keyClick(&ctrl, Qt::Key_Enter);
  // The caret starts between a and b and moves past each bar typed, so this Return later splits
  // the text after "a||".
  EXPECT_EQ(ctrl.Engine().GetText(), "a||b");
  EXPECT_EQ(ctrl.Engine().GetLineCount(), 1);

  ctrl.SetSingleLine(false);
  QTest::keyClick(&ctrl, Qt::Key_Return);
  EXPECT_EQ(ctrl.Engine().GetLineCount(), 2);
  EXPECT_TRUE(ctrl.IsModified());
}

TEST(TextEditorCtrl, EngineAndWindowShareTheSelection) {
  TEXT_EDITOR_CTRL ctrl;
  ctrl.setPlainText("one two");
  QTextCursor cursor = ctrl.textCursor();
  // In "one two" positions 4 to 7 span "two", and 0 to 3 span "one".
  cursor.setPosition(4);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  ctrl.setTextCursor(cursor);
  ctrl.TakeSelection();
  EXPECT_EQ(ctrl.Engine().GetSelectedText(), "two");
  ctrl.Engine().SetSelection(0, 3);
  ctrl.ShowSelection();
  EXPECT_EQ(ctrl.textCursor().selectedText(), "one");
}

TEST(TextEditorCtrl, PastesRichTextThroughTheBoundedReaderAndCleansPlainText) {
  PastingCtrl ctrl;
  QTextDocument bold;
  QTextCursor(&bold).insertText("B", [] {
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
  }());
  QMimeData rich;
  rich.setData("text/rtf", RtfWriter::Write(bold));
  ctrl.insertFromMimeData(&rich);
  EXPECT_EQ(ctrl.Engine().GetText(), "B");
  EXPECT_EQ(ctrl.Engine().GetCharFormatAt(0).fontWeight(), QFont::Bold);

  // Damaged, deeply nested and huge rich text never crashes the paste.
  for (const QByteArray& bytes : {QByteArray("{\\rtf1 {\\b unclosed"), "{\\rtf1" + QByteArray(20000, '{'),
                                  QByteArray("{\\rtf1\\fs999999999 x}"), QByteArray(1 << 16, 'x')}) {
    QMimeData damaged;
    damaged.setData("text/rtf", bytes);
    ctrl.insertFromMimeData(&damaged);
  }

  // The damaged pastes may have left text behind, which would spoil the exact comparison below.
  ctrl.clear();
  ctrl.SetSingleLine(true);
  QMimeData plain;
  // The CR LF pair gives one bar, not two, and the control characters 1 and 7 are dropped. The
  // literal is split before c because a hex escape would otherwise take c as a further digit.
  plain.setText(
      QString("a\r\nb\x01\x07"
              "c"));
  ctrl.insertFromMimeData(&plain);
  EXPECT_EQ(ctrl.Engine().GetText(), "a|bc");
}

TEST(TextEditorCtrl, ContextMenuEnablesByUndoSelectionAndClipboard) {
  TEXT_EDITOR_CTRL ctrl;
  QApplication::clipboard()->clear();
  auto state = MenuState(ctrl);
  EXPECT_EQ(state.size(), 5u);
  EXPECT_FALSE(state[TEXT_EDITOR_CTRL::kUndoId]);
  EXPECT_FALSE(state[TEXT_EDITOR_CTRL::kCutId]);
  EXPECT_FALSE(state[TEXT_EDITOR_CTRL::kCopyId]);
  EXPECT_TRUE(state[TEXT_EDITOR_CTRL::kSelectAllId]);

  QTest::keyClicks(&ctrl, "word");
  ctrl.RunCommand(TEXT_EDITOR_CTRL::kSelectAllId);
  state = MenuState(ctrl);
  EXPECT_TRUE(state[TEXT_EDITOR_CTRL::kUndoId]);
  EXPECT_TRUE(state[TEXT_EDITOR_CTRL::kCutId]);
  EXPECT_TRUE(state[TEXT_EDITOR_CTRL::kCopyId]);

  ctrl.RunCommand(TEXT_EDITOR_CTRL::kCutId);
  EXPECT_EQ(ctrl.Engine().GetText(), "");
  // Cut has filled the clipboard, so Paste is enabled. Undo then takes back the paste alone,
  // leaving the text empty as Cut left it.
  EXPECT_TRUE(MenuState(ctrl)[TEXT_EDITOR_CTRL::kPasteId]);
  ctrl.RunCommand(TEXT_EDITOR_CTRL::kPasteId);
  EXPECT_EQ(ctrl.Engine().GetText(), "word");
  ctrl.RunCommand(TEXT_EDITOR_CTRL::kUndoId);
  EXPECT_EQ(ctrl.Engine().GetText(), "");
}
