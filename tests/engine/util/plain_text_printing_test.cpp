#include "engine/util/plain_text_printing.h"

#include "engine/platform/recording_dc.h"
#include "engine/platform/string_table.h"
#include "support/recording_print_device.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::RecordingPrintDevice;

namespace {

// Lines of 10 characters; a page of 160 pixels holds 9 lines of 16 pixels
// (the tenth would end on the page's bottom, not above it). The line break
// after the last line of a page opens the next one, as an empty first line.
QString Lines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines.append(QStringLiteral("line %1").arg(i, 5, 10, QLatin1Char('0')));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

TEST(PlainTextPrinting, PagesFollowEachOtherWithoutGapsOrOverlaps) {
  const struct {
    int lines;
    int pages;
  } cases[] = {{1, 1}, {9, 1}, {10, 2}, {17, 2}, {18, 3}, {25, 3}, {26, 4}};
  for (const auto& c : cases) {
    RecordingPrintDevice device;
    const QString text = Lines(c.lines);
    EXPECT_TRUE(PrintPlainTextOn(device, text));
    ASSERT_EQ(device.pages.size(), c.pages) << c.lines;
    // Each page starts with the character after the last one drawn before.
    EXPECT_EQ(device.pages.join(QString()), text) << c.lines;
    EXPECT_TRUE(device.ended);
    EXPECT_FALSE(device.aborted);
  }
}

TEST(PlainTextPrinting, ThreePagesEachStartAfterTheLastCharacterBefore) {
  RecordingPrintDevice device;
  ASSERT_TRUE(PrintPlainTextOn(device, Lines(25)));
  ASSERT_EQ(device.pages.size(), 3);
  EXPECT_TRUE(device.pages[0].startsWith(QStringLiteral("line 00000")));
  EXPECT_TRUE(device.pages[1].startsWith(QStringLiteral("\nline 00009")));
  EXPECT_TRUE(device.pages[2].startsWith(QStringLiteral("\nline 00017")));
  EXPECT_EQ(device.docName, LoadResourceString(0xE000));
  // Ten points at the printer's resolution.
  EXPECT_EQ(device.fonts[0].height, -13);
}

TEST(PlainTextPrinting, WrappedWordsCountAsTheLinesTheyTake) {
  // 100 characters a line: each word of 59 characters and a space wraps on
  // a line of its own, so a page holds 9 words; the run that ends a page
  // may end inside a word, whose start then still fits on the last line.
  QStringList words;
  for (int i = 0; i < 20; ++i) words.append(QString(59, QChar(u'a' + i)));
  const QString text = words.join(QLatin1Char(' '));
  RecordingPrintDevice device;
  ASSERT_TRUE(PrintPlainTextOn(device, text));
  ASSERT_EQ(device.pages.size(), 3);
  EXPECT_TRUE(device.pages[0].contains(QString(59, u'i')));
  EXPECT_FALSE(device.pages[0].contains(QString(59, u'j')));
  EXPECT_EQ(device.pages.join(QString()), text);
}

TEST(PlainTextPrinting, ACharacterTallerThanThePageStillAdvancesOneAPage) {
  RecordingPrintDevice device(Size(800, 10));
  ASSERT_TRUE(PrintPlainTextOn(device, QStringLiteral("abc")));
  EXPECT_EQ(device.pages, (QStringList{"a", "b", "c"}));
}

TEST(PlainTextPrinting, EmptyTextPrintsNoPageAndAFailedPageAbortsTheJob) {
  RecordingPrintDevice empty;
  EXPECT_TRUE(PrintPlainTextOn(empty, QString()));
  EXPECT_TRUE(empty.pages.isEmpty());
  EXPECT_TRUE(empty.ended);

  RecordingPrintDevice failing;
  failing.failEndPage = 2;
  EXPECT_FALSE(PrintPlainTextOn(failing, Lines(40)));
  EXPECT_EQ(failing.pages.size(), 2);
  EXPECT_TRUE(failing.aborted);
  EXPECT_FALSE(failing.ended);
}

TEST(PlainTextPrinting, LongTextsWithoutBreaksAndOutsideLatin1PrintWhole) {
  const QString noBreaks(200000, QChar(0x4E2D));
  RecordingPrintDevice device;
  ASSERT_TRUE(PrintPlainTextOn(device, noBreaks));
  EXPECT_EQ(device.pages.join(QString()), noBreaks);

  RecordingPrintDevice many;
  const QString thousands = Lines(5000);
  ASSERT_TRUE(PrintPlainTextOn(many, thousands));
  EXPECT_EQ(many.pages.size(), 1 + (5000 - 9 + 7) / 8);
  EXPECT_EQ(many.pages.join(QString()), thousands);
}

TEST(PlainTextPrinting, PageRunIsTheLongestThatEndsAboveTheBottom) {
  RecordingDC dc;
  const QString text = Lines(12);
  const Rect page(0, 0, 800, 160);
  const int run = FindPlainTextPageRun(dc, text, 0, page);
  EXPECT_EQ(text.left(run), Lines(9));
  EXPECT_EQ(FindPlainTextPageRun(dc, text, text.size(), page), 0);
  EXPECT_EQ(FindPlainTextPageRun(dc, text, text.size() - 1, page), 1);
}
