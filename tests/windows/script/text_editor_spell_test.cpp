// Spelling through the Text Editor dialogs, with Debian's United States
// English dictionary that the setup script installs.

#include "engine/model/connector_line.h"
#include "engine/platform/string_table.h"
#include "windows/script/expecting_notice.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"
#include "windows/script/text_editor_spell_dialog.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/widgets/format_tool_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace vorrel;

namespace {

// Answers the next spelling dialog: Change to the suggestion chosen, or
// Cancel for none; what it offered is kept.
void AnswerSpellDialog(const QString& choose, QStringList* offered) {
  // The spelling dialog blocks its caller, so this must be called before the check is started; the
  // timer then fires in the dialog's event loop. The choice is captured by value, but offered is a
  // pointer, so the caller's list must live until the dialog has closed.
  QTimer::singleShot(0, [choose, offered] {
    auto* dialog = qobject_cast<SpellCheckDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->GetSuggestionList();
    for (int i = 0; i < list->count(); ++i) {
      // Suggestions are appended, so a list used for two dialogs holds both sets.
      offered->append(list->item(i)->text());
      if (list->item(i)->text() == choose) list->setCurrentRow(i);
    }
    if (choose.isEmpty())
      dialog->reject();
    else
      dialog->GetChangeButton()->click();
  });
}

QString Completed() { return LoadResourceString(TextEditorDialog::kSpellCompletedId); }

}  // namespace

TEST(TextEditorSpelling, ChangeReplacesAMisspeltWordWithTheDictionarysCorrection) {
  TEXT_EDITOR_CTRL ctrl;
  ctrl.setPlainText("Ship the ordr today");
  test::ExpectingNotice notice;
  QStringList offered;
  AnswerSpellDialog("order", &offered);
  // "ordr" is the one misspelt word, so a single queued answer sees the check through. The notice
  // expects nothing, which shows that this function gives no completion message itself; the
  // dialogs below do.
  EXPECT_EQ(RunSpellCheckDialog(nullptr, &ctrl, notice), kSpellCheckDone);
  EXPECT_TRUE(offered.contains("order")) << offered.join(", ").toStdString();
  EXPECT_EQ(ctrl.toPlainText(), "Ship the order today");
}

TEST(TextEditorSpelling, CancelReturnsMinusSeventeenAndTheDialogsSayTheyCompleted) {
  TEXT_EDITOR_CTRL ctrl;
  ctrl.setPlainText("a wrnog word");
  test::ExpectingNotice quiet;
  QStringList offered;
  AnswerSpellDialog(QString(), &offered);
  EXPECT_EQ(RunSpellCheckDialog(nullptr, &ctrl, quiet), kSpellCheckCancelled);
  // Cancel leaves the misspelt word as it was.
  EXPECT_EQ(ctrl.toPlainText(), "a wrnog word");

  ConnectorLine line;
  line.SetText("a wrnog word");
  TextEditorDialog dialog;
  test::ExpectingNotice notice;
  // The tool bar's spelling command reports completion even when the check is cancelled, so the
  // message is expected although the answer queued below is Cancel.
  notice.Expect(Completed());
  dialog.SetNotice(&notice);
  dialog.BindObject(&line);
  dialog.show();
  AnswerSpellDialog(QString(), &offered);
  dialog.GetToolBar()->GetAction(FormatToolBar::kSpellId)->trigger();
  EXPECT_TRUE(notice.AllShown());
  dialog.reject();
}

TEST(TextEditorSpellDialog, CaptionTextSpellButtonAndOk) {
  TextEditorSpellDialog dialog;
  dialog.SetCaption("Palette Name");
  dialog.SetText("Flow shapes");
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Palette Name");
  EXPECT_EQ(dialog.GetEditor()->toPlainText(), "Flow shapes");
  EXPECT_EQ(dialog.GetSpellButton()->toolTip(), "Spelling");

  test::ExpectingNotice notice;
  notice.Expect(Completed());
  dialog.SetNotice(&notice);
  QStringList offered;
  // One misspelt word again, so one answer is enough. It is queued before the click, which returns
  // only after the spelling dialog has closed and the completion message has been given.
  dialog.GetEditor()->setPlainText("Flow shapse");
  AnswerSpellDialog("shapes", &offered);
  dialog.GetSpellButton()->click();
  EXPECT_TRUE(notice.AllShown());
  EXPECT_EQ(dialog.GetEditor()->toPlainText(), "Flow shapes");

  // Empty text is accepted here, whereas the box editor refuses it and stays open.
  dialog.GetEditor()->clear();
  dialog.GetOkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetText(), "");

  // A dialog given no caption falls back to its default title.
  TextEditorSpellDialog plain;
  plain.show();
  EXPECT_EQ(plain.windowTitle(), "Text Editor");
}
