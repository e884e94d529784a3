/*
 * Checks the conversions between RTF, arrays of equally formatted text runs, and the two font
 * descriptions CharFormat and LogFont. Most RTF tests either parse a small literal document or
 * write runs and parse the result again, so the writer is judged through the reader and not by its
 * exact bytes. The two caches are held to the output of the plain conversion functions. The font
 * tests pin how points, twips and pixel heights are rounded and which fields a conversion leaves
 * alone.
 */
#include "engine/util/rich_text_conversion.h"

#include "engine/platform/log_font.h"
#include "engine/platform/memory_block.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vorrel;

namespace vorrel {
// Google Test finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of TextRun. Paragraph ends, tabs and line breaks are written as escapes to keep a failure
// message readable.
void PrintTo(const TextRun& run, std::ostream* os) {
  QString text = run.text;
  text.replace(u'\r', QLatin1String("\\r")).replace(u'\t', QLatin1String("\\t")).replace(u'\v', QLatin1String("\\v"));
  *os << '"' << text.toStdString() << "\" " << run.fontName.toStdString() << " id " << run.fontId << " size "
      << run.size << ' ' << run.colour.toStdString() << " b" << run.bold << " u" << run.underline << " i" << run.italic
      << " align " << run.alignment;
}
}  // namespace vorrel

namespace {

TextRunArray RunsOf(const QByteArray& rtf, int stripFirstTabs = 0) {
  TextRunArray runs;
  RtfToTextRuns(runs, MemoryBlock(rtf), stripFirstTabs);
  return runs;
}

QStringList Texts(const TextRunArray& runs) {
  QStringList texts;
  for (const TextRun& run : runs) texts << run.text;
  return texts;
}

TextRun MakeRun(const QString& text, const QString& font, int size, const QString& colour, int bold, int underline,
                int italic, int alignment) {
  TextRun run;
  run.text = text;
  run.fontName = font;
  run.size = size;
  run.colour = colour;
  run.bold = bold;
  run.underline = underline;
  run.italic = italic;
  run.alignment = alignment;
  return run;
}

// Runs with their whole text, as the XML reader hands them over.
TextRunArray ArrayOf(std::initializer_list<TextRun> list) {
  TextRunArray runs;
  for (const TextRun& run : list) {
    runs.Add(run);
    // Add stores the run, while the joined text is built up separately here. RtfToTextRuns leaves
    // that joined text empty, as the first test shows.
    runs.AppendText(run.text);
  }
  return runs;
}

// The outer group is left open, so a test that uses this prefix must append its own closing brace.
// RTF counts font sizes in half points: \fs20 is 10 points.
const QByteArray kArial = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";

}  // namespace

TEST(RtfToTextRuns, GivesOneRunPerStretchOfEqualFormat) {
  const TextRunArray one = RunsOf(kArial + "ab}");
  ASSERT_EQ(one.GetSize(), 1);
  EXPECT_EQ(one[0], MakeRun("ab", "Arial", 10, "#000000", 0, 0, 0, 1));
  EXPECT_EQ(one[0].fontId, -1);
  EXPECT_TRUE(one.GetText().isEmpty());

  const TextRunArray two = RunsOf(kArial + "{\\b a}b}");
  EXPECT_EQ(Texts(two), QStringList({"a", "b"}));
  EXPECT_EQ(two[0].bold, 1);
  EXPECT_EQ(two[1].bold, 0);

  EXPECT_TRUE(RunsOf("").IsEmpty());
}

TEST(RtfToTextRuns, ReadsParagraphsAlignmentsColoursAndSizes) {
  // Alignments come out as 1 left, 2 right, 3 centred and 4 justified. \fs23 is 11.5 points and is
  // cut to 11. The empty first colour entry is number 0, so \cf1 picks 255, 0, 128, or #FF0080.
  // \par becomes a carriage return at the end of the run before it, while \line stands outside the
  // braces and so opens the plain run of c as a vertical tab.
  const TextRunArray runs = RunsOf(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red255\\green0\\blue128;}"
      "\\qc\\f0\\fs23 a\\par\\pard\\qr{\\cf1\\i\\ul b}\\line c\\par\\pard\\qj\\f1\\fs40 d}");
  ASSERT_EQ(runs.GetSize(), 4);
  EXPECT_EQ(runs[0], MakeRun("a\r", "Arial", 11, "#000000", 0, 0, 0, 3));
  EXPECT_EQ(runs[1], MakeRun("b", "Arial", 11, "#FF0080", 0, 1, 1, 2));
  EXPECT_EQ(runs[2], MakeRun("\vc\r", "Arial", 11, "#000000", 0, 0, 0, 2));
  EXPECT_EQ(runs[3], MakeRun("d", "Courier New", 20, "#000000", 0, 0, 0, 4));
}

TEST(RtfToTextRuns, StripsTabsBeforeTheFirstLetterOfTheFirstRunOnly) {
  const QByteArray rtf = kArial + "\\tab\\tab Step\\par\\tab x}";
  // Only the two tabs ahead of "Step" go. The tab after the paragraph end stays, because a letter
  // has been met by then.
  EXPECT_EQ(Texts(RunsOf(rtf, 1)), QStringList({"Step\r\tx"}));
  EXPECT_EQ(Texts(RunsOf(rtf, 0)), QStringList({"\t\tStep\r\tx"}));
  // Tabs in a run of their own are stripped there and not from the next run.
  EXPECT_EQ(Texts(RunsOf(kArial + "{\\b\\tab}\\tab x}", 1)), QStringList({"", "\tx"}));
}

TEST(RtfRunCache, GivesWhatRtfToTextRunsGivesConvertingEachTextOnce) {
  RtfRunCache cache;
  const QByteArray tabbed = kArial + "\\tab\\tab Step\\par\\tab x}";
  const QByteArray bold = kArial + "{\\b Yes} no}";
  // The same text is converted with both strip settings on one cache. Its results differ, "Step"
  // against two tabs and "Step", so an entry found by the text alone would fail in the second
  // round.
  for (int strip : {0, 1}) {
    SCOPED_TRACE(strip);
    EXPECT_EQ(Texts(cache.Convert(MemoryBlock(tabbed), strip)), Texts(RunsOf(tabbed, strip)));
    const TextRunArray& runs = cache.Convert(MemoryBlock(bold), strip);
    ASSERT_EQ(runs.GetSize(), 2);
    EXPECT_EQ(runs[0].bold, 1);
    EXPECT_EQ(&cache.Convert(MemoryBlock(bold), strip), &runs) << "an alike text is not converted again";
  }
  EXPECT_TRUE(cache.Convert(MemoryBlock(QByteArray()), 0).IsEmpty());
}

TEST(TextRunsToRtf, ReadsBackToTheSameRuns) {
  // The cases hold what RTF could confuse with its own syntax: braces, a backslash, characters
  // beyond ASCII, and a semicolon in a font name, which would otherwise end the font table entry.
  // Alignment changes only after a carriage return, because it belongs to a whole paragraph and
  // not to a run.
  const TextRunArray cases[] = {
      ArrayOf({MakeRun("ab", "Arial", 10, "#000000", 0, 0, 0, 1)}),
      ArrayOf({MakeRun("a", "Arial", 10, "#000000", 1, 0, 0, 1), MakeRun("b", "Arial", 10, "#000000", 0, 0, 0, 1)}),
      ArrayOf({MakeRun("T\u00e9xt \u20ac{}\\", "Times New Roman", 12, "#FF0080", 1, 1, 1, 3),
               MakeRun("\r", "Times New Roman", 12, "#FF0080", 0, 0, 0, 3),
               MakeRun("next\tline\vbreak\r", "Courier New", 9, "#00A0FF", 0, 1, 0, 2),
               MakeRun("\rlast", "Arial", 30, "#000000", 0, 0, 1, 4)}),
      ArrayOf({MakeRun("Fo;o", "A;B", 8, "#010203", 0, 0, 0, 1)}),
  };
  for (const TextRunArray& source : cases) {
    // The writer takes the array by non-const reference and may put tabs into it, so it works on a
    // copy. With a depth of 0 that copy has to come back unchanged.
    TextRunArray runs = source;
    MemoryBlock rtf;
    TextRunsToRtf(runs, rtf, 0);
    EXPECT_EQ(runs, source);
    const TextRunArray back = RunsOf(rtf.Bytes());
    ASSERT_EQ(back.GetSize(), source.GetSize()) << rtf.Data();
    for (int i = 0; i < source.GetSize(); ++i) EXPECT_EQ(back[i], source[i]) << i << rtf.Data();
  }
}

TEST(TextRunsToRtf, PrefixesABoxTextWithItsDepthInTabs) {
  TextRunArray runs = ArrayOf({MakeRun("ab", "Arial", 12, "#000000", 1, 0, 0, 1)});
  // The block starts with other content, none of which may turn up in the text read back.
  MemoryBlock rtf("old");
  TextRunsToRtf(runs, rtf, 2);
  EXPECT_EQ(runs.GetText(), "\t\tab");

  const TextRunArray back = RunsOf(rtf.Bytes());
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0].text, "\t\t");
  EXPECT_EQ(back[0].bold, 0);
  EXPECT_EQ(back[1], MakeRun("ab", "Arial", 12, "#000000", 1, 0, 0, 1));
}

// The first run lacks font, size and colour and gets Arial, 10 points and black. The second has
// alignment -1, meaning not given, and takes the 3 of the run before. Both then have the same
// format, so they read back as a single run.
TEST(TextRunsToRtf, FillsWhatARunDoesNotGiveFromTheDefaultsAndTheRunBefore) {
  TextRun bare;
  bare.Reset();
  bare.text = "b\rc";
  bare.alignment = -1;
  TextRunArray runs = ArrayOf({MakeRun("a\r", "", -1, "", 0, 0, 0, 3), bare});
  MemoryBlock rtf;
  TextRunsToRtf(runs, rtf, 0);
  EXPECT_TRUE(rtf.Bytes().contains("\\fonttbl{\\f0\\fcharset0 Arial;}")) << rtf.Data();

  const TextRunArray back = RunsOf(rtf.Bytes());
  ASSERT_EQ(back.GetSize(), 1) << rtf.Data();
  EXPECT_EQ(back[0], MakeRun("a\rb\rc", "Arial", 10, "#000000", 0, 0, 0, 3));

  // Before any run gives an alignment the paragraphs stay left aligned.
  runs = ArrayOf({bare});
  TextRunsToRtf(runs, rtf, 0);
  EXPECT_EQ(RunsOf(rtf.Bytes())[0].alignment, 1);
}

TEST(TextRunFromCharFormat, CopiesEffectsColourFaceAndWholePoints) {
  TextRun reset;
  reset.Reset();
  EXPECT_EQ(TextRunFromCharFormat(nullptr), reset);

  CharFormat format;
  format.effects = CharFormat::kEffectBold | CharFormat::kEffectUnderline | CharFormat::kEffectStrikeOut;
  format.textColor = QColor(255, 0, 128);
  format.faceName = "Arial";
  // Heights are in twips, 20 to a point: 239 / 20 is 11.95, which is cut to 11 and not rounded up.
  // Strike-out and character set have no counterpart among the fields of the expected run.
  format.height = 239;
  format.charSet = 204;
  EXPECT_EQ(TextRunFromCharFormat(&format), MakeRun("", "Arial", 11, "#FF0080", 1, 1, 0, 0));
}

// Tabs are dropped up to the first letter, and digits do not count as letters: in "\t1\t2\tx\ty"
// the three tabs before x go and the one after it stays. An accented letter ends the stripping
// too.
TEST(StripLeadingTabs, RemovesOnlyTabsBeforeTheFirstLetter) {
  const struct {
    QString in;
    QString out;
  } cases[] = {
      {"\t\tStep", "Step"}, {"\t1\t2\tx\ty", "12x\ty"}, {"\t\t", ""}, {"\t\u00e9\t", "\u00e9\t"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripLeadingTabs(c.in), c.out) << c.in.toStdString();
}

TEST(CopyFaceName, KeepsAtMost31Characters) {
  QString face = "old";
  CopyFaceName(QString(40, u'x'), face);
  EXPECT_EQ(face, QString(31, u'x'));
  CopyFaceName("Arial", face);
  EXPECT_EQ(face, "Arial");
  // A character outside the basic plane is not cut in half.
  CopyFaceName(QString(30, u'x') + QString::fromUcs4(U"\U0001F600"), face);
  // The last character is a surrogate pair filling places 31 and 32. A plain cut at 31 would leave
  // half of it, so the result stops at 30.
  EXPECT_EQ(face, QString(30, u'x'));
}

TEST(ApplyRunFormatToLogFont, CopiesGivenValuesAndKeepsTheRest) {
  LogFont font;
  font.height = -16;
  font.weight = 400;
  font.italic = 1;
  font.faceName = "Times New Roman";

  ImportedTextFormat text;
  text.fontName = "Arial";
  ApplyRunFormatToLogFont(text, font);
  EXPECT_EQ(font.faceName, "Arial");
  EXPECT_EQ(font.height, -16);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.italic, 1);

  // Zero is a given value here: italic = 0 switches off the italic set above, whereas the
  // untouched fields of the first call left the font as it was.
  text = ImportedTextFormat();
  text.size = 12;
  text.bold = 1;
  text.italic = 0;
  text.underline = 1;
  text.fontName = QString(40, u'y');
  ApplyRunFormatToLogFont(text, font);
  EXPECT_EQ(font.height, -16);
  EXPECT_EQ(font.weight, 700);
  EXPECT_EQ(font.italic, 0);
  EXPECT_EQ(font.underline, 1);
  EXPECT_EQ(font.faceName, QString(31, u'y'));

  // At 96 dots per inch 9 points are 9 * 96 / 72 = 12 pixels, stored as a negative character
  // height. The 12 points used before give -16, the height the font already had, so this step is
  // the one that shows a change.
  text.size = 9;
  text.bold = 0;
  ApplyRunFormatToLogFont(text, font);
  EXPECT_EQ(font.height, -12);
  EXPECT_EQ(font.weight, 400);
}

TEST(LogFontToCharFormat, GivesWholePointsFaceCharSetPitchAndEffects) {
  const struct {
    int height;
    int weight;
    int twips;
    quint32 effects;
  } cases[] = {
      {-16, 700, 240, CharFormat::kEffectBold},  // 12 points
      {-11, 400, 160, 0},                        // 8.25 points round to 8
      {-15, 800, 220, 0},                        // only a weight of exactly 700 is bold
      {16, 400, 240, 0},                         // a cell height counts as the character height
  };
  for (const auto& c : cases) {
    LogFont font;
    font.height = c.height;
    font.weight = c.weight;
    font.charSet = 204;
    font.pitchAndFamily = 0x22;
    font.faceName = "Arial";
    CharFormat format;
    format.textColor = QColor(1, 2, 3);
    // Italic is set beforehand and must be gone afterwards, because the effects are replaced and
    // not merged. The text colour has no source in a LogFont and is kept.
    format.effects = CharFormat::kEffectItalic;
    LogFontToCharFormat(format, font);
    EXPECT_EQ(format.height, c.twips) << c.height;
    EXPECT_EQ(format.effects, c.effects) << c.height;
    EXPECT_EQ(format.faceName, "Arial");
    EXPECT_EQ(format.charSet, 204);
    EXPECT_EQ(format.pitchAndFamily, 0x22);
    EXPECT_EQ(format.textColor, QColor(1, 2, 3));
  }
  LogFont styled;
  styled.italic = 1;
  styled.underline = 1;
  styled.strikeOut = 1;
  CharFormat format;
  LogFontToCharFormat(format, styled);
  EXPECT_EQ(format.effects, CharFormat::kEffectItalic | CharFormat::kEffectUnderline | CharFormat::kEffectStrikeOut);
}

TEST(CharFormatToLogFont, StartsFromTheDefaultFont) {
  CharFormat format;
  format.height = 160;  // 8 points
  format.faceName = "Courier New";
  format.charSet = 161;
  format.pitchAndFamily = 0x31;
  format.effects = CharFormat::kEffectBold | CharFormat::kEffectUnderline;
  LogFont font;
  font.escapement = 900;
  CharFormatToLogFont(font, format);

  LogFont expected;
  // 160 twips are 8 points, or 10.67 pixels, rounded to 11. On the way back 11 pixels are 8.25
  // points, which become 8 again, so the round trip below closes.
  expected.height = -11;
  expected.weight = 700;
  expected.underline = 1;
  expected.charSet = 161;
  expected.quality = 1;
  expected.faceName = "Courier New";
  EXPECT_TRUE(LogFontsEqual(font, expected)) << "pitch and family are not taken over, the angle is the default's";

  CharFormat back;
  LogFontToCharFormat(back, font);
  format.pitchAndFamily = 0;
  EXPECT_TRUE(CharFormatsEqual(back, format));
}

TEST(TextRunRtfCache, GivesWhatTextRunsToRtfWritesForRunsOfOneTextInEveryFormat) {
  // Runs of one text that differ only in their format, or in their tabs,
  // must not share a conversion.
  const TextRunArray cases[] = {
      ArrayOf({MakeRun("Yes", "Arial", 10, "#000000", 0, 0, 0, 1)}),
      ArrayOf({MakeRun("Yes", "Arial", 10, "#000000", 1, 0, 0, 1)}),
      ArrayOf({MakeRun("Yes", "Courier New", 10, "#FF0000", 0, 0, 0, 3)}),
      ArrayOf({MakeRun("Y", "Arial", 10, "#000000", 1, 0, 0, 1), MakeRun("es", "Arial", 10, "#000000", 0, 0, 0, 1)}),
      ArrayOf({MakeRun("No", "Arial", 10, "#000000", 0, 0, 0, 1)}),
  };
  TextRunRtfCache cache;
  // The first pass fills the cache, and the second asks for the same runs again after different
  // ones have been converted in between.
  for (int pass = 0; pass < 2; ++pass) {
    for (int tabs : {0, 2}) {
      for (const TextRunArray& source : cases) {
        TextRunArray runs = source;
        MemoryBlock expected;
        TextRunsToRtf(runs, expected, tabs);
        EXPECT_EQ(cache.Convert(source, tabs), expected.Bytes()) << "pass " << pass << " tabs " << tabs;
      }
    }
  }
}
