// Box texts edited through the Text Editor: the box and its script lines
// change together and stay together through a rebuild, a save and a
// reopening, undo and redo; no other box or script line moves.

#include "windows/document/document_window_frame.h"

#include "engine/document/document_commands.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/script/script_text_lines.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

namespace vorrel::test {
namespace {

// A diagram view whose Text Editor is the real dialog, in which the test
// types a text and clicks OK.
class TypingDiagramView : public DviewBase {
 public:
  int EditObjectText(DiagramObject* object, TextContent& content) override {
    TextEditorDialog dialog(this);
    dialog.SetNotice(&notice);
    dialog.BindObject(object);
    dialog.show();
    TEXT_EDITOR_CTRL* editor = dialog.GetEditor();
    editor->selectAll();
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(typed);
    editor->setTextCursor(cursor);
    dialog.GetOkButton()->click();
    if (dialog.result() != QDialog::Accepted || !dialog.IsChanged()) return 0;
    dialog.GetResult(content);
    return 1;
  }
  QString typed;
  AnsweringNotice notice;
};

// Boxes of every kind: a plain first box, a decision with two branch
// children, a loop head with its UNTIL box, a box of two lines, the last box.
const QString kScript = QStringLiteral(
    "Orders\r\n\r\n[HEAD]\r\nReceive order.\r\nCheck stock?\r\n\t(Yes) Pack goods.\r\n\t(No) Order more.\r\n"
    "[LOOP]\r\nCount items.\r\n\tTake one.\r\n[UNTIL]\r\nAll counted?\r\nRecord the sale\r\nfor the books.\r\n"
    "Close order.\r\n");
enum BoxIndex { kFirst, kDecision, kYes, kNo, kLoopHead, kTakeOne, kUntil, kTwoLines, kLast };

// One box as the user sees it: its text without the label, lines joined by
// a blank and without the ";" that lets a text go on; and its script lines.
struct BoxView {
  QString shown;
  QString label;
  QStringList lines;
  bool operator==(const BoxView&) const = default;
};

QString Shown(const QString& text) {
  QStringList parts;
  for (QString part : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
    part = part.trimmed();
    if (part.endsWith(u';')) part.chop(1);
    if (!part.isEmpty()) parts << part;
  }
  return parts.join(u' ');
}

class BoxTextEditTest : public DocumentWindowTest {
 public:
  BoxTextEditTest() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }

  static std::unique_ptr<TestDocumentFrame> NewFrame(TypingDiagramView*& view) {
    view = new TypingDiagramView;
    auto frame = std::make_unique<TestDocumentFrame>(CZorbDoc::kViewCount, view);
    frame->ShowEditorPane();
    return frame;
  }

  static std::vector<BoxView> Views(TestDocumentFrame& frame) {
    std::vector<BoxView> out;
    const ScriptTextLines lines = frame.editor->Lines();
    for (Box* box : frame.document.GetCurrentModel()->GetBoxList()->GetBoxes()) {
      BoxView view{Shown(box->GetTextWithoutPrefix()), box->GetText().section(u')', 0, 0), {}};
      if (!box->GetText().startsWith(u'(')) view.label.clear();
      for (int line = box->GetFirstScriptLine(); line <= box->GetLastScriptLine(); ++line)
        view.lines << lines.GetLineText(line);
      out.push_back(view);
    }
    return out;
  }

  // Types the text into the box's Text Editor and clicks OK, as a double
  // click on the box does, then lets the posted messages run.
  static void Edit(TestDocumentFrame& frame, TypingDiagramView& view, int index, const QString& text) {
    Box* box = frame.document.GetCurrentModel()->GetBoxList()->GetBoxes().at(static_cast<size_t>(index));
    frame.Controller().GetSelection().SelectObject(box, 0);
    view.typed = text;
    view.OnEditObject();
    RunEventLoop();
  }

  // Every box but the edited one as before; the edited one as expected.
  static void ExpectOnlyChanged(const std::vector<BoxView>& before, const std::vector<BoxView>& after, int index,
                                const BoxView& expected) {
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "box " << i);
      EXPECT_EQ(after[i], static_cast<int>(i) == index ? expected : before[i])
          << after[i].shown.toStdString() << " | " << after[i].lines.join(u'|').toStdString();
    }
  }
};

TEST_F(BoxTextEditTest, EditsOfEveryKindOfBoxKeepEveryOtherBoxAndLineThroughRebuildSaveAndUndo) {
  struct Case {
    const char* name;
    int index;
    QString typed;
    QStringList lines;  // the box's script lines after OK
    int neighbour;      // a box edited next
  };
  const Case cases[] = {
      {"the first box, its end marker put back", kFirst, "Send the invoice now", {"Send the invoice now."}, kDecision},
      {"a decision keeps its question mark", kDecision, "Goods on hand", {"Goods on hand?"}, kFirst},
      {"a branch child keeps its label", kYes, "Pack and label.", {"\t(Yes) Pack and label."}, kNo},
      {"a loop head", kLoopHead, "Count the items.", {"Count the items."}, kTakeOne},
      {"a box of two lines becomes one", kTwoLines, "Record the sale.", {"Record the sale."}, kLast},
      {"the last box grows a line", kLast, "Close and file\nthe order.", {"Close and file", "the order."}, kTwoLines},
      {"a full stop inside and reserved characters", kTwoLines, "Stop.\n[HEAD] {note}\nthen go.",
       {"Stop. [HEAD] (note)", "then go."}, kUntil},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingDiagramView* view = nullptr;
    std::unique_ptr<TestDocumentFrame> frame = NewFrame(view);
    frame->Build(kScript);
    const QString originalScript = frame->editor->Lines().GetScriptText();
    const std::vector<BoxView> original = Views(*frame);
    ASSERT_EQ(original.size(), 9u);

    Edit(*frame, *view, c.index, c.typed);
    std::vector<BoxView> edited = Views(*frame);
    ASSERT_EQ(edited.size(), original.size());
    EXPECT_EQ(edited[static_cast<size_t>(c.index)].lines, c.lines);
    BoxView expected = edited[static_cast<size_t>(c.index)];
    EXPECT_EQ(expected.label, original[static_cast<size_t>(c.index)].label);
    ExpectOnlyChanged(original, edited, c.index, expected);

    // Built again from the script: the same boxes, the edited one showing
    // the text its lines hold.
    SendMessage(frame->editor, kMsgApplyScript);
    RunEventLoop();
    const std::vector<BoxView> rebuilt = Views(*frame);
    expected.shown = Shown(QString(c.lines.join(u'\r')).remove(QRegularExpression(QStringLiteral("^\\t*\\(\\w+\\)"))));
    ExpectOnlyChanged(original, rebuilt, c.index, expected);
    const QString editedScript = frame->editor->Lines().GetScriptText();

    // A neighbour edited next leaves the first edit alone.
    Edit(*frame, *view, c.neighbour, QStringLiteral("Neighbour"));
    const std::vector<BoxView> second = Views(*frame);
    ASSERT_EQ(second.size(), original.size());
    EXPECT_EQ(second[static_cast<size_t>(c.index)], expected);
    EXPECT_EQ(second[static_cast<size_t>(c.neighbour)].shown.left(9), QStringLiteral("Neighbour"));

    // Undo takes back the neighbour's edit, then this one, script and boxes
    // together; redo brings them again.
    frame->document.OnCommand(kDocCmdUndo);
    RunEventLoop();
    EXPECT_EQ(frame->editor->Lines().GetScriptText().toStdString(), editedScript.toStdString());
    frame->document.OnCommand(kDocCmdUndo);
    RunEventLoop();
    EXPECT_EQ(frame->editor->Lines().GetScriptText().toStdString(), originalScript.toStdString());
    EXPECT_EQ(Views(*frame), original);
    frame->document.OnCommand(kDocCmdRedo);
    RunEventLoop();
    EXPECT_EQ(frame->editor->Lines().GetScriptText().toStdString(), editedScript.toStdString());
    ExpectOnlyChanged(original, Views(*frame), c.index, expected);

    // Saved and opened again.
    const QString path = folder.filePath(QStringLiteral("edited.vrd"));
    ASSERT_TRUE(frame->document.OnSaveDocument(path)) << frame->document.GetLastMessage().toStdString();
    frame.reset();
    std::unique_ptr<TestDocumentFrame> reopened = NewFrame(view);
    ASSERT_TRUE(reopened->document.OnOpenDocument(path)) << reopened->document.GetLastMessage().toStdString();
    RunEventLoop();
    EXPECT_EQ(reopened->editor->Lines().GetScriptText().toStdString(), editedScript.toStdString());
    ExpectOnlyChanged(original, Views(*reopened), c.index, expected);
  }
}

TEST_F(BoxTextEditTest, EditingTheSameBoxAgainAndAgainKeepsTheScriptWhole) {
  TypingDiagramView* view = nullptr;
  std::unique_ptr<TestDocumentFrame> frame = NewFrame(view);
  frame->Build(kScript);
  const std::vector<BoxView> original = Views(*frame);
  const QString texts[] = {"Ship today.", "Ship\ntoday\nor tomorrow.", "Ship.", "Ship today."};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    Edit(*frame, *view, kFirst, text);
    SendMessage(frame->editor, kMsgApplyScript);
    RunEventLoop();
    std::vector<BoxView> now = Views(*frame);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(now[kFirst].shown, Shown(QString(text).replace(u'\n', u' ')));
    ExpectOnlyChanged(original, now, kFirst, now[kFirst]);
  }
}

}  // namespace
}  // namespace vorrel::test
