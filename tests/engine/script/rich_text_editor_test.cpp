/*
 * Exercises a rich text editor as a text buffer with character formats and one alignment per line.
 * Text goes in, an edit or stream call changes it, and the tests read back text, positions,
 * alignments or formats. Positions count characters and a line break is a single one, whatever
 * form it had on input. Many calls work on the current selection, so setting it first is part of
 * the test, and streaming takes 0 for the whole text and 1 for the selection.
 */
#include "engine/platform/log_font.h"
#include "engine/platform/memory_block.h"
#include "engine/script/rich_text_editor.h"
#include "engine/util/font_table.h"

#include <QFont>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// Each cleaning step gets a new editor, so no selection, buffer or format carries over from the
// case before.
QString Cleaned(const QString& text, void (*clean)(RichTextEditor&)) {
  RichTextEditor editor;
  editor.InsertText(text);
  clean(editor);
  return editor.GetText();
}

}  // namespace

// The two numberings swap right and centre: paragraph values 1, 2 and 3 are left, right and
// centre, while alignment codes 0, 1 and 2 are left, centre and right. Values outside the range
// fall to centre, as 4 and 7 show.
TEST(RichTextEditor, AlignmentCodesAndParagraphValuesConvert) {
  EXPECT_EQ(AlignmentFromParaFormat(1), 0);
  EXPECT_EQ(AlignmentFromParaFormat(2), 2);
  EXPECT_EQ(AlignmentFromParaFormat(3), 1);
  EXPECT_EQ(AlignmentFromParaFormat(4), 1);
  EXPECT_EQ(ParaFormatFromAlignment(0), 1);
  EXPECT_EQ(ParaFormatFromAlignment(1), 3);
  EXPECT_EQ(ParaFormatFromAlignment(2), 2);
  EXPECT_EQ(ParaFormatFromAlignment(7), 3);
}

// Nested braces go as one group, and a brace without its partner stays. ReplaceAll ignores case
// and doesn't search its own output, or replacing "x" by "xx" would never end; an empty search
// text does nothing. RemoveEmptyLines strips only the end of the text with 0 and inner empty lines
// too with 1. CutLabelPrefix takes just the parentheses and what they hold, so the blanks on both
// sides remain.
TEST(RichTextEditor, CleansBoxText) {
  struct Case {
    QString text;
    void (*clean)(RichTextEditor&);
    QString expected;
  };
  const Case cases[] = {
      {"a{b}c{d}e", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "ace"},
      {"a}b", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "a}b"},
      {"x{a{b}c}y", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "xy"},
      {"\t\ta\n\tb\tc", [](RichTextEditor& e) { e.RemoveLeadingTabs(); }, "a\rb\tc"},
      {"a{b", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "a{b"},
      {"}a{b}c", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "}ac"},
      {"  (A) word", [](RichTextEditor& e) { e.CutLabelPrefix("  (A) word"); }, "   word"},
      {"word (A)", [](RichTextEditor& e) { e.CutLabelPrefix("word (A)"); }, "word (A)"},
      {"(A word", [](RichTextEditor& e) { e.CutLabelPrefix("(A word"); }, "(A word"},
      {"a&b:c&", [](RichTextEditor& e) { e.BlankCharacters("&:"); }, "a b c "},
      {"a&&b", [](RichTextEditor& e) { e.BlankCharacters("&"); }, "a  b"},
      {"aXbx", [](RichTextEditor& e) { e.ReplaceAll("x", "xx"); }, "axxbxx"},
      {"abc", [](RichTextEditor& e) { e.ReplaceAll("", "z"); }, "abc"},
      {"a\rb", [](RichTextEditor& e) { e.IndentLines(2); }, "\t\ta\r\t\tb"},
      {"a\rb", [](RichTextEditor& e) { e.IndentLines(0); }, "a\rb"},
      {"word\r\r \r", [](RichTextEditor& e) { e.RemoveEmptyLines(0); }, "word"},
      {"a\r\rb\r", [](RichTextEditor& e) { e.RemoveEmptyLines(0); }, "a\r\rb"},
      {"a\r\rb\r", [](RichTextEditor& e) { e.RemoveEmptyLines(1); }, "a\rb"},
      {"\r \r", [](RichTextEditor& e) { e.RemoveEmptyLines(1); }, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cleaned(c.text, c.clean), c.expected) << c.text.toStdString();
}

TEST(RichTextEditor, LinesEndAtParagraphsAndLineBreaks) {
  RichTextEditor editor;
  editor.InsertText("ab\r\ncd");
  EXPECT_EQ(editor.GetLineCount(), 2);
  // The carriage return and line feed became one character at position 2, so the second line
  // starts at 3, not 4.
  EXPECT_EQ(editor.GetLineStart(1), 3);
  EXPECT_EQ(editor.GetLineEnd(0), 2);
  EXPECT_EQ(editor.GetLineEnd(1), 5);
  EXPECT_EQ(editor.LineFromPosition(4), 1);
  editor.SetLineAlignment(kParaRight, 1);
  editor.SetLineAlignment(kParaCentre, 5);  // beyond the text: nothing
  EXPECT_EQ(editor.GetLineAlignments(), (std::vector<quint8>{0, 2}));
  // Line -1 means all lines.
  editor.SetLineAlignment(kParaCentre, -1);
  EXPECT_EQ(editor.GetLineAlignments(), (std::vector<quint8>{1, 1}));
  // Value 0 is no paragraph alignment: it is taken as left.
  editor.SetLineAlignment(0, 0);
  EXPECT_EQ(editor.GetLineAlignments(), (std::vector<quint8>{0, 1}));
  EXPECT_EQ(editor.GetLineText(1), "cd");
}

// The cut label is kept in the editor's buffer, and the restore puts it at the very start, ahead
// of the blanks it used to follow. The line reads left afterwards, although it was set to the
// right before the cut.
TEST(RichTextEditor, LabelPrefixIsCutIntoTheBufferAndRestored) {
  RichTextEditor editor;
  editor.InsertText("  (Yes) Go?");
  editor.SetLineAlignment(kParaRight, 0);
  editor.CutLabelPrefix("  (Yes) Go?");
  EXPECT_EQ(editor.GetText(), "   Go?");
  ASSERT_FALSE(editor.GetBuffer().IsEmpty());
  editor.RestoreLabelPrefix();
  EXPECT_EQ(editor.GetText(), "(Yes)   Go?");
  EXPECT_EQ(editor.GetLineAlignments(), (std::vector<quint8>{0}));

  MemoryBlock marked;
  editor.StreamOutMarkedText(marked);
  RichTextEditor label;
  label.StreamInFromBuffer(marked, 0);
  EXPECT_EQ(label.GetText(), "(Yes)");

  // An opening parenthesis without a closing one is no label. The block still holds "(Yes)" from
  // above, so this also shows that it is emptied, not left with old content.
  RichTextEditor none;
  none.InsertText("Go (x");
  none.StreamOutMarkedText(marked);
  EXPECT_TRUE(marked.IsEmpty());
}

TEST(RichTextEditor, SelectPairSearchesFromTheSelectionWithoutCase) {
  RichTextEditor editor;
  editor.InsertText("x BEGIN y End z begin");
  editor.SetCaret(0);
  ASSERT_EQ(editor.SelectPair("begin", "end"), 1);
  EXPECT_EQ(editor.GetSelectedText(), "BEGIN y End");
  // From position 14 the search meets a "begin" at 16 but no "end" after it. A failed search
  // returns 0 and leaves the caret where it was.
  editor.SetCaret(14);
  EXPECT_EQ(editor.SelectPair("begin", "end"), 0);
  EXPECT_EQ(editor.GetCaret(), 14);
}

// The bold run covers positions 6 to 10 and only the second line is right-aligned, so a copy that
// spread either over the whole text would fail.
TEST(RichTextEditor, StreamsTheWholeTextAndSelectionsWithRunsAndAlignments) {
  RichTextEditor source;
  source.InsertText("plain bold\rright");
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  source.ApplyCharFormat(6, 10, bold);
  source.SetLineAlignment(kParaRight, 1);

  MemoryBlock whole;
  source.StreamOutToBuffer(whole, 0);
  RichTextEditor copy;
  EXPECT_TRUE(copy.StreamInFromBuffer(whole, 0));
  EXPECT_EQ(copy.GetText(), "plain bold\rright");
  EXPECT_EQ(copy.GetCharFormatAt(7).fontWeight(), QFont::Bold);
  EXPECT_NE(copy.GetCharFormatAt(2).fontWeight(), QFont::Bold);
  EXPECT_EQ(copy.GetLineAlignments(), (std::vector<quint8>{0, 2}));

  // A selection streamed out replaces a selection elsewhere.
  source.SetSelection(6, 10);
  // Only "bold" is streamed out, and it replaces the selected hyphen: "a-b" becomes "aboldb", with
  // the bold format carried along.
  MemoryBlock piece;
  source.StreamOutToBuffer(piece, 1);
  RichTextEditor target;
  target.InsertText("a-b");
  target.SetSelection(1, 2);
  target.StreamInFromBuffer(piece, 1);
  EXPECT_EQ(target.GetText(), "aboldb");
  EXPECT_EQ(target.GetCharFormatAt(2).fontWeight(), QFont::Bold);

  // An empty block changes nothing; bytes that are not rich text arrive as
  // text and report it.
  target.StreamInFromBuffer(MemoryBlock(), 0);
  EXPECT_EQ(target.GetText(), "aboldb");
  EXPECT_FALSE(target.StreamInFromBuffer(MemoryBlock("just text"), 0));
  EXPECT_EQ(target.GetText(), "just text");
}

TEST(RichTextEditor, SelectionEffectsColourAndFontApplyAndReadBack) {
  RichTextEditor editor;
  editor.InsertText("one two");
  // Inserting text may already count as a change, so the flag is cleared to show that the effects
  // call sets it.
  editor.SetModified(false);
  editor.SetSelection(0, 3);
  editor.SetSelectionEffects(RichTextEditor::kEffectBold | RichTextEditor::kEffectStrikeOut,
                             RichTextEditor::kEffectBold | RichTextEditor::kEffectStrikeOut);
  EXPECT_TRUE(editor.IsModified());
  editor.SetSelectionColor(RGB(255, 0, 0));
  MaskedCharFormat format = editor.GetSelectionFormat();
  // A full mask says that the selection is uniform in each property, so the values in the format
  // can be relied on.
  EXPECT_EQ(format.mask, MaskedCharFormat::kMaskAll);
  EXPECT_EQ(format.format.effects, CharFormat::kEffectBold | CharFormat::kEffectStrikeOut);
  EXPECT_EQ(format.format.textColor, QColor(255, 0, 0));

  // A selection over bold and plain text leaves bold and the colour out of
  // the mask.
  editor.SetSelection(1, 6);
  // Positions 1 to 6 cover "ne tw", bold and red at first, then plain. Italic stays in the mask
  // because both parts agree that it is off.
  format = editor.GetSelectionFormat();
  EXPECT_FALSE(format.mask & CharFormat::kEffectBold);
  EXPECT_FALSE(format.mask & MaskedCharFormat::kMaskColor);
  EXPECT_TRUE(format.mask & CharFormat::kEffectItalic);

  LogFont font;
  InitDefaultLogFont(font);
  font.SetFaceName("Courier New");
  font.height = -16;
  font.italic = 1;
  editor.ApplyFont(font);
  // ApplyFont leaves the caret at the start, so the whole text has to be selected again before its
  // format is read.
  EXPECT_EQ(editor.GetCaret(), 0);
  editor.SelectAll();
  format = editor.GetSelectionFormat();
  EXPECT_EQ(format.format.faceName, "Courier New");
  // A height of -16 reads back as 240, fifteen units to the pixel, which matches twentieths of a
  // point at 96 dots per inch.
  EXPECT_EQ(format.format.height, 240);
  EXPECT_TRUE(format.format.effects & CharFormat::kEffectItalic);
}

// A selection of a paragraph end alone, as the Editor leaves it after a box
// line was written again, reads as the text before it, not as a format
// without a font.
TEST(RichTextEditor, ASelectionOfAParagraphEndReadsAsTheTextBeforeIt) {
  RichTextEditor editor;
  editor.InsertText("Start.\rNext.");
  LogFont font;
  InitDefaultLogFont(font);
  font.SetFaceName("Courier New");
  font.height = -16;
  editor.ApplyFont(font);
  // Position 6 is the paragraph end right after "Start.", so the selection holds no visible
  // character of its own.
  editor.SetSelection(6, 7);
  const MaskedCharFormat format = editor.GetSelectionFormat();
  EXPECT_EQ(format.format.faceName, "Courier New");
  EXPECT_EQ(format.format.height, 240);
  EXPECT_EQ(format.mask, MaskedCharFormat::kMaskAll);
}

// Converting to a character format and back must keep face, weight and slant, so that a font read
// from the text compares equal to the one applied.
TEST(RichTextEditor, FontsComeBackFromTheirFormats) {
  LogFont font;
  InitDefaultLogFont(font);
  font.SetFaceName("Arial");
  font.weight = 700;
  font.italic = 1;
  const LogFont back = RichTextEditor::LogFontFromCharFormat(RichTextEditor::CharFormatFromLogFont(font, 0));
  EXPECT_TRUE(IsSameFont(back, font));
}
