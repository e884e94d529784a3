/*
 * Opens the TextEditorDialog on boxes, connector lines, labels and titles, edits the text and
 * checks what OK, Cancel and the tool bar make of it. An object gets its TextContent first, then
 * the dialog takes a notice, is bound to the object and shown, and only then is it edited and
 * closed. The result is read back from the dialog; the object changes only where a test stores
 * that result in it. Rich text is compared by streaming it through a RichTextEditor of its own, so
 * the checks don't depend on the stream's exact bytes.
 */
#include "windows/script/text_editor_dialog.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/connector_line.h"
#include "engine/model/rect_object.h"
#include "engine/model/title_box.h"
#include "engine/platform/string_table.h"
#include "windows/script/expecting_notice.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/last_chosen_color.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vorrel;

namespace {

// A fresh editor writes the text out, so the stream holds no formatting beyond that editor's
// defaults.
MemoryBlock RichOf(const QString& text) {
  RichTextEditor editor;
  editor.InsertText(text);
  MemoryBlock out;
  editor.StreamOutToBuffer(out, 0);
  return out;
}

// The inverse of RichOf: it gives the plain text of a stream, with lines parted by \r.
QString TextOf(const MemoryBlock& rich) {
  RichTextEditor editor;
  editor.StreamInFromBuffer(rich, 0);
  return editor.GetText();
}

// With rich false the content carries plain text only, so the dialog has to start from that. The
// format is the object's own current style, so setting the text doesn't restyle it.
void SetText(DiagramObject& object, const QString& text, bool rich = true) {
  TextContent content;
  content.text = text;
  if (rich) content.richText = RichOf(text);
  content.format = object.GetTextStyle();
  object.SetTextContent(content);
}

// A free shape that is a box's description label.
class DescriptionLabel : public RectObject {
 public:
  // Both the shape kind and the box type are set here, before any dialog is bound to the label.
  DescriptionLabel() {
    SetKind(kFreeShapeKind);
    m_format.SetBoxType(TextEditorDialog::kDescriptionLabelType);
  }
  QString GetText() const override { return m_text; }
  void SetText(const QString& text) override { m_text = text; }
  BoxFormat* GetBoxFormat() override { return &m_format; }

 private:
  QString m_text;
  BoxFormat m_format;
};

// Replaces the editor's whole text as if typed.
void Retype(TextEditorDialog& dialog, const QString& text) {
  // Inserting at a cursor replaces its selection, so selecting everything first makes the new text
  // the whole content. Each \n in it starts a new paragraph, which the engine reports as \r.
  TEXT_EDITOR_CTRL* editor = dialog.GetEditor();
  editor->selectAll();
  QTextCursor cursor = editor->textCursor();
  cursor.insertText(text);
  editor->setTextCursor(cursor);
}

// The result is filled only when answer is 1; otherwise it stays as default constructed.
struct Outcome {
  int answer = 0;
  TextContent result;
};

// Opens the dialog on the object, lets edit change it and closes it with OK.
template <typename Edit>
Outcome EditAndConfirm(DiagramObject& object, Edit edit, test::ExpectingNotice* notice = nullptr) {
  // Declared before the dialog, so it outlives the dialog that holds a pointer to it. It expects
  // nothing, so a message in a test that passes no notice of its own is a failure.
  test::ExpectingNotice quiet;
  TextEditorDialog dialog;
  dialog.SetNotice(notice ? notice : &quiet);
  dialog.BindObject(&object);
  dialog.show();
  edit(dialog);
  // The click runs the OK handling before it returns, so the outcome can be read at once without
  // an event loop.
  dialog.GetOkButton()->click();
  Outcome outcome;
  // Both conditions are needed: an OK with nothing edited is accepted but unchanged, and a refused
  // OK leaves the dialog open. Either gives 0.
  outcome.answer = dialog.result() == QDialog::Accepted && dialog.IsChanged() ? 1 : 0;
  if (outcome.answer) dialog.GetResult(outcome.result);
  return outcome;
}

}  // namespace

TEST(TextEditorDialog, BoxLabelAndEndMarkerComeBackOnOk) {
  Box box;
  SetText(box, "(Yes) Is it ready?");
  TextEditorDialog dialog;
  test::ExpectingNotice notice;
  dialog.SetNotice(&notice);
  dialog.BindObject(&box);
  dialog.show();
  // Only "(Yes)" is cut off for editing; the space after it stays, and so does the question mark,
  // which is also remembered as the end marker.
  EXPECT_EQ(dialog.GetEditor()->Engine().GetText(), " Is it ready?");
  EXPECT_EQ(dialog.GetEndMarker(), "?");

  const Outcome outcome = EditAndConfirm(box, [](TextEditorDialog& d) { Retype(d, "Is it done"); });
  ASSERT_EQ(outcome.answer, 1);
  // The typed text has neither label nor question mark, and both come back. Retype also overwrote
  // the leading space, so the rich text joins the label directly to the text, while the plain text
  // has a space between them.
  EXPECT_EQ(TextOf(outcome.result.richText), "(Yes)Is it done?");
  EXPECT_EQ(outcome.result.text, "(Yes) Is it done?");
}

TEST(TextEditorDialog, BoxLinesGetSemicolonsAndTheirDepthAndLoseItOnReopening) {
  Box box;
  box.SetDepth(2);
  SetText(box, "Step");
  Outcome outcome = EditAndConfirm(box, [](TextEditorDialog& d) { Retype(d, "Check:\nthe parts\n\n"); });
  ASSERT_EQ(outcome.answer, 1);
  // Depth 2 puts two tabs before each line. The first line gets a semicolon, the last one doesn't,
  // and the empty lines at the end are dropped.
  EXPECT_EQ(TextOf(outcome.result.richText), "\t\tCheck:;\r\t\tthe parts");

  box.SetTextContent(outcome.result);
  TextEditorDialog again;
  again.BindObject(&box);
  again.show();
  // Reopening strips the tabs that show the depth, so they don't pile up with every edit. The
  // semicolon is part of the text by now and stays.
  EXPECT_EQ(again.GetEditor()->Engine().GetText(), "Check:;\rthe parts");
}

TEST(TextEditorDialog, CollapsedBranchSaysSoAndStillOpens) {
  Box head;
  Box child;
  head.GetFormat().SetBoxType(kBoxTypeTreeHead);
  head.AddChild(&child);
  head.SetExpandState(0);
  SetText(head, "Branch head");
  // Checks the set-up: the message is about a branch that can be expanded, so the box type, the
  // child and the collapsed state must together have made one.
  ASSERT_TRUE(head.IsExpandable());
  test::ExpectingNotice notice;
  // The message comes while the dialog is being bound and shown, so it is queued as expected
  // beforehand and the notice is set before BindObject.
  notice.Expect(LoadResourceString(TextEditorDialog::kBranchCollapsedId));
  TextEditorDialog dialog;
  dialog.SetNotice(&notice);
  dialog.BindObject(&head);
  dialog.show();
  EXPECT_TRUE(notice.AllShown());
  EXPECT_EQ(dialog.GetEditor()->Engine().GetText(), "Branch head");
}

TEST(TextEditorDialog, ConnectorTextTypedOnTwoLinesStaysOneLine) {
  ConnectorLine line;
  SetText(line, "", false);
  const Outcome outcome = EditAndConfirm(line, [](TextEditorDialog& d) {
    QTest::keyClicks(d.GetEditor(), "yes");
    QTest::keyClick(d.GetEditor(), Qt::Key_Return);
    QTest::keyClicks(d.GetEditor(), "go  ");
  });
  ASSERT_EQ(outcome.answer, 1);
  // Return types a bar instead of breaking the line, and the two spaces after "go" are trimmed.
  // Plain and rich text must agree on this.
  EXPECT_EQ(outcome.result.text, "yes|go");
  EXPECT_EQ(TextOf(outcome.result.richText), "yes|go");
}

TEST(TextEditorDialog, DescriptionLabelAndTitleLoseTheirEmptyLines) {
  DescriptionLabel label;
  SetText(label, "Note");
  Outcome outcome = EditAndConfirm(label, [](TextEditorDialog& d) { Retype(d, "Note\n\nmore\n\n"); });
  ASSERT_EQ(outcome.answer, 1);
  // A description label loses only the empty lines at its end; the one between "Note" and "more"
  // is kept.
  EXPECT_EQ(TextOf(outcome.result.richText), "Note\r\rmore");

  TitleBox title;
  SetText(title, "Title");
  outcome = EditAndConfirm(title, [](TextEditorDialog& d) {
    Retype(d, "Title\n\nSub title\n");
    d.OnCommand(FormatToolBar::kAlignRightId);
  });
  ASSERT_EQ(outcome.answer, 1);
  // A title, unlike the label, also loses the empty line in the middle.
  EXPECT_EQ(TextOf(outcome.result.richText), "Title\rSub title");
  RichTextEditor read;
  read.StreamInFromBuffer(outcome.result.richText, 0);
  // The right alignment commanded above doesn't reach the result: both remaining lines are still
  // 0, where right would be 2.
  EXPECT_EQ(read.GetLineAlignments(), (std::vector<quint8>{0, 0}));
}

TEST(TextEditorDialog, OkWithoutAnEditAndCancelReportNoChange) {
  Box box;
  SetText(box, "Unchanged");
  // Binding and showing alone must not count as an edit.
  EXPECT_EQ(EditAndConfirm(box, [](TextEditorDialog&) {}).answer, 0);

  TextEditorDialog dialog;
  dialog.BindObject(&box);
  dialog.show();
  Retype(dialog, "Changed");
  dialog.GetCancelButton()->click();
  EXPECT_FALSE(dialog.IsChanged());
  TextContent result;
  // After Cancel the dialog hands out nothing, neither the old text nor the typed one, so the
  // record stays empty. The editor is emptied as well.
  dialog.GetResult(result);
  EXPECT_TRUE(result.text.isEmpty());
  EXPECT_TRUE(result.richText.IsEmpty());
  EXPECT_TRUE(dialog.GetEditor()->Engine().GetText().isEmpty());
}

TEST(TextEditorDialog, EmptyBoxTextIsRefusedAndTheDialogStaysOpen) {
  Box box;
  SetText(box, "Something");
  test::ExpectingNotice notice;
  notice.Expect(LoadResourceString(TextEditorDialog::kEmptyBoxTextId));
  TextEditorDialog dialog;
  dialog.SetNotice(&notice);
  dialog.BindObject(&box);
  dialog.show();
  // Two spaces count as empty text. OK then gives the message and leaves the dialog open, so the
  // test has to close it with reject.
  Retype(dialog, "  ");
  dialog.GetOkButton()->click();
  EXPECT_TRUE(notice.AllShown());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.IsChanged());
  dialog.reject();
}

TEST(TextEditorDialog, EntryPointRunsTheDialogModally) {
  Box box;
  SetText(box, "Old");
  TextContent record;
  // EditObjectText blocks until its dialog closes, so the answer is queued beforehand. The timer
  // fires inside the dialog's own event loop, where the dialog is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TextEditorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Retype(*dialog, "New");
    dialog->GetOkButton()->click();
  });
  EXPECT_EQ(EditObjectText(nullptr, &box, record, 720), 1);
  EXPECT_EQ(record.text, "New");
  // No answer is queued for this call, so with a null object it must return 0 without waiting in a
  // dialog.
  EXPECT_EQ(EditObjectText(nullptr, nullptr, record, 720), 0);
}

TEST(TextEditorDialog, EffectsColourAndAlignmentApplyToTheSelectionAndShowInTheToolBar) {
  ConnectorLine line;
  SetText(line, "one two three", false);
  TextEditorDialog dialog;
  test::ExpectingNotice notice;
  dialog.SetNotice(&notice);
  dialog.BindObject(&line);
  dialog.show();
  TEXT_EDITOR_CTRL* editor = dialog.GetEditor();
  FormatToolBar* bar = dialog.GetToolBar();
  QTextCursor cursor = editor->textCursor();
  // Positions 4 to 7 span "two" in "one two three". Position 5, checked below, lies inside it, and
  // position 1 lies in "one", which must stay plain.
  cursor.setPosition(4);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);

  bar->GetAction(FormatToolBar::kBoldId)->trigger();
  bar->GetAction(FormatToolBar::kItalicId)->trigger();
  bar->GetAction(FormatToolBar::kUnderlineId)->trigger();
  bar->GetAction(FormatToolBar::kStrikeOutId)->trigger();
  // The colour button applies the colour last chosen for this kind. That is kept outside the
  // dialog, so the test sets it first and puts it back to automatic at the end.
  SetLastChosenColor(kTextColorKind, RGB(0, 128, 0));
  bar->GetAction(FormatToolBar::kTextColorId)->trigger();
  const QTextCharFormat format = editor->Engine().GetCharFormatAt(5);
  EXPECT_EQ(format.fontWeight(), QFont::Bold);
  EXPECT_TRUE(format.fontItalic());
  EXPECT_TRUE(format.fontUnderline());
  EXPECT_TRUE(format.fontStrikeOut());
  EXPECT_EQ(format.foreground().color(), QColor(0, 128, 0));
  EXPECT_NE(editor->Engine().GetCharFormatAt(1).fontWeight(), QFont::Bold);
  EXPECT_TRUE(bar->GetAction(FormatToolBar::kBoldId)->isChecked());

  // Toggling again takes bold off; a selection over plain and bold text
  // shows the button checked, as its bit is left out of the mask.
  bar->GetAction(FormatToolBar::kBoldId)->trigger();
  EXPECT_NE(editor->Engine().GetCharFormatAt(5).fontWeight(), QFont::Bold);
  EXPECT_FALSE(bar->GetAction(FormatToolBar::kBoldId)->isChecked());
  bar->GetAction(FormatToolBar::kBoldId)->trigger();
  cursor.setPosition(0);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
  EXPECT_TRUE(bar->GetAction(FormatToolBar::kBoldId)->isChecked());
  // Without KeepAnchor the selection collapses to a caret in the plain "one". Moving the cursor is
  // enough to refresh the button; no command is run.
  cursor.setPosition(1);
  editor->setTextCursor(cursor);
  EXPECT_FALSE(bar->GetAction(FormatToolBar::kBoldId)->isChecked());

  // Alignment works on the caret's paragraph, so no selection is needed. The dialog also takes it
  // as its default alignment, and one of the alignment buttons is checked at a time.
  bar->GetAction(FormatToolBar::kAlignRightId)->trigger();
  EXPECT_EQ(editor->Engine().GetLineAlignments(), (std::vector<quint8>{2}));
  EXPECT_EQ(dialog.GetDefaultAlignment(), 2);
  EXPECT_TRUE(bar->GetAction(FormatToolBar::kAlignRightId)->isChecked());
  EXPECT_FALSE(bar->GetAction(FormatToolBar::kAlignCentreId)->isChecked());
  SetLastChosenColor(kTextColorKind, kAutomaticColor);
  dialog.reject();
}

TEST(TextEditorDialog, FontNotificationAppliesToTheSelection) {
  ConnectorLine line;
  SetText(line, "abc", false);
  TextEditorDialog dialog;
  dialog.BindObject(&line);
  dialog.show();
  dialog.GetEditor()->selectAll();
  MaskedCharFormat format;
  // The mask names the one property to apply, so the other fields of the format are ignored. The
  // height is in twentieths of a point: 480 / 20 = 24.
  format.mask = MaskedCharFormat::kMaskSize;
  format.format.height = 480;
  // Emitting the bar's signal stands for a choice made in its size box. The dialog applies it to
  // the selection and then shows the new size in the bar.
  emit dialog.GetToolBar()->FormatChanged(format);
  EXPECT_EQ(dialog.GetEditor()->Engine().GetCharFormatAt(1).fontPointSize(), 24.0);
  EXPECT_EQ(dialog.GetToolBar()->GetSizeCombo()->currentText(), "24");
  dialog.reject();
}

TEST(TextEditorDialog, RendersFormattedTextForAPersonToLookAt) {
  Box box;
  RichTextEditor source;
  source.InsertText("Check the order\rthen ship it");
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(200, 0, 0));
  // The range is half open: 6 to 15 covers "the order".
  source.ApplyCharFormat(6, 15, bold);
  TextContent content;
  content.text = "Check the order\rthen ship it";
  source.StreamOutToBuffer(content.richText, 0);
  box.SetTextContent(content);
  TextEditorDialog dialog;
  dialog.BindObject(&box);
  dialog.resize(520, 220);
  dialog.show();
  QImage image(dialog.size(), QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is filled before the dialog is drawn into it.
  image.fill(Qt::white);
  dialog.render(&image);
  const QString folder = QCoreApplication::applicationDirPath() + "/text_editor_demo";
  QDir().mkpath(folder);
  // Saving is the one thing checked here; how the picture looks is left to the person opening it.
  EXPECT_TRUE(image.save(folder + "/text_editor_dialog.png"));
  dialog.reject();
}

namespace {

// "Check the stock twice" with a word in each run format: bold, italic,
// coloured and in another font.
MemoryBlock FormattedWords(quint8 alignment) {
  // The ranges are half-open offsets into the text: "Check" 0 to 5, "the" 6 to 9, "stock" 10 to 15
  // and "twice" 16 to 21. Effects and colour go to the current selection, whereas ApplyCharFormat
  // is given its range.
  RichTextEditor editor;
  editor.InsertText(QStringLiteral("Check the stock twice"));
  editor.SetSelection(0, 5);
  editor.SetSelectionEffects(RichTextEditor::kEffectBold, RichTextEditor::kEffectBold);
  editor.SetSelection(6, 9);
  editor.SetSelectionEffects(RichTextEditor::kEffectItalic, RichTextEditor::kEffectItalic);
  editor.SetSelection(10, 15);
  editor.SetSelectionColor(RGB(200, 0, 0));
  editor.SetSelection(16, 21);
  QTextCharFormat courier;
  courier.setFontFamilies({QStringLiteral("Courier New")});
  editor.ApplyCharFormat(16, 21, courier);
  editor.SetLineAlignment(ParaFormatFromAlignment(alignment), -1);
  MemoryBlock out;
  editor.StreamOutToBuffer(out, 0);
  return out;
}

// The run formats at the four words, wherever they stand in the text, and
// the alignment of its paragraph, which the box's layout reads from it.
void ExpectWordFormats(const MemoryBlock& rich, const char* last, quint8 alignment, const char* step) {
  SCOPED_TRACE(step);
  RichTextEditor read;
  read.StreamInFromBuffer(rich, 0);
  const QString text = read.GetText();
  // One past the word's start lies inside the word, clear of the border with the run before it. In
  // the unchanged text "stock" starts at 10, so position 11 is read.
  const auto at = [&](const char* word) { return read.GetCharFormatAt(static_cast<int>(text.indexOf(word)) + 1); };
  EXPECT_EQ(at("Check").fontWeight(), QFont::Bold);
  EXPECT_TRUE(at("the").fontItalic());
  // Shows that the bold of "Check" hasn't spread to the next word.
  EXPECT_FALSE(at("the").fontWeight() == QFont::Bold);
  EXPECT_EQ(at("stock").foreground().color(), QColor(200, 0, 0));
  EXPECT_TRUE(at(last).fontFamilies().toStringList().contains(QStringLiteral("Courier New")));
  EXPECT_EQ(read.GetLineAlignments(), (std::vector<quint8>{alignment}));
}

}  // namespace

// A box's text keeps the alignment of its lines and the format of its runs
// through OK: with nothing changed nothing is reported, a letter typed and
// deleted changes nothing either, and a word changed changes that word alone.
TEST(TextEditorDialog, AlignmentsAndRunFormatsSurviveOkWithAndWithoutAnEdit) {
  const struct {
    const char* name;
    quint8 alignment;
  } alignments[] = {{"left", kAlignLeft}, {"centre", kAlignCentre}, {"right", kAlignRight}};
  for (const auto& a : alignments) {
    SCOPED_TRACE(a.name);
    Box box;
    TextContent content;
    content.text = QStringLiteral("Check the stock twice");
    content.richText = FormattedWords(a.alignment);
    content.format = box.GetTextStyle();
    // The alignment stands in three places: the rich text, the format's alignment and its list of
    // lines. All three agree here, so a difference found later comes from the dialog.
    content.format.alignment = a.alignment;
    content.format.lines = {a.alignment};
    box.SetTextContent(content);

    // The dialog shows the box's alignment on its line and its button.
    {
      TextEditorDialog shown;
      test::ExpectingNotice notice;
      shown.SetNotice(&notice);
      shown.BindObject(&box);
      shown.show();
      EXPECT_EQ(shown.GetEditor()->Engine().GetLineAlignments(), (std::vector<quint8>{a.alignment}));
      EXPECT_EQ(shown.GetDefaultAlignment(), a.alignment);
      shown.reject();
    }
    // Holds for centred and right text too: aligning the lines for display must not mark the text
    // as changed.
    EXPECT_EQ(EditAndConfirm(box, [](TextEditorDialog&) {}).answer, 0);
    // The Editor names the box's lines left as its script lines stand; the
    // box draws them as its rich text aligns them, and so does the dialog.
    {
      TextContent fromEditor = content;
      fromEditor.format.lines = {kAlignLeft};
      Box written;
      written.SetTextContent(fromEditor);
      TextEditorDialog shown;
      shown.BindObject(&written);
      shown.show();
      EXPECT_EQ(shown.GetEditor()->Engine().GetLineAlignments(), (std::vector<quint8>{a.alignment}));
      shown.reject();
    }

    Outcome typed = EditAndConfirm(box, [](TextEditorDialog& d) {
      QTextCursor cursor = d.GetEditor()->textCursor();
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(QStringLiteral("x"));
      cursor.deletePreviousChar();
    });
    // Either answer is accepted, since the document was touched but ends up as it was. If a change
    // is reported, its format, text and runs must match what the box already had.
    if (typed.answer) {
      EXPECT_EQ(typed.result.format, box.GetTextStyle());
      EXPECT_EQ(typed.result.text, box.GetText());
      ExpectWordFormats(typed.result.richText, "twice", a.alignment, "a letter typed and deleted");
      box.SetTextContent(typed.result);
    }

    Outcome word = EditAndConfirm(box, [](TextEditorDialog& d) {
      RichTextEditor& engine = d.GetEditor()->Engine();
      const int from = static_cast<int>(engine.GetText().indexOf(QStringLiteral("twice")));
      QTextCursor cursor = d.GetEditor()->textCursor();
      // "twice" starts at 16, so 17 to 21 selects "wice" and the insertion makes "thrice". The t
      // stays, so the replacement is made inside the Courier New run rather than at its edge.
      cursor.setPosition(from + 1);
      cursor.setPosition(from + 5, QTextCursor::KeepAnchor);
      d.GetEditor()->setTextCursor(cursor);
      cursor.insertText(QStringLiteral("hrice"));
    });
    ASSERT_EQ(word.answer, 1);
    EXPECT_EQ(word.result.text, "Check the stock thrice");
    EXPECT_EQ(word.result.format.alignment, a.alignment);
    EXPECT_EQ(word.result.format.lines, (std::vector<quint8>{a.alignment}));
    ExpectWordFormats(word.result.richText, "thrice", a.alignment, "one word changed");
    // Storing the result and opening the box again checks the full round trip, not just the record
    // handed back.
    box.SetTextContent(word.result);
    TextEditorDialog reopened;
    reopened.BindObject(&box);
    reopened.show();
    EXPECT_EQ(reopened.GetEditor()->Engine().GetLineAlignments(), (std::vector<quint8>{a.alignment}));
    reopened.reject();
  }
}
