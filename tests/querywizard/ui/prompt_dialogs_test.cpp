// The PROMPT macro dialogs: the macro the define dialog builds and reads
// back, and the values the run-time dialogs give.

#include "querywizard/prompt_macro.h"
#include "querywizard/ui/define_prompt_dialog.h"
#include "querywizard/ui/prompt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Closes every message box that shows while body runs and records it.
QStringList CollectMessages(const std::function<void()>& body) {
  QStringList messages;
  // The body blocks in the message box's own event loop, so the box can only be closed from inside
  // that loop, by a timer started before the call.
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&messages] {
    // With no modal widget, or one that is not a message box, the cast gives null and the tick
    // does nothing.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      messages << box->text();
      box->accept();
    }
  });
  // The timer repeats, so a second box that follows the first is closed as well; it stops when it
  // goes out of scope on return.
  timer.start(10);
  body();
  return messages;
}

// Each row has either a macro or a message: a dialog that closes must do so silently, and one that
// stays open must say why.
TEST(DefinePromptDialogTest, BuildsTheMacroOrSaysWhyNot) {
  struct Case {
    const char* prompt;
    const char* defaultValue;
    bool list;
    const char* listText;
    const char* type;
    const char* macro;  // empty: the dialog stays open
    const char* message;
  } cases[] = {
      {"Name", "Smith", false, "", "String", "PROMPT(\"Name\", \"Smith\", String)", ""},
      {"Pick", "B", true, "A\nB\n C \n", "String", "PROMPT(\"Pick\", \"B\", LIST(\"A\", \"B\", \"C\"), String)", ""},
      // A blank line ends the list.
      {"Pick", "A", true, "A\n\nB", "String", "PROMPT(\"Pick\", \"A\", LIST(\"A\"), String)", ""},
      {"Pick", "D", true, "A\nB\nC", "String", "", "The value 'D' entered for the default value is not in the list."},
      {"Pick", "b", true, "A\nB", "String", "", "The value 'b' entered for the default value is not in the list."},
      {"", "1", false, "", "Number", "", "You must enter at least 1 character(s) in this field."},
      {"When", "soon", false, "", "Date", "", "Date Value Given is Invalid"},
      // A quote inside an item is doubled, so the macro reads back whole.
      {"Say \"hi\"", "x", false, "", "String", "PROMPT(\"Say \"\"hi\"\"\", \"x\", String)", ""},
  };
  for (const Case& c : cases) {
    CDefinePromptDialog dialog;
    dialog.show();
    dialog.GetPromptBox()->setText(QString::fromUtf8(c.prompt));
    dialog.GetDefaultBox()->setText(QString::fromUtf8(c.defaultValue));
    dialog.GetAllowListBox()->setChecked(c.list);
    dialog.GetListBox()->setPlainText(QString::fromUtf8(c.listText));
    // Unless the combo box is editable, a text that is not among its entries leaves the selection
    // unchanged, so the type names in the table must match the entries.
    dialog.GetTypeBox()->setCurrentText(QString::fromUtf8(c.type));
    const QStringList messages = CollectMessages([&dialog] { dialog.accept(); });
    // A dialog that was never accepted keeps the result 0, which is Rejected, so an empty macro
    // stands for one that stayed open.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, *c.macro != '\0') << c.prompt;
    EXPECT_EQ(dialog.GetMacroText(), QString::fromUtf8(c.macro)) << c.prompt;
    // value(0) gives an empty string when no box showed, which matches the empty message of the
    // accepted rows.
    EXPECT_EQ(messages.value(0), QString::fromUtf8(c.message)) << c.prompt;
  }
}

TEST(DefinePromptDialogTest, StartsFromTheMacroOfTheCell) {
  CDefinePromptDialog dialog;
  // LoadFromMacro gives 1 for a macro it could read and 0 for a text it refuses; the checks below
  // mean nothing without the 1.
  ASSERT_EQ(dialog.LoadFromMacro(QStringLiteral("PROMPT(\"Age\", \"30\", Number)")), 1);
  dialog.show();
  EXPECT_EQ(dialog.GetPromptBox()->text(), QStringLiteral("Age"));
  EXPECT_EQ(dialog.GetDefaultBox()->text(), QStringLiteral("30"));
  EXPECT_EQ(dialog.GetTypeBox()->currentText(), QStringLiteral("Number"));
  EXPECT_FALSE(dialog.GetAllowListBox()->isChecked());
  EXPECT_FALSE(dialog.GetListBox()->isEnabled());
  // Emptying the default takes OK away.
  dialog.GetDefaultBox()->setText(QStringLiteral("  "));
  // Two spaces count as empty, so the default is judged without its surrounding blanks.
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());

  CDefinePromptDialog listed;
  ASSERT_EQ(listed.LoadFromMacro(QStringLiteral("PROMPT(\"Pick\", \"B\", LIST(\"A\", \"B\"), String)")), 1);
  listed.show();
  EXPECT_TRUE(listed.GetAllowListBox()->isChecked());
  // Each item is followed by a line feed, the last one too, which accept() takes without adding an
  // empty item.
  EXPECT_EQ(listed.GetListBox()->toPlainText(), QStringLiteral("A\nB\n"));
  // Other texts are no macro; a new prompt starts as one.
  CDefinePromptDialog fresh;
  // A macro with the prompt alone is refused, and so is the next one, which lacks its closing
  // bracket.
  EXPECT_EQ(fresh.LoadFromMacro(QStringLiteral("PROMPT(\"x\")")), 0);
  EXPECT_EQ(fresh.LoadFromMacro(QStringLiteral("PROMPT(\"x\"")), 0);
  fresh.show();
  EXPECT_EQ(fresh.GetPromptBox()->text(), QStringLiteral("Enter value:"));
  EXPECT_FALSE(fresh.GetOkButton()->isEnabled());
}

TEST(PromptValueDialogTest, ValuesAreCheckedByTypeAndTheListPicksTheDefaultInAnyCase) {
  // The default "north" selects the item "North", whereas the define dialog refuses "b" for a list
  // that holds "B".
  CPromptForListValue list(nullptr, QStringLiteral("Region"), QStringLiteral("north"),
                           {QStringLiteral("South"), QStringLiteral("North")}, QStringLiteral("String"));
  EXPECT_EQ(list.GetChoiceBox()->currentText(), QStringLiteral("North"));
  CPromptForListValue none(nullptr, QStringLiteral("Region"), QStringLiteral("East"), {QStringLiteral("North")},
                           QStringLiteral("String"));
  // A default that is not in the list leaves nothing selected rather than falling back to the
  // first item.
  EXPECT_EQ(none.GetChoiceBox()->currentIndex(), -1);

  struct Case {
    const char* type;
    const char* typed;
    bool accepted;
    // The value is the text ready to stand in SQL: a string is quoted with its apostrophes
    // doubled, a date becomes an ODBC date escape, and a number stays as typed.
    const char* value;
  } cases[] = {
      {"String", "O'Hara", true, "'O''Hara'"},
      {"Date", "2026-03-01", true, "{d '2026-03-01'}"},
      {"Date", "someday", false, ""},
      {"Number", "42.5", true, "42.5"},
      {"Number", "1; drop table t", false, ""},
  };
  for (const Case& c : cases) {
    CPromptForStringValue dialog(nullptr, QStringLiteral("Value"), QString(), QString::fromUtf8(c.type));
    dialog.GetValueBox()->setText(QString::fromUtf8(c.typed));
    const QStringList messages = CollectMessages([&dialog] { dialog.accept(); });
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
    EXPECT_EQ(messages.isEmpty(), c.accepted) << c.typed;
    QString value;
    // The value is read only after acceptance, so it stays empty for a refused entry and matches
    // the table.
    if (c.accepted) dialog.GetValue(value);
    EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.typed;
  }
}

TEST(PromptValueDialogTest, CancelOnTheSecondMacroCancelsTheExpansion) {
  const ScopedPromptDialogs prompts(nullptr);
  int asked = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&asked] {
    auto* dialog = qobject_cast<CPromptDialogBase*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // The count goes up before it is compared, so the first dialog is accepted with its default
    // and the next one is cancelled.
    ++asked == 1 ? dialog->accept() : dialog->reject();
  });
  timer.start(10);
  QString out;
  const int result = ExpandPromptMacros(
      QStringLiteral("a = PROMPT(\"A\", \"1\", Number) and b = PROMPT(\"B\", \"x\", LIST(\"x\", \"y\"), String)"), true,
      out);
  EXPECT_EQ(asked, 2);
  // Cancelling must be distinguishable both from a finished replacement and from a text without
  // macros, even though the first macro was already answered.
  EXPECT_NE(result, kPromptsReplaced);
  EXPECT_NE(result, kPromptsNone);
}

}  // namespace
}  // namespace vorrel
