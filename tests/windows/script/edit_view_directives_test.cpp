// The directive menu that "[" on a blank line opens, and what its items
// insert.

#include "windows/script/editor_test_frame.h"

#include "engine/model/default_formats.h"
#include "engine/script/default_box_texts.h"
#include "engine/script/script_language.h"

#include <QMenu>
#include <QRegularExpression>

#include <set>

namespace vorrel::test {
namespace {

// Line 3 is blank between two structures; line 6 is the last, empty line.
const QString kDirectivesScript = QStringLiteral("Title\r\n\r\nBoss.\r\n\r\nOther.\r\n\tChild.\r\n");

// Opens the directive menu the way a user does, by typing, and then works on the QMenu itself.
// Tests trigger the items directly, so the menu need not stay on screen.
class DirectiveTest : public EditorTest {
 protected:
  // Types "[" at the start of the line and gives the menu it opened.
  QMenu* OpenMenuAt(int line) {
    PlaceCaretInLine(line, 0);
    Type("[");
    // The menu is asked for after the event loop has run, not straight after the key.
    RunEventLoop();
    QMenu* menu = editor.GetDirectiveMenu();
    // Hiding it lets the test go on without an open popup; its actions can still be triggered.
    if (menu) menu->hide();
    return menu;
  }
  // Searches depth first, going into a submenu before looking at the item that opens it, and
  // returns null when no item has the command.
  static QAction* FindAction(QMenu* menu, int id) {
    for (QAction* action : menu->actions()) {
      if (action->menu())
        if (QAction* found = FindAction(action->menu(), id)) return found;
      // An item without data would read as command 0, so the validity is checked first.
      if (action->data().isValid() && action->data().toInt() == id) return action;
    }
    return nullptr;
  }
  // Looks at the top level alone and compares the whole title; null when there is none.
  static QMenu* Submenu(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions())
      if (action->menu() && action->text() == title) return action->menu();
    return nullptr;
  }
  static QStringList Texts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
  }
};

// Compares a bracket typed after text with one typed after nothing but blanks and tabs.
TEST_F(DirectiveTest, TheMenuOpensForABracketOnABlankLineOnly) {
  Load(kDirectivesScript);
  QMenu* menu = OpenMenuAt(3);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Texts(menu).mid(0, 5), (QStringList{"BEGIN", "BYLINE", "COLOR", "DESCRIPTION", "END"}));
  // After other text on the line, or with blanks and tabs before it.
  PlaceCaretInLine(2, 5);
  Type("[");
  RunEventLoop();
  // The editor still holds the earlier menu, the same object and hidden, so the second bracket
  // opened nothing.
  EXPECT_EQ(editor.GetDirectiveMenu(), menu);
  EXPECT_FALSE(menu->isVisible());
  PlaceCaretInLine(1, 0);
  Type(" \t[");
  RunEventLoop();
  ASSERT_NE(editor.GetDirectiveMenu(), nullptr);
  EXPECT_TRUE(editor.GetDirectiveMenu()->isVisible());
  editor.GetDirectiveMenu()->hide();
}

TEST_F(DirectiveTest, EveryItemInsertsItsDirectiveWithTheSelectionForOvertyping) {
  struct Case {
    int id;
    const char* line;      // the line after the item
    const char* selected;  // the selection after the item; the caret position when empty
    int caretColumn;
  };
  // The caret stands at the end of the selection. "[LINETEXT=" has 10 characters and "Text" 4,
  // hence 14. Where an argument is still to be typed, as in "[LINK=]", the caret waits at 6,
  // before the closing bracket; items without an argument leave it behind the bracket.
  const Case cases[] = {
      {33241, "[BEGIN]", "", 7},
      {33242, "[BYLINE]", "", 8},
      {33244, "[END]", "", 5},
      {33246, "[FLOW]", "", 6},
      {33247, "[HEAD]", "", 6},
      {33248, "[LINETEXT=Text]", "Text", 14},
      {33249, "[LINK=]", "", 6},
      {33250, "[LINKTO=]", "", 8},
      {33252, "[TREE]", "", 6},
      {33253, "[UNTIL]", "", 7},
      {33254, "[SHAPE=2]", "2", 8},
      {33411, "[GOTOLOGIC]", "", 11},
      {33321, "[DESCRIPTION=Text]", "Text", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Load(kDirectivesScript);
    QMenu* menu = OpenMenuAt(3);
    ASSERT_NE(menu, nullptr);
    QAction* action = FindAction(menu, c.id);
    ASSERT_NE(action, nullptr);
    action->trigger();
    // The bracket typed to open the menu is already in the line, so the item has to complete it
    // and not add a second one.
    EXPECT_EQ(editor.Lines().GetLineText(3), QString::fromLatin1(c.line));
    EXPECT_EQ(editor.textCursor().selectedText(), QString::fromLatin1(c.selected));
    EXPECT_EQ(editor.textCursor().position() - editor.Lines().GetLineStart(3), c.caretColumn);
    EXPECT_EQ(editor.Lines().GetLineText(4), QStringLiteral("Other.")) << "no line added inside the text";
    // The layer's script matches the editor's text right after the item, before the event loop
    // runs.
    EXPECT_EQ(Model()->GetScriptText(), Text());
    // Finishes the work left from this case before the next one loads its script.
    RunEventLoop();
  }
  // The first colour of the script's table.
  const QString colour = ScriptColourTable[0].name.toString();
  Load(kDirectivesScript);
  // Colour items are numbered from this id in the order of the table, so the first id stands for
  // entry 0.
  FindAction(OpenMenuAt(3), EditViewBase::kFirstColorId)->trigger();
  EXPECT_EQ(editor.Lines().GetLineText(3), "[COLOR=" + colour + "]");
  EXPECT_EQ(editor.textCursor().selectedText(), colour);
  RunEventLoop();
}

TEST_F(DirectiveTest, OnTheLastLineAnItemAddsALineBreakAndDescriptionRemembersItsSide) {
  Load(kDirectivesScript);
  QMenu* menu = OpenMenuAt(6);
  ASSERT_NE(menu, nullptr);
  FindAction(menu, EditViewBase::kDescriptionRightId)->trigger();
  EXPECT_EQ(editor.Lines().GetLineText(6), QStringLiteral("[DESCRIPTION=Text]"));
  // The script has seven lines, 0 to 6, and the item ends its own line with a break, which makes
  // eight.
  EXPECT_EQ(editor.Lines().GetLineCount(), 8);
  // The side is held by the editor and does not appear in the inserted text, which is the same as
  // for the plain description item.
  EXPECT_EQ(editor.GetDescriptionSide(), 2);
  Type("Note");
  EXPECT_EQ(editor.GetDescriptionSide(), 0) << "the next character takes it";
  RunEventLoop();
}

TEST_F(DirectiveTest, FishboneInAnEmptyLayerTurnsTheDiagram) {
  Load(QString());
  // The layer must have no boxes, for this test is about the item's effect on an empty diagram.
  ASSERT_EQ(Boxes()->GetCount(), 0);
  QMenu* menu = OpenMenuAt(1);
  ASSERT_NE(menu, nullptr);
  FindAction(menu, 33245)->trigger();
  EXPECT_EQ(editor.Lines().GetLineText(1), QStringLiteral("[FISHBONE]"));
  // The item changes the diagram's direction along with the text, and does so before the event
  // loop runs.
  EXPECT_EQ(Model()->GetDiagramDirection(), 1);
  RunEventLoop();
}

TEST_F(DirectiveTest, LoopInsertsTheLoopTemplateAfterTheLine) {
  Load(kDirectivesScript);
  QMenu* menu = OpenMenuAt(3);
  ASSERT_NE(menu, nullptr);
  FindAction(menu, 33251)->trigger();
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  const int inside = std::max(1, GetDefaultFormats().GetShapeEntry(3).value);
  EXPECT_EQ(editor.Lines().GetLineText(3), QStringLiteral("[LOOP]"));
  EXPECT_EQ(editor.Lines().GetLineText(4), texts.GetText(kTextLoopHead));
  EXPECT_EQ(editor.Lines().GetLineText(5), "\t" + texts.GetText(kTextFirstInLoop));
  EXPECT_EQ(editor.Lines().GetLineText(5 + inside), QStringLiteral("[UNTIL]"));
  EXPECT_EQ(editor.Lines().GetLineText(6 + inside), texts.GetText(kTextLoopEnd));
  EXPECT_EQ(editor.Lines().GetLineText(7 + inside), QStringLiteral("Other."));
  RunEventLoop();
  // The template's lines become boxes once the event loop has run.
  EXPECT_NE(BoxOf(texts.GetText(kTextLoopHead)), nullptr);
  EXPECT_EQ(LinesOf("Other."), std::pair(7 + inside, 7 + inside));
}

// The two submenus draw on opposite sides: GOTO offers the labels that exist in the script, LABEL
// the targets that its GOTO statements name. "Near" is a target without a label, so it is missing
// from the first list.
TEST_F(DirectiveTest, LabelsTargetsAndColoursAreListedAndAutoTakesANewLabelName) {
  Load("Title\r\n\r\nBoss.\r\n[GOTO=Far;Near]\r\n\tFirst.\r\n\r\n[LABEL=Far]\r\nOther.\r\n");
  QMenu* menu = OpenMenuAt(5);
  ASSERT_NE(menu, nullptr);
  const QString autoText = QStringLiteral("AUTO");
  EXPECT_EQ(Texts(Submenu(menu, "GOTO")), (QStringList{autoText, "Far"}));
  EXPECT_EQ(Texts(Submenu(menu, "LABEL")), (QStringList{autoText, "Far", "Near"}));
  const QStringList colours = Texts(Submenu(menu, "COLOR"));
  EXPECT_EQ(colours.value(0), ScriptColourTable[0].name.toString());
  EXPECT_LE(colours.size(), EditViewBase::kMaxListedColors);
  // Target items are numbered from this id in list order, AUTO not counted, so "Near" is the
  // second, at offset 1.
  EXPECT_EQ(FindAction(menu, EditViewBase::kFirstLabelTargetId + 1)->text(), QStringLiteral("Near"));

  FindAction(menu, EditViewBase::kFirstLabelTargetId + 1)->trigger();
  EXPECT_EQ(editor.Lines().GetLineText(5), QStringLiteral("[LABEL=Near]"));
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("Near"));
  RunEventLoop();

  // Counted afresh, because the last line is wanted whatever the first item did to the text.
  menu = OpenMenuAt(editor.Lines().GetLineCount() - 1);
  ASSERT_NE(menu, nullptr);
  FindAction(menu, EditViewBase::kGotoAutoId)->trigger();
  const QString inserted = editor.Lines().GetLineText(editor.Lines().GetLineCount() - 1);
  // The name that AUTO makes up is an "L" with four digits; the digits themselves are left open.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[GOTO=L\\d{4}\\]$")).match(inserted).hasMatch())
      << inserted.toStdString();
  RunEventLoop();
}

TEST_F(DirectiveTest, AMenuNeverGivesTwoItemsOneCommand) {
  QString script = QStringLiteral("Title\r\n\r\nBoss.\r\n");
  // QString::arg fills in both places of %1, so each label and its step get the same number.
  for (int i = 0; i < 30; ++i) script += QStringLiteral("[LABEL=N%1]\r\n\tStep %1.\r\n").arg(i);
  Load(script);
  QMenu* menu = OpenMenuAt(editor.Lines().GetLineCount() - 1);
  ASSERT_NE(menu, nullptr);
  // Thirty labels are more than the menu lists, so the submenu is full: the limit plus the AUTO
  // item.
  EXPECT_EQ(Submenu(menu, "GOTO")->actions().size(), 1 + EditViewBase::kMaxListedLabels);
  std::set<int> ids;
  // A std::function, since the lambda calls itself for the submenus and needs a name for that.
  std::function<void(QMenu*)> collect = [&](QMenu* m) {
    for (QAction* action : m->actions()) {
      if (action->menu()) collect(action->menu());
      if (!action->data().isValid()) continue;
      // The set refuses an id it already holds, which is how a repeated command shows up; the
      // message names it.
      EXPECT_TRUE(ids.insert(action->data().toInt()).second) << action->data().toInt();
    }
  };
  collect(menu);
}

}  // namespace
}  // namespace vorrel::test
