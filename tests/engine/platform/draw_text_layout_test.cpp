/*
 * Text is laid out in a rectangle under various format flags, and the resulting pieces, each a
 * string with its top left corner, are compared with positions worked out by hand. The fixed
 * metrics make this possible, since the results do not depend on installed fonts. Most tests go
 * through Layout, which keeps only the pieces, while those that need the bounds or the height
 * build a DrawTextLayout themselves.
 */
#include "engine/platform/draw_text_layout.h"

#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/font.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// 8 units a character, 16 a line.
const FixedTextMetrics kMetrics;
const Font kFont;

std::vector<TextPiece> Layout(const QString& text, const Rect& rect, unsigned format) {
  return DrawTextLayout(kMetrics, kFont, text, rect, format).Pieces();
}

TextPiece Piece(const char* text, int x, int y) { return {QString::fromUtf8(text), {x, y}}; }

}  // namespace

// The text is 4 * 8 = 32 units wide, so right alignment starts it at 110 - 32 = 78, and bottom
// alignment puts it at 60 - 16 = 44.
TEST(DrawTextLayout, PlacesSingleLinesByTheAlignmentFlags) {
  const Rect r(10, 20, 110, 60);  // 100 wide, 40 high
  struct Case { unsigned format; TextPiece expected; };
  const Case cases[] = {
      {kDtSingleLine, Piece("abcd", 10, 20)},
      {kDtSingleLine | kDtCenter, Piece("abcd", 44, 20)},        // (10 + 110 - 32) / 2
      {kDtSingleLine | kDtRight, Piece("abcd", 78, 20)},
      {kDtSingleLine | kDtVCenter, Piece("abcd", 10, 32)},       // (20 + 60 - 16) / 2
      {kDtSingleLine | kDtBottom | kDtRight, Piece("abcd", 78, 44)},
      {kDtVCenter, Piece("abcd", 10, 20)},                       // only single lines move down
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Layout(QStringLiteral("abcd"), r, c.format), std::vector<TextPiece>{c.expected}) << c.format;
  }
}

TEST(DrawTextLayout, BreaksLinesAtLineEndsAndWrapsAtBlanks) {
  const Rect r(0, 0, 40, 100);  // five characters wide
  // A carriage return with its line feed counts as one line end, the same as a line feed alone.
  EXPECT_EQ(Layout(QStringLiteral("ab\r\ncd\ne"), r, kDtLeft),
            (std::vector<TextPiece>{Piece("ab", 0, 0), Piece("cd", 0, 16), Piece("e", 0, 32)}));
  // "aa bb" is exactly 40 units wide and still fits. The blank at which the line breaks belongs to
  // neither piece.
  EXPECT_EQ(Layout(QStringLiteral("aa bb cc"), r, kDtWordBreak),
            (std::vector<TextPiece>{Piece("aa bb", 0, 0), Piece("cc", 0, 16)}));
  // A word wider than the rectangle stands on its own line, unbroken.
  EXPECT_EQ(Layout(QStringLiteral("a abcdefgh b"), r, kDtWordBreak | kDtCenter),
            (std::vector<TextPiece>{Piece("a", 16, 0), Piece("abcdefgh", -12, 16), Piece("b", 16, 32)}));
  // A single line ignores line ends.
  EXPECT_EQ(Layout(QStringLiteral("ab\ncd"), r, kDtSingleLine), (std::vector<TextPiece>{Piece("abcd", 0, 0)}));
}

TEST(DrawTextLayout, MeasuresTheBlockAndGivesItsHeight) {
  const DrawTextLayout block(kMetrics, kFont, QStringLiteral("one\nthree\n"), Rect(5, 5, 500, 500), kDtCalcRect);
  EXPECT_EQ(block.Bounds(), Rect(5, 5, 45, 53));  // widest line 5 chars, three lines (the last empty)
  EXPECT_EQ(block.Height(), 48);
  const DrawTextLayout centred(kMetrics, kFont, QStringLiteral("x"), Rect(0, 10, 50, 50), kDtSingleLine | kDtVCenter);
  // The height counts from the top of the rectangle, not of the text: centring leaves (40 - 16) /
  // 2 = 12 units above the line.
  EXPECT_EQ(centred.Height(), 12 + 16);
  const DrawTextLayout empty(kMetrics, kFont, QString(), Rect(0, 0, 50, 50), kDtWordBreak);
  // An empty text has no line at all, whereas the line end closing the first text above opens an
  // empty third one.
  EXPECT_EQ(empty.Height(), 0);
  EXPECT_TRUE(empty.Pieces().empty());
}

TEST(DrawTextLayout, DropsPrefixMarksUnlessTold) {
  const Rect r(0, 0, 200, 20);
  // A single mark disappears, even at the end of the text, and a doubled one leaves one character.
  EXPECT_EQ(Layout(QStringLiteral("&File && &Edit&"), r, kDtSingleLine),
            (std::vector<TextPiece>{Piece("File & Edit", 0, 0)}));
  EXPECT_EQ(Layout(QStringLiteral("R&D"), r, kDtSingleLine | kDtNoPrefix), (std::vector<TextPiece>{Piece("R&D", 0, 0)}));
}

TEST(DrawTextLayout, ExpandsTabsToStopsOfEightAverageCharacters) {
  const Rect r(10, 0, 1000, 20);
  // Stops every 64 units from the left edge of the line.
  EXPECT_EQ(Layout(QStringLiteral("ab\tc\t\td"), r, kDtExpandTabs),
            (std::vector<TextPiece>{Piece("ab", 10, 0), Piece("c", 74, 0), Piece("d", 202, 0)}));
  const DrawTextLayout right(kMetrics, kFont, QStringLiteral("a\tb"), r, kDtExpandTabs | kDtRight);
  // The line is 64 + 8 = 72 units wide and starts at 1000 - 72 = 928. The stops move with it,
  // which puts "b" at 928 + 64 = 992.
  EXPECT_EQ(right.Pieces(), (std::vector<TextPiece>{Piece("a", 928, 0), Piece("b", 992, 0)}));
}
