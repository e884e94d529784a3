/*
 * Feeds text, line numbers and fonts to RichTextEditor and compares what comes back. Each cleaning
 * case gets a new editor, so no case sees the text of another. The remaining tests check the
 * alignment code conversions, line positions and a font's way to a character format and back.
 */
#include "platform/log_font.h"
#include "script/rich_text_editor.h"
#include "util/font_table.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

QString Cleaned(const QString& text, void (*clean)(RichTextEditor&)) {
  RichTextEditor editor;
  editor.InsertText(text);
  clean(editor);
  return editor.GetText();
}

}  // namespace

TEST(RichTextEditor, AlignmentCodesAndParagraphValuesConvert) {
  EXPECT_EQ(AlignmentFromParaFormat(1), 0);
  EXPECT_EQ(AlignmentFromParaFormat(2), 2);
  EXPECT_EQ(AlignmentFromParaFormat(3), 1);
  // Values 3 and 4 share code 1, which goes back as 3, so 4 does not survive the round trip. A
  // code outside the table, such as 7, also gives 3.
  EXPECT_EQ(AlignmentFromParaFormat(4), 1);
  EXPECT_EQ(ParaFormatFromAlignment(0), 1);
  EXPECT_EQ(ParaFormatFromAlignment(1), 3);
  EXPECT_EQ(ParaFormatFromAlignment(2), 2);
  EXPECT_EQ(ParaFormatFromAlignment(7), 3);
}

TEST(RichTextEditor, CleansBoxText) {
  struct Case {
    QString text;
    void (*clean)(RichTextEditor&);
    QString expected;
  };
  // Nested groups go as a whole, but a closing brace without an opening one stays. Removing the
  // label keeps the blanks around it: two before and one after make three.
  const Case cases[] = {
      {"a{b}c{d}e", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "ace"},
      {"a}b", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "a}b"},
      {"x{a{b}c}y", [](RichTextEditor& e) { e.RemoveBraceGroups(); }, "xy"},
      {"\t\ta\n\tb\tc", [](RichTextEditor& e) { e.RemoveLeadingTabs(); }, "a\rb\tc"},
      {"  (A) word", [](RichTextEditor& e) { e.RemoveLeadingLabel("  (A) word"); }, "   word"},
      {"word (A)", [](RichTextEditor& e) { e.RemoveLeadingLabel("word (A)"); }, "word (A)"},
      {"a&b:c&", [](RichTextEditor& e) { e.BlankCharacters("&:"); }, "a b c "},
  };
  for (const Case& c : cases) EXPECT_EQ(Cleaned(c.text, c.clean), c.expected) << c.text.toStdString();
}

TEST(RichTextEditor, LinesEndAtParagraphsAndLineBreaks) {
  RichTextEditor editor;
  editor.InsertText("ab\r\ncd");
  EXPECT_EQ(editor.GetLineCount(), 2);
  // The CR LF pair counts as one position, so the second line starts at 3 and ends at 5.
  EXPECT_EQ(editor.GetLineStart(1), 3);
  EXPECT_EQ(editor.GetLineEnd(0), 2);
  EXPECT_EQ(editor.GetLineEnd(1), 5);
  EXPECT_EQ(editor.LineFromPosition(4), 1);
  editor.SetLineAlignment(kParaRight, 1);
  editor.SetLineAlignment(kParaCentre, 5);  // beyond the text: nothing
  EXPECT_EQ(editor.GetLineAlignments(), (std::vector<quint8>{0, 2}));
  // Line -1 means all lines, so the right alignment set above is replaced too.
  editor.SetLineAlignment(kParaCentre, -1);
  EXPECT_EQ(editor.GetLineAlignments(), (std::vector<quint8>{1, 1}));
}

TEST(RichTextEditor, FontsComeBackFromTheirFormats) {
  LogFont font;
  InitDefaultLogFont(font);
  font.SetFaceName("Arial");
  font.weight = 700;
  font.italic = 1;
  const LogFont back = RichTextEditor::LogFontFromCharFormat(RichTextEditor::CharFormatFromLogFont(font, 0));
  EXPECT_TRUE(IsSameFont(back, font));
}
