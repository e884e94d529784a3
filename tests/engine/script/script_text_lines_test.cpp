/*
 * Checks the mapping between positions in a QTextDocument and the lines of a script. In positions
 * every line end is one character, while the full script text writes it as CR LF, so offsets into
 * one do not fit the other. Most tests share one small document whose positions are worked out by
 * hand; the last builds its own to split line separators into real lines.
 */
#include "engine/script/script_text_lines.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// "Title" (0-5), "" (6), "\tA." (7-10), "B" (11-12): line ends at 5, 6, 10.
QTextDocument* MakeDocument(QTextDocument& document) {
  // Each \n becomes a block boundary that takes one position, so the length is 5 + 1 + 0 + 1 + 3 +
  // 1 + 1 = 12.
  document.setPlainText(QStringLiteral("Title\n\n\tA.\nB"));
  return &document;
}

}  // namespace

TEST(ScriptTextLines, LinesStartsEndsAndTextsCountEveryLineEndAsOneCharacter) {
  QTextDocument document;
  const ScriptTextLines lines(*MakeDocument(document));
  EXPECT_EQ(lines.GetLineCount(), 4);
  EXPECT_EQ(lines.GetTextLength(), 12);
  struct Case {
    int line, start, end;
    const char* text;
  };
  const Case cases[] = {{0, 0, 5, "Title"}, {1, 6, 6, ""}, {2, 7, 10, "\tA."}, {3, 11, 12, "B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lines.GetLineStart(c.line), c.start);
    EXPECT_EQ(lines.GetLineEnd(c.line), c.end);
    EXPECT_EQ(lines.GetLineLength(c.line), c.end - c.start);
    EXPECT_EQ(lines.GetLineText(c.line), QString::fromUtf8(c.text));
  }
  // A line outside the document gives -1 as a position and an empty text.
  EXPECT_EQ(lines.GetLineStart(4), -1);
  EXPECT_EQ(lines.GetLineEnd(-1), -1);
  EXPECT_EQ(lines.GetLineText(9), QString());
  // The second argument caps the number of characters returned.
  EXPECT_EQ(lines.GetLineText(0, 2), QStringLiteral("Ti"));
  EXPECT_TRUE(lines.IsLastLine(3));
  EXPECT_FALSE(lines.IsLastLine(2));
}

TEST(ScriptTextLines, PositionsMapToTheirLinesWithTheLineEndOnItsOwnLine) {
  QTextDocument document;
  const ScriptTextLines lines(*MakeDocument(document));
  // position -> line; a line end belongs to the line it ends.
  const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {5, 0}, {6, 1}, {7, 2}, {10, 2}, {11, 3}, {12, 3}, {99, 3}};
  for (const auto& [position, line] : cases) EXPECT_EQ(lines.LineFromPosition(position), line) << position;
}

TEST(ScriptTextLines, ScriptTextEndsLinesWithCrLfWhileRangesKeepOneCharacterPerLineEnd) {
  QTextDocument document;
  const ScriptTextLines lines(*MakeDocument(document));
  EXPECT_EQ(lines.GetScriptText(), QStringLiteral("Title\r\n\r\n\tA.\r\nB"));
  // The range is half-open: positions 3 and 4 give "le", 5 and 6 are line ends and 7 is the tab.
  // An end beyond the text, like 50 below, is cut to its length.
  EXPECT_EQ(lines.GetText(3, 8), QStringLiteral("le\r\r\t"));
  EXPECT_EQ(lines.GetText(7, 11), QStringLiteral("\tA.\r"));
  EXPECT_EQ(lines.GetText(11, 50), QStringLiteral("B"));
  EXPECT_EQ(lines.GetText(5, 5), QString());
}

TEST(ScriptTextLines, AnEmptyDocumentIsOneEmptyLine) {
  QTextDocument document;
  const ScriptTextLines lines(document);
  // A QTextDocument has at least one block even when empty, so the line count does not drop to 0.
  EXPECT_EQ(lines.GetLineCount(), 1);
  EXPECT_EQ(lines.GetTextLength(), 0);
  EXPECT_EQ(lines.GetLineStart(0), 0);
  EXPECT_EQ(lines.GetLineEnd(0), 0);
  EXPECT_EQ(lines.LineFromPosition(0), 0);
  EXPECT_EQ(lines.GetScriptText(), QString());
}

TEST(ScriptTextLines, LineSeparatorsBecomeLinesOfTheirOwnKeepingTheLengthAndFormat) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(
      QStringLiteral("A") + QChar::LineSeparator + QStringLiteral("B") + QChar::LineSeparator + QStringLiteral("C\nD"),
      bold);
  // Measured before the split, because replacing a separator by a line end must not shift later
  // positions.
  const int length = ScriptTextLines(document).GetTextLength();
  EXPECT_EQ(ScriptTextLines::SplitLineSeparators(document), 2);
  const ScriptTextLines lines(document);
  EXPECT_EQ(lines.GetScriptText(), QStringLiteral("A\r\nB\r\nC\r\nD"));
  EXPECT_EQ(lines.GetLineCount(), 4);
  EXPECT_EQ(lines.GetTextLength(), length);
  QTextCursor at(&document);
  // charFormat() describes the character before the cursor, so one past the line start asks about
  // "B".
  at.setPosition(lines.GetLineStart(1) + 1);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  // A second pass finds no separators left.
  EXPECT_EQ(ScriptTextLines::SplitLineSeparators(document), 0);

  // Within a range: only the lines that hold a position of it.
  QTextDocument ranged;
  QTextCursor end(&ranged);
  const QString pair = QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b");
  end.insertText(pair + u'\n' + pair + u'\n' + pair);
  const int second = ScriptTextLines(ranged).GetLineStart(1);
  // Each pair takes three positions and a line end, so the second line starts at 4 and the range
  // is 5 to 6. Only its separator is split; the lines around it keep theirs.
  EXPECT_EQ(ScriptTextLines::SplitLineSeparators(ranged, second + 1, second + 2), 1);
  EXPECT_EQ(ScriptTextLines(ranged).GetScriptText(), pair + QStringLiteral("\r\na\r\nb\r\n") + pair);
}
