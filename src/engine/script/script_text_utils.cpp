/*
 * Carries script text between its file, memory and box forms and edits it in place, by scans over
 * strings that keep no state between calls. On the way in, DecodeScriptFileBytes makes text of the
 * bytes and ScriptTextFromFile gives each lone LF a CR, because the line scans here look for CR;
 * ScriptTextToFile writes CR-LF on the way out. ToggleNoLinesMarker and ReplaceScriptLines reach a
 * line by counting CRs from the start of the script. The box text functions change or join
 * whatever the script would read as syntax.
 */
#include "engine/script/script_text_utils.h"

#include "engine/platform/geometry.h"
#include "engine/script/box_type.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line.h"
#include "engine/util/string_functions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>

namespace vorrel {

QString FormatNumberInTemplate(const QString& templateText, int number) {
  const QString digits = QString::number(number);
  // "L0000" with 12 keeps the first 3 characters and gives "L0012". A template no longer than the
  // digits is kept whole: "00" with 12 gives "0012".
  if (templateText.size() > digits.size()) return templateText.left(templateText.size() - digits.size()) + digits;
  return templateText + digits;
}

// Works on a copy of the line and writes it back at the end, so every false return leaves the
// script unchanged.
bool ToggleNoLinesMarker(QString& script, int n, int depth, bool labelled, bool hasMarker) {
  if (n < 0) return false;
  qsizetype start = 0;
  for (int i = 0; i < n; ++i) {
    const qsizetype end = script.indexOf(u'\r', start);
    if (end < 0) return false;
    start = end + 1;
  }
  // The line feeds after a CR belong to the line break.
  while (start < script.size() && script[start] == u'\n') ++start;
  qsizetype end = script.indexOf(u'\r', start);
  if (end < 0) end = script.size();
  QString line = script.mid(start, end - start);
  const qsizetype marker = line.indexOf(u'!');
  if (hasMarker) {
    if (marker < 0) return false;
    line.remove(marker, 1);
  } else {
    if (marker >= 0) return false;
    // "(a)Text" becomes "(a)!Text". A labelled line without a ")" is treated like an unlabelled
    // one: at depth 1 its leading blanks give way to one tab and the "!".
    const qsizetype close = labelled ? line.indexOf(u')') : -1;
    if (close >= 0) {
      line.insert(close + 1, u'!');
    } else {
      qsizetype text = 0;
      while (text < line.size() && (line[text] == u' ' || line[text] == u'\t')) ++text;
      line = MakeTabIndent(depth) + u'!' + line.mid(text);
    }
  }
  // The range stops before the CR, so the line break survives the replacement.
  script.replace(start, end - start, line);
  return true;
}

QString CutAtAnyOf(const QString& text, QStringView characters) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (characters.contains(text[i])) return text.left(i);
  }
  return text;
}

void DrawMultilineText(QPainter& painter, const QString& text, const Rect& rect, int alignment, int outputState) {
  QString lines = text;
  lines.replace(u'|', QStringLiteral("\r\n"));
  // A metafile's own metrics do not match what the screen shows, so while one
  // is rendered the text is measured as the screen would measure it.
  const QFontMetrics metrics =
      outputState == 2 ? QFontMetrics(painter.font()) : QFontMetrics(painter.font(), painter.device());
  const int lineHeight = metrics.height() + metrics.leading();
  int y = rect.top;
  qsizetype start = 0;
  for (bool last = false; !last;) {
    const qsizetype brk = lines.indexOf(QStringLiteral("\r\n"), start);
    last = brk < 0;
    // The LF stays at the head of the next piece, so only a text that is empty
    // or starts with a line break gives an empty piece, and only first.
    QString piece = lines.mid(start, last ? -1 : brk - start);
    start = brk + 1;
    // Skipped before y moves on, so a leading break takes no height. In "a||b" the middle piece is
    // a lone LF, which passes this test, draws nothing and still leaves a blank line.
    if (piece.isEmpty()) continue;
    piece.remove(u'\n');
    piece = piece.trimmed();
    if (!piece.isEmpty()) {
      int x = rect.left;
      if (alignment == 1)
        x = rect.CenterPoint().x - metrics.horizontalAdvance(piece) / 2;
      else if (alignment >= 2)
        x = rect.right - metrics.horizontalAdvance(piece);
      // drawText takes the baseline, not the top edge, so the ascent is added to y.
      painter.drawText(QPoint(x, y + metrics.ascent()), piece);
    }
    y += lineHeight;
  }
}

bool ReplaceScriptLines(QString& script, int first, int count, QStringView lines) {
  if (first < 0 || count < 1) return false;
  const QStringView view(script);
  // The start of a line is after the CR-LF of the line before it.
  const auto lineStart = [&view](qsizetype from, int skip) -> qsizetype {
    for (; skip > 0; --skip) {
      const qsizetype end = view.indexOf(u'\r', from);
      // The CR must have its LF behind it; the size test comes first so that a CR at the very end
      // is not read past.
      if (end < 0 || end + 1 >= view.size() || view[end + 1] != u'\n') return -1;
      from = end + 2;
    }
    return from;
  };
  const qsizetype start = lineStart(0, first);
  if (start < 0) return false;
  // Steps on to the last line to be replaced. In "a\r\nb\r\nc", first 0 and count 2 give start 0
  // and next 3, and the end is found at 4, so the break before "c" stays.
  const qsizetype next = lineStart(start, count - 1);
  if (next < 0) return false;
  qsizetype end = view.indexOf(u'\r', next);
  if (end < 0) end = view.size();
  // toString copies the new lines before the script changes, so they may be a view into the script
  // itself. The local view must not be used after this.
  script.replace(start, end - start, lines.toString());
  return true;
}

QString ScriptTextFromFile(const QString& fileText) {
  QString out;
  out.reserve(fileText.size() + fileText.size() / 16);
  QChar previous;
  for (const QChar c : fileText) {
    // previous starts as a null character, so an LF that opens the file gets its CR too. "\n\n"
    // becomes "\r\n\r\n", as the second LF follows an LF.
    if (c == u'\n' && previous != u'\r') out += u'\r';
    out += c;
    previous = c;
  }
  return out;
}

QString DecodeScriptFileBytes(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end of the bytes count as an error instead of being
  // held back for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode does its work when its result is turned into a QString, so hasError means something
  // only after this line.
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}

bool IsScriptFileText(const QByteArray& bytes) {
  constexpr char kOldEndOfFileMark = 0x1A;
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes
    // without the cast. Empty input counts as text.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != kOldEndOfFileMark;
  });
}

QString ScriptTextToFile(const QString& scriptText) {
  QString out;
  out.reserve(scriptText.size() + scriptText.size() / 16);
  for (const QChar c : scriptText) {
    // Every LF is dropped and each CR brings its own, so "a\rb" and "a\r\nb" both give "a\r\nb". A
    // lone LF vanishes without a break, which is why text from a file goes through
    // ScriptTextFromFile first.
    if (c == u'\n') continue;
    out += c;
    if (c == u'\r') out += u'\n';
  }
  return out;
}

QChar EndMarkerOfBoxType(int boxType) {
  switch (boxType) {
    case kBoxTypeIfHead:
      return u'?';
    case kBoxTypeCaseHead:
      return u':';
    case kBoxTypeTreeHead:
      return u'\\';
    default:
      return u'.';
  }
}

QStringList BoxTextToScriptLines(const QString& text, int boxType) {
  QStringList lines;
  for (const QString& piece : SplitAtLineEnds(text)) {
    QString line = piece.trimmed();
    if (line.isEmpty()) continue;
    // Braces would make a comment of the text, and of the lines after it.
    line.replace(u'{', u'(').replace(u'}', u')');
    // A lone "-" still stands as its own line; "-b" after "a" gives "a -b". The first line is kept
    // whatever it starts with, having no line before it to join.
    const bool goesOn = GetStartCodeOfText(line) == kStartPlain && !(line.size() > 1 && line.front() == u'-');
    if (lines.isEmpty() || goesOn)
      lines << line;
    else
      lines.back() += u' ' + line;
  }
  if (lines.isEmpty()) return lines;
  // Runs after all joining, because a joined piece changes what its line ends with.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i)
    if (GetEndCodeOfText(lines[i]) != kEndNone) lines[i] += u';';
  // Loop heads, UNTIL boxes and assistants take their kind from directives
  // and marks: any end marker ends them.
  ScriptLine last;
  last.SetText(lines.back());
  const int end = last.Classify();
  const bool markerKind = boxType == kBoxTypeIfHead || boxType == kBoxTypeRegular || boxType == kBoxTypeCaseHead ||
                          boxType == kBoxTypeTreeHead;
  // A marker of another kind is not removed; the right one goes behind it, so "Go?" for a regular
  // box becomes "Go?.".
  if (end == kEndNone || (markerKind && last.GetBoxTypeOfEnd() != boxType)) lines.back() += EndMarkerOfBoxType(boxType);
  return lines;
}

namespace {
constexpr char16_t kFullWidthBrace = u'\uFF5B';
constexpr char16_t kFullWidthBracket = u'\uFF3B';
constexpr char16_t kFullWidthClosingBracket = u'\uFF3D';
}  // namespace

QString ScriptHoldableLabelText(const QString& text) {
  QString held = ScriptHoldableBoxText(text);
  held.replace(u'[', kFullWidthBracket).replace(u']', kFullWidthClosingBracket);
  // One blank for each character, so a CR-LF leaves two.
  held.replace(u'\r', u' ').replace(u'\n', u' ');
  return held;
}

QString ScriptHoldableBoxText(const QString& text) {
  QString held = text.trimmed();
  held.replace(u'{', kFullWidthBrace);
  qsizetype lineStart = 0;
  while (lineStart < held.size()) {
    qsizetype first = lineStart;
    while (first < held.size() && held[first] != u'\r' && held[first].isSpace()) ++first;
    if (first < held.size() && held[first] == u'[') held[first] = kFullWidthBracket;
    const qsizetype end = held.indexOf(u'\r', first);
    if (end < 0) break;
    lineStart = end + 1;
  }
  return held;
}

}  // namespace vorrel
