/*
 * Converts between RTF bytes and runs of equally formatted text, with a QTextDocument as the form
 * in between. Reading walks the paragraphs and fragments of the document and joins neighbours of
 * equal format. Writing fills a document with the plain text first and then lays the format of
 * each run over its range, using a table from text indexes to document positions. CharFormat links
 * the Qt formats, the runs and LogFont, and holds sizes in twips. The two caches keep each
 * finished conversion for as long as they live.
 */
#include "engine/util/rich_text_conversion.h"

#include "engine/platform/colorref.h"
#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/rtf_reader.h"
#include "engine/platform/rtf_writer.h"
#include "engine/util/color_functions.h"
#include "engine/util/font_table.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {

constexpr int kFaceNameLength = 31;
constexpr int kTwipsPerPoint = 20;
// Two half-points make a point, so this is the reader's limit in whole points.
constexpr int kMaxPoints = RtfReader::kMaxHalfPoints / 2;
constexpr int kRtfNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kRtfScreenDpi = 96;
constexpr int kRtfPointsPerInch = 72;
constexpr int kTwipsPerInch = 1440;

// Paragraph alignment codes of the runs.
constexpr int kRunAlignLeft = 1;
constexpr int kRunAlignRight = 2;
constexpr int kRunAlignCentre = 3;
constexpr int kRunAlignJustify = 4;

constexpr QChar kLineBreak = u'\v';

// What a character has when nothing else is said about it.
CharFormat DefaultCharFormat() {
  // The colour stays black and the effects stay off, as CharFormat initialises them; the height
  // comes to 200 twips.
  CharFormat format;
  format.faceName = QStringLiteral("Arial");
  format.height = 10 * kTwipsPerPoint;
  return format;
}

int AlignmentCode(const QTextBlock& block) {
  const Qt::Alignment alignment = block.blockFormat().alignment();
  if (alignment & Qt::AlignRight) return kRunAlignRight;
  if (alignment & Qt::AlignHCenter) return kRunAlignCentre;
  if (alignment & Qt::AlignJustify) return kRunAlignJustify;
  return kRunAlignLeft;
}

Qt::Alignment AlignmentFromCode(int code) {
  switch (code) {
    case kRunAlignRight:
      return Qt::AlignRight;
    case kRunAlignCentre:
      return Qt::AlignHCenter;
    case kRunAlignJustify:
      return Qt::AlignJustify;
    default:
      return Qt::AlignLeft;
  }
}

bool IsParagraphBreak(QChar c) { return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator; }

// Puts the text into the document with the default format and gives, for
// every index of the text and its end, the document position it landed on.
// Paragraph breaks (CR LF as one) become paragraphs, vertical tabs line
// breaks; other control characters are no text and take no position.
std::vector<int> FillDocument(QTextDocument& document, const QString& text) {
  const QTextCharFormat defaultFormat = CharFormatToQt(DefaultCharFormat());
  QTextCursor cursor(&document);
  cursor.setBlockCharFormat(defaultFormat);
  // One entry more than there are characters, so that the end of the last run can be looked up
  // too.
  std::vector<int> positions(text.size() + 1);
  QString segment;
  int position = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    positions[i] = position;
    if (IsParagraphBreak(c)) {
      // Both halves of a CR LF share one position: "a\r\nb" gives 0, 1, 1, 2 and, for the end, 3.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') positions[++i] = position;
      // The collected text has to go in before the new block, or it would land in the following
      // paragraph.
      cursor.insertText(segment, defaultFormat);
      segment.clear();
      cursor.insertBlock(QTextBlockFormat(), defaultFormat);
      ++position;
    } else if (c == kLineBreak) {
      segment += QChar(QChar::LineSeparator);
      ++position;
    } else if (c.unicode() >= 0x20 || c == u'\t') {
      // Qt documents use 0xFDD0 and 0xFDD1 as frame marks and the object replacement character for
      // embedded objects. They are left out without advancing position, so the table stays in step
      // with the text inserted.
      if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1 || c == QChar::ObjectReplacementCharacter) continue;
      segment += c;
      ++position;
    }
  }
  cursor.insertText(segment, defaultFormat);
  positions[text.size()] = position;
  return positions;
}

}  // namespace

// Starts from the default format, so a family, size, colour or character set that the Qt format
// lacks keeps its default. Weights from DemiBold up count as bold.
CharFormat CharFormatFromQt(const QTextCharFormat& qt) {
  CharFormat format = DefaultCharFormat();
  const QString family = qt.fontFamilies().toStringList().value(0);
  if (!family.isEmpty()) CopyFaceName(family, format.faceName);
  if (qt.hasProperty(QTextFormat::FontPointSize)) format.height = qRound(qt.fontPointSize() * kTwipsPerPoint);
  if (qt.fontWeight() >= QFont::DemiBold) format.effects |= CharFormat::kEffectBold;
  if (qt.fontItalic()) format.effects |= CharFormat::kEffectItalic;
  if (qt.fontUnderline()) format.effects |= CharFormat::kEffectUnderline;
  if (qt.fontStrikeOut()) format.effects |= CharFormat::kEffectStrikeOut;
  if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush)
    format.textColor = qt.foreground().color();
  // Clamping comes before the cast, which would otherwise wrap a value such as 256 to 0.
  if (qt.hasProperty(kRtfCharSetProperty))
    format.charSet = static_cast<quint8>(std::clamp(qt.intProperty(kRtfCharSetProperty), 0, 255));
  return format;
}

// Effects that are off are set explicitly too. The pitchAndFamily field has no counterpart here,
// so it is 0 after a round trip through CharFormatFromQt.
QTextCharFormat CharFormatToQt(const CharFormat& format) {
  QTextCharFormat qt;
  qt.setFontFamilies(QStringList{format.faceName});
  qt.setFontPointSize(double(format.height) / kTwipsPerPoint);
  qt.setFontWeight(format.effects & CharFormat::kEffectBold ? QFont::Bold : QFont::Normal);
  qt.setFontItalic(format.effects & CharFormat::kEffectItalic);
  qt.setFontUnderline(format.effects & CharFormat::kEffectUnderline);
  qt.setFontStrikeOut(format.effects & CharFormat::kEffectStrikeOut);
  qt.setForeground(format.textColor);
  qt.setProperty(kRtfCharSetProperty, int(format.charSet));
  return qt;
}

// Properties outside the mask stay unset, so merging the result into existing text leaves them
// unchanged there. Each effect bit serves as its own mask bit: bold in the mask but not in the
// effects means that bold is switched off.
QTextCharFormat MaskedCharFormatToQt(const MaskedCharFormat& masked) {
  const CharFormat& format = masked.format;
  QTextCharFormat qt;
  if (masked.mask & MaskedCharFormat::kMaskFace) qt.setFontFamilies(QStringList{format.faceName});
  if (masked.mask & MaskedCharFormat::kMaskCharSet) qt.setProperty(kRtfCharSetProperty, int(format.charSet));
  if ((masked.mask & MaskedCharFormat::kMaskSize) && format.height > 0)
    qt.setFontPointSize(double(format.height) / kTwipsPerPoint);
  if (masked.mask & MaskedCharFormat::kMaskColor) qt.setForeground(format.textColor);
  if (masked.mask & CharFormat::kEffectBold)
    qt.setFontWeight(format.effects & CharFormat::kEffectBold ? QFont::Bold : QFont::Normal);
  if (masked.mask & CharFormat::kEffectItalic) qt.setFontItalic(format.effects & CharFormat::kEffectItalic);
  if (masked.mask & CharFormat::kEffectUnderline) qt.setFontUnderline(format.effects & CharFormat::kEffectUnderline);
  if (masked.mask & CharFormat::kEffectStrikeOut) qt.setFontStrikeOut(format.effects & CharFormat::kEffectStrikeOut);
  return qt;
}

// Strike-out and character set are not carried into the run. The size is cut to whole points, so
// 250 twips (12.5 points) become 12.
TextRun TextRunFromCharFormat(const CharFormat* format) {
  TextRun run;
  run.Reset();
  if (!format) return run;
  run.bold = format->effects & CharFormat::kEffectBold ? 1 : 0;
  run.italic = format->effects & CharFormat::kEffectItalic ? 1 : 0;
  run.underline = format->effects & CharFormat::kEffectUnderline ? 1 : 0;
  run.colour = ColorToHexString(FromQColor(format->textColor));
  run.fontName = format->faceName;
  run.size = format->height / kTwipsPerPoint;
  return run;
}

// One run is held back in pending and grows while the format stays the same; it joins the array
// when a different format arrives or the document ends.
void RtfToTextRuns(TextRunArray& runs, const MemoryBlock& richText, int stripFirstTabs) {
  runs.RemoveAll();
  if (richText.IsEmpty()) return;
  QTextDocument document;
  RtfReader::Read(richText.Bytes(), &document);

  TextRun pending;
  bool havePending = false;
  auto closePending = [&] {
    // Stripping waits until the run is complete, because its text can arrive in several pieces and
    // only the whole shows where the first letter is. The array is empty only for the first run,
    // so later runs keep their tabs.
    if (stripFirstTabs && runs.IsEmpty()) pending.text = StripLeadingTabs(pending.text);
    runs.Add(pending);
  };
  auto add = [&](QString text, const QTextCharFormat& qtFormat, int alignment) {
    const CharFormat format = CharFormatFromQt(qtFormat);
    TextRun run = TextRunFromCharFormat(&format);
    // Set before the comparison below, since paragraph alignment is part of what makes two runs
    // alike.
    run.alignment = alignment;
    if (havePending && run.SameFormat(pending)) {
      pending.text += text;
      return;
    }
    if (havePending) closePending();
    run.text = std::move(text);
    pending = std::move(run);
    havePending = true;
  };

  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int alignment = AlignmentCode(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QString text = it.fragment().text();
      text.replace(QChar::LineSeparator, kLineBreak);
      add(std::move(text), it.fragment().charFormat(), alignment);
    }
    // The paragraph mark belongs to its paragraph but has the format the
    // document keeps at the start of the next one.
    const QTextBlock next = block.next();
    // The last paragraph gets no mark, so the paragraphs "a" and "b" give "a\rb".
    if (next.isValid()) add(QString(kRunParagraphMark), next.charFormat(), alignment);
  }
  if (havePending) closePending();
}

// The same bytes give different runs with and without stripping, hence one table for each case.
// The result refers into the table, and a later call that inserts may move the entries, so callers
// copy what they want to keep.
const TextRunArray& RtfRunCache::Convert(const MemoryBlock& richText, int stripFirstTabs) {
  QHash<QByteArray, TextRunArray>& runs = m_runs[stripFirstTabs ? 1 : 0];
  const auto found = runs.constFind(richText.Bytes());
  if (found != runs.constEnd()) return *found;
  TextRunArray converted;
  RtfToTextRuns(converted, richText, stripFirstTabs);
  return *runs.insert(richText.Bytes(), std::move(converted));
}

// The plain text selects a short list, and the full runs and the tab count are then compared,
// because equal text can carry different formats or depths.
QByteArray TextRunRtfCache::Convert(const TextRunArray& runs, int leadingTabs) {
  std::vector<Converted>& alike = m_byText[runs.GetText()];
  for (const Converted& converted : alike)
    if (converted.leadingTabs == leadingTabs && converted.runs == runs) return converted.rtf;
  // TextRunsToRtf puts the tabs into the array it is given, so it works on a copy and the
  // unchanged runs are stored for later comparison.
  TextRunArray prefixed = runs;
  MemoryBlock richText;
  TextRunsToRtf(prefixed, richText, leadingTabs);
  alike.push_back({runs, leadingTabs, richText.Bytes()});
  return alike.back().rtf;
}

void TextRunsToRtf(TextRunArray& runs, MemoryBlock& richText, int leadingTabs) {
  // A negative count is treated as no tabs.
  const int tabs = std::max(leadingTabs, 0);
  if (tabs > 0) runs.SetText(QString(tabs, u'\t') + runs.GetText());

  QTextDocument document;
  const QString& text = runs.GetText();
  const std::vector<int> positions = FillDocument(document, text);
  QTextCursor cursor(&document);

  int alignment = -1;
  // The tabs are only in the whole text, not in any run, so the runs start behind them. With two
  // tabs and the runs "ab" and "c", the ranges in "\t\tabc" are 2 to 4 and 4 to 5.
  qsizetype index = tabs;
  for (const TextRun& run : runs) {
    // The run texts may add up to more than the whole text; clamping both ends keeps the lookups
    // within the table.
    const qsizetype start = std::min(index, text.size());
    index += run.text.size();
    const qsizetype end = std::min(index, text.size());

    CharFormat format = DefaultCharFormat();
    format.effects = (run.bold ? CharFormat::kEffectBold : 0) | (run.italic ? CharFormat::kEffectItalic : 0) |
                     (run.underline ? CharFormat::kEffectUnderline : 0);
    // A size not given would make a negative height; the default stays.
    if (run.size > 0) format.height = std::min(run.size, kMaxPoints) * kTwipsPerPoint;
    if (!run.colour.isEmpty()) format.textColor = ToQColor(ColorFromHexString(run.colour));
    // The character set is one byte, so an identifier outside that range leaves the default.
    if (run.fontId >= 0 && run.fontId <= 255) format.charSet = static_cast<quint8>(run.fontId);
    if (!run.fontName.isEmpty()) CopyFaceName(run.fontName, format.faceName);

    // Text indexes and document positions drift apart after a CR LF or a dropped control
    // character, so both ends go through the table.
    const int from = positions[start];
    const int to = positions[end];
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.setCharFormat(CharFormatToQt(format));

    // An alignment of -1 means not given, and the variable then still holds the value of an
    // earlier run.
    if (run.alignment != -1) alignment = run.alignment;
    // Only real alignments change a paragraph; before the first one the
    // default stays.
    if (alignment < kRunAlignLeft || alignment > kRunAlignJustify) continue;
    QTextBlockFormat blockFormat;
    blockFormat.setAlignment(AlignmentFromCode(alignment));
    // The position before the end is the run's last character, so a run that closes with a
    // paragraph mark does not align the next paragraph. For an empty run the maximum falls back to
    // its start.
    const QTextBlock last = document.findBlock(std::max(from, to - 1));
    // Alignment applies to whole paragraphs, so where two runs share one, the later run decides.
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
      QTextCursor(block).setBlockFormat(blockFormat);
      if (block == last) break;
    }
  }

  richText.Free();
  richText.SetBytes(RtfWriter::Write(document));
}

// Tabs between other leading characters go as well: "\t1.\tName" becomes "1.Name". A text without
// letters loses all its tabs.
QString StripLeadingTabs(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool letterSeen = false;
  for (QChar c : text) {
    if (!letterSeen && c == u'\t') continue;
    if (c.isLetter()) letterSeen = true;
    out += c;
  }
  return out;
}

void CopyFaceName(const QString& name, QString& face) {
  face = name.left(kFaceNameLength);
  // Never keep half of a surrogate pair.
  if (!face.isEmpty() && face.back().isHighSurrogate() && name.size() > kFaceNameLength) face.chop(1);
}

void LogFontToCharFormat(CharFormat& format, const LogFont& font) {
  // A positive height is a cell height; it is taken as the character height
  // rather than turned into a negative size.
  const int height = font.height > 0 ? -font.height : font.height;
  // Rounding to whole points happens before the change to twips: a height of -13 is 9.75 points,
  // taken as 10, which gives 200 twips.
  format.height = -MulDiv(height, kRtfPointsPerInch, kRtfScreenDpi) * kTwipsPerPoint;
  CopyFaceName(font.faceName, format.faceName);
  format.charSet = font.charSet;
  format.pitchAndFamily = font.pitchAndFamily;
  format.effects = (font.weight == kBoldWeight ? CharFormat::kEffectBold : 0) |
                   (font.italic ? CharFormat::kEffectItalic : 0) | (font.underline ? CharFormat::kEffectUnderline : 0) |
                   (font.strikeOut ? CharFormat::kEffectStrikeOut : 0);
}

// Starting from the default font gives every field that CharFormat does not supply a defined
// value.
void CharFormatToLogFont(LogFont& font, const CharFormat& format) {
  InitDefaultLogFont(font);
  font.charSet = format.charSet;
  // With 1440 twips to the inch, 200 twips at 96 dots per inch give -13, which LogFontToCharFormat
  // turns back into 200.
  font.height = -MulDiv(format.height, kRtfScreenDpi, kTwipsPerInch);
  CopyFaceName(format.faceName, font.faceName);
  font.italic = format.effects & CharFormat::kEffectItalic ? 1 : 0;
  font.strikeOut = format.effects & CharFormat::kEffectStrikeOut ? 1 : 0;
  font.underline = format.effects & CharFormat::kEffectUnderline ? 1 : 0;
  font.weight = format.effects & CharFormat::kEffectBold ? kBoldWeight : kRtfNormalWeight;
}

bool LogFontsEqual(const LogFont& a, const LogFont& b) { return a == b; }

void ApplyRunFormatToLogFont(const ImportedTextFormat& text, LogFont& font) {
  if (text.italic >= 0) font.italic = static_cast<quint8>(text.italic);
  if (text.underline >= 0) font.underline = static_cast<quint8>(text.underline);
  // Any positive value counts as bold.
  if (text.bold >= 0) font.weight = text.bold == 0 ? kRtfNormalWeight : kBoldWeight;
  // A size of 12 points gives -16. Zero counts as given and sets the height to 0.
  if (text.size >= 0) font.height = -MulDiv(text.size, kRtfScreenDpi, kRtfPointsPerInch);
  if (!text.fontName.isEmpty()) CopyFaceName(text.fontName, font.faceName);
}

}  // namespace vorrel
