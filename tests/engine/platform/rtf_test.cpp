/*
 * Tests RtfReader and RtfWriter through the QTextDocument that lies between them. Reader tests
 * feed in RTF bytes and compare either the plain text or the lines of Describe, which also show
 * the formatting. Writer tests compare documents rather than source bytes, because many RTF
 * spellings mean the same: they read a source, write it, read the result and expect equal
 * descriptions. Malformed input is covered by hand-made cases, by the prefixes of a stream and by
 * repeatable random damage.
 */
#include "engine/platform/rtf_reader.h"
#include "engine/platform/rtf_writer.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <random>

using vorrel::kRtfCharSetProperty;
using vorrel::RtfReader;
using vorrel::RtfWriter;

namespace {

// One line per fragment and paragraph mark ("¶"):
// text|face|charset|half-points|flags|colour|alignment.
QStringList Describe(const QTextDocument& document) {
  auto format = [](const QTextCharFormat& f) {
    QString flags;
    if (f.fontWeight() >= QFont::DemiBold) flags += u'b';
    if (f.fontItalic()) flags += u'i';
    if (f.fontUnderline()) flags += u'u';
    if (f.fontStrikeOut()) flags += u's';
    // An unset foreground brush reports black, so the property is checked first to keep "no
    // colour" apart from an explicit black.
    const QString colour =
        f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("auto");
    const QString charSet =
        f.hasProperty(kRtfCharSetProperty) ? QString::number(f.intProperty(kRtfCharSetProperty)) : QStringLiteral("-");
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(f.fontFamilies().toStringList().value(0), charSet)
        .arg(qRound(f.fontPointSize() * 2))
        .arg(flags, colour);
  };
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int alignment = int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      lines << QStringLiteral("%1|%2|%3").arg(it.fragment().text(), format(it.fragment().charFormat())).arg(alignment);
    }
    // Qt keeps the format of a paragraph separator with the block that follows it, so the mark
    // ending this block is described from the next one. The last block has no mark.
    if (block.next().isValid())
      lines << QStringLiteral("¶|%1|%2").arg(format(block.next().charFormat())).arg(alignment);
  }
  return lines;
}

// Turns paragraph separators into newlines but leaves U+2028 from \line as it is, so expected
// texts can tell the two breaks apart. The result of Read is ignored, as damaged input is passed
// here too.
QString PlainText(const QByteArray& rtf) {
  QTextDocument document;
  RtfReader::Read(rtf, &document);
  return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Leaves the outer group open, so the text appended to it must supply the closing brace. Font 1
// has no character set, which Describe shows as "-". Colour 0 is the empty entry before the first
// semicolon, 1 is red and 2 is blue.
const QByteArray kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

}  // namespace

TEST(RtfReader, ReadsRunsParagraphsAndGroupState) {
  QTextDocument document;
  // A closing brace restores the formatting from before its group: d loses the colour and
  // underline of c but stays bold and italic, and e is plain again.
  ASSERT_TRUE(RtfReader::Read(kHeader + "\\pard\\qc\\f0\\fs20 a{\\b\\i b{\\cf1\\ul c}d}e\\par\n"
                                        "\\pard\\qr\\f1\\fs23\\strike f\\strike0\\tab g\\line h\\par\n"
                                        "\\pard\\qj\\plain i}",
                              &document));
  const QString al = QString::number(int(Qt::AlignHCenter));
  const QString ar = QString::number(int(Qt::AlignRight));
  const QString aj = QString::number(int(Qt::AlignJustify));
  // \plain brings back the default font at 24 half-points, which is 12 points. \line does not end
  // the paragraph, so g and h share one fragment.
  EXPECT_EQ(Describe(document),
            QStringList({"a|Arial|0|20||auto|" + al, "b|Arial|0|20|bi|auto|" + al, "c|Arial|0|20|biu|#ff0000|" + al,
                         "d|Arial|0|20|bi|auto|" + al, "e|Arial|0|20||auto|" + al, "¶|Arial|0|20||auto|" + al,
                         "f|Times New Roman|-|23|s|auto|" + ar, "\tg\u2028h|Times New Roman|-|23||auto|" + ar,
                         "¶|Times New Roman|-|23||auto|" + ar, "i|Arial|0|24||auto|" + aj}));
}

TEST(RtfReader, SkipsUnknownWordsAndForeignDestinationsWithoutLosingText) {
  // One space after a control word belongs to the word, so "a\bar b" gives "ab". After \bin3 and
  // its space, three bytes are skipped as data, so the braces among them close no group. Of a
  // field, the instruction is dropped and the result text kept.
  const struct {
    QByteArray body;
    QString text;
  } cases[] = {
      {"\\foo12 a\\bar b", "ab"},
      {"{\\*\\unknowndest x{y}z}a{\\*\\panose 0203}b", "ab"},
      {"{\\stylesheet{\\s0\\f0 Normal;}{\\s1 Heading;}}a", "a"},
      {"{\\info{\\title T}{\\author A}}a", "a"},
      {"{\\pict\\wmetafile8\\picw10 0123abcd}a", "a"},
      {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} a", "link a"},
      {"a\\bin3 {}}b", "ab"},
      {"{\\header h}{\\footer f}a", "a"},
      {"a\\{b\\}c\\\\d", "a{b}c\\d"},
      {"a\\~b\\emdash c", "a\u00a0b\u2014c"},
      {"a\\'0db\\u0?c", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainText("{\\rtf1 " + c.body + "}").toStdString(), c.text.toStdString()) << c.body.constData();
  }
}

TEST(RtfReader, DecodesEightBitAndUnicodeCharacters) {
  const struct {
    QByteArray rtf;
    QString text;
  } cases[] = {
      {"{\\rtf1 \\'e9\\'80\\'93}", "é€\u201c"},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'e9}", "й"},
      {"{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\'e9\\f1\\'e9}", "éй"},
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\'82\\'a0}", "あ"},
      {"{\\rtf1 \\u8364?x}", "€x"},
      {"{\\rtf1 \\u233\\'e9x}", "éx"},
      {"{\\rtf1\\uc2 \\u8364??x}", "€x"},
      {"{\\rtf1\\uc0 \\u233 x}", "éx"},
      {"{\\rtf1 {\\uc2 \\u233 ?}?x}", "é?x"},
      {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainText(c.rtf).toStdString(), c.text.toStdString()) << c.rtf.constData();
}

TEST(RtfReader, FontNamesDecodeInTheirCharacterSet) {
  QTextDocument document;
  RtfReader::Read("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'e1;}{\\f1 X\\u59?Y;}}a\\f1 b}", &document);
  const QStringList lines = Describe(document);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("a|Аб|204|")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("b|X;Y|-|")) << lines[1].toStdString();
}

TEST(RtfReader, SurvivesHostileInput) {
  // A reader that called itself for each group could run out of stack at this depth.
  const QByteArray deep = QByteArray(100000, '{') + "a" + QByteArray(100000, '}');
  // Text after the brace that closes the outer group is ignored, so "b" is missing in several
  // results. A huge skip count swallows xyz but stops at the closing brace.
  const struct {
    const char* name;
    QByteArray rtf;
    QString text;
  } cases[] = {
      {"extra closing braces", "{\\rtf1 a}}}b", "a"},
      {"missing closing braces", "{\\rtf1 {{{a{\\b b", "ab"},
      {"100k nested groups", "{\\rtf1 " + deep + "b}", "ab"},
      {"huge font size", "{\\rtf1\\fs99999999999999999999999 a}", "a"},
      {"huge unicode value", "{\\rtf1\\u99999999999?b}", "b"},
      {"huge skip count", "{\\rtf1\\uc99999999999 \\u65 xyz}b", "A"},
      {"huge binary length", "{\\rtf1 a\\bin99999999999 xyz}", "a"},
      {"negative font", "{\\rtf1\\f-99999999999999 a}", "a"},
      {"huge colour index", "{\\rtf1{\\colortbl;\\red999;}\\cf99999999999 a\\cf1 b}", "ab"},
      {"endless control word", "{\\rtf1 \\" + QByteArray(100000, 'x') + " a}", "a"},
      {"truncated escape", "{\\rtf1 a\\'4", "a"},
      {"lone backslash", "{\\rtf1 a\\", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainText(c.rtf).toStdString(), c.text.toStdString()) << c.name;

  // Every prefix of a full stream reads without harm.
  const QByteArray full = kHeader +
                          "{\\*\\generator x;}\\pard\\qc\\f1\\fs30{\\b\\cf2 a\\'e9\\u8364?}\\par "
                          "\\ql b\\tab c\\line{\\field{\\*\\fldinst x}{\\fldrslt d}}\\bin2 {}e\\par}";
  for (int n = 0; n <= full.size(); ++n) PlainText(full.left(n));
  EXPECT_EQ(PlainText(full).toStdString(), "aé€\nb\tc\u2028de");
}

TEST(RtfReader, TakesBytesThatAreNotRichTextAsPlainText) {
  QTextDocument document;
  // False means the bytes were not RTF, yet the document is filled all the same: \r\n becomes one
  // paragraph break and the byte 0x80 a euro sign.
  EXPECT_FALSE(RtfReader::Read("one\r\ntwo \x80", &document));
  EXPECT_EQ(document.toRawText(), "one\u2029two €");
}

TEST(RtfWriter, ReadsBackToTheSameRunsAndParagraphs) {
  // Covers run formats, alignment, empty paragraphs, marks formatted unlike their text, tabs,
  // escaped characters, one face in two character sets, and an empty document.
  const QByteArray sources[] = {
      "{\\rtf1 plain text}",
      kHeader + "\\f1\\fs20 a{\\b b}{\\i c}{\\ul d}{\\strike e}{\\cf1 f}{\\cf2\\b\\i g}h}",
      kHeader + "\\qc a\\par\\pard\\qr b\\par\\pard\\qj c\\par\\pard d}",
      kHeader + "a\\par\\par\\par b\\par\\par}",
      kHeader + "{\\b a\\par}b\\par\\qc}",
      kHeader + "\\tab a\\line b\\tab\\tab}",
      "{\\rtf1 \\{\\}\\\\ \\'e9\\u8364?\\u-10179?\\u-8704? ;x}",
      "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Courier;}{\\f1\\fcharset0 Courier;}}a\\f1 b}",
      "{\\rtf1}",
  };
  for (const QByteArray& source : sources) {
    QTextDocument first;
    RtfReader::Read(source, &first);
    const QByteArray written = RtfWriter::Write(first);
    QTextDocument second;
    EXPECT_TRUE(RtfReader::Read(written, &second));
    EXPECT_EQ(Describe(second).join('\n').toStdString(), Describe(first).join('\n').toStdString())
        << source.constData() << "\n"
        << written.constData();
    EXPECT_EQ(second.blockCount(), first.blockCount()) << source.constData();
    // Writing the second document must give the same bytes, so the output no longer changes after
    // one pass.
    EXPECT_EQ(RtfWriter::Write(second), written) << source.constData();
  }
}

TEST(RtfWriter, WritesAsciiWithEscapesAndTables) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat format;
  // The name holds characters with a meaning in the font table, so it comes out right only if the
  // writer escapes names as well as text.
  format.setFontFamilies(QStringList{"Fo;o {é}"});
  format.setFontPointSize(11.5);
  format.setForeground(QColor(1, 2, 3));
  cursor.insertText("a{b}\\c é€\U0001F600", format);

  const QByteArray rtf = RtfWriter::Write(document);
  // Checks both bounds because char may be signed: a byte from 0x80 up is then negative, and
  // otherwise it exceeds 0x7F.
  for (char c : rtf) ASSERT_TRUE(c > 0 && c < 0x7F) << rtf.constData();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Fo\\u59?o \\{\\u233?\\}"))
      << rtf.constData();
  EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red1\\green2\\blue3;}")) << rtf.constData();
  // Sizes are written in half-points: 11.5 * 2 = 23.
  EXPECT_TRUE(rtf.contains("\\fs23")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("a\\{b\\}\\\\c \\u233?\\u8364?\\u-10179?\\u-8704?")) << rtf.constData();

  QTextDocument back;
  RtfReader::Read(rtf, &back);
  EXPECT_EQ(Describe(back).join('\n').toStdString(), Describe(document).join('\n').toStdString());
}

TEST(RtfWriter, WritesWhatADamagedStreamReadAsSoThatItReadsBackTheSame) {
  const QByteArray seed = kHeader +
                          "{\\*\\generator x;}\\pard\\qc\\f1\\fs30{\\b\\cf1 a\\'e9\\u8364?}\\par \\ql "
                          "b\\tab c\\line{\\field{\\*\\fldinst x}{\\fldrslt d}}\\bin2 {}e\\'82\\uc2\\u-10179??\\par}";
  const char alphabet[] = "{}\\';0123456789-abfuqcp \x7f\x82\xa0";
  // The fixed seed gives the same damage on each run, so a failure can be repeated. An added or
  // removed call to random() changes the cases after it.
  std::mt19937 random(1);
  for (int n = 0; n < 1000; ++n) {
    QByteArray damaged = seed;
    for (int edits = 1 + random() % 8; edits > 0; --edits) {
      // The size cannot reach zero: eight edits remove at most 40 bytes, and the seed is much
      // longer.
      const int at = random() % damaged.size();
      switch (random() % 3) {
        case 0:
          damaged.remove(at, 1 + random() % 5);
          break;
        case 1:
          // The - 1 leaves out the terminating zero of the array.
          damaged.insert(at, alphabet[random() % (sizeof(alphabet) - 1)]);
          break;
        default:
          damaged[at] = char(random());
          break;
      }
    }
    QTextDocument first;
    RtfReader::Read(damaged, &first);
    const QByteArray written = RtfWriter::Write(first);
    QTextDocument second;
    // The result of Read is not checked, since the damage may have hit the opening of the stream.
    RtfReader::Read(written, &second);
    ASSERT_EQ(Describe(second).join('\n').toStdString(), Describe(first).join('\n').toStdString())
        << damaged.constData();
  }
}
