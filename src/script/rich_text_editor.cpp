/*
 * Edits a text document through character positions and one caret, without a window. Streaming and
 * inserting work at the caret, while formatting, alignment and the clean-ups work on positions or
 * lines worked out afresh from the document. The clean-ups search the string from GetText and
 * apply the indexes found there straight to the document, which holds because each document
 * character gives exactly one character of that string. Fonts are turned into character formats
 * and back, with extra properties carrying what a Qt format would not keep.
 */
#include "script/rich_text_editor.h"

#include "platform/log_font.h"
#include "platform/memory_block.h"
#include "platform/rtf_reader.h"
#include "util/font_table.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

// The logical height of the font a format was made from, so that the font
// comes back exactly and finds its own entry in a font table.
constexpr int kLogFontHeightProperty = QTextFormat::UserProperty + 0x5202;

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

}  // namespace

// The two numberings differ: 1 is left in the editor but centre in the system's codes. Unknown
// values become centre in both directions.
int AlignmentFromParaFormat(int value) {
  if (value == kParaLeft) return 0;
  if (value == kParaRight) return 2;
  return 1;
}

int ParaFormatFromAlignment(int code) {
  if (code == 0) return kParaLeft;
  if (code == 2) return kParaRight;
  return kParaCentre;
}

RichTextEditor::RichTextEditor() { m_document.setUndoRedoEnabled(false); }

void RichTextEditor::ClearAll() {
  m_document.clear();
  m_caret = 0;
}

// Qt counts the final paragraph end too, so an empty document has a count of 1 and a length of 0.
int RichTextEditor::GetTextLength() const { return std::max(0, m_document.characterCount() - 1); }

// Each break becomes one character, never a pair, so that an index into the result is also a
// document position. RemoveBraceGroups, RemoveLeadingLabel and BlankCharacters depend on this.
QString RichTextEditor::GetText() const {
  QString text;
  text.reserve(GetTextLength());
  for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
    if (block != m_document.begin()) text += u'\r';
    const QString line = block.text();
    for (const QChar c : line) text += c == QChar::LineSeparator ? QChar(u'\n') : c;
  }
  return text;
}

void RichTextEditor::SetCaret(int position) { m_caret = std::clamp(position, 0, GetTextLength()); }

void RichTextEditor::StreamIn(const MemoryBlock& richText, int selectionOnly) {
  if (richText.IsEmpty()) return;
  if (!selectionOnly) {
    RtfReader::Read(richText.Bytes(), &m_document);
    MoveCaretToEnd();
    return;
  }
  // The rich text is read into a document of its own first, so that it can go in at the caret as a
  // fragment and leave the text around it in place.
  QTextDocument piece;
  RtfReader::Read(richText.Bytes(), &piece);
  QTextCursor cursor(&m_document);
  // The document can also be changed through GetDocument, which does not move the caret, so the
  // caret is brought back into range before use.
  cursor.setPosition(std::clamp(m_caret, 0, GetTextLength()));
  cursor.insertFragment(QTextDocumentFragment(&piece));
  m_caret = cursor.position();
}

void RichTextEditor::InsertText(const QString& text) {
  QString normalised = text;
  // Pairs go first; otherwise "a\r\nb" would give an empty paragraph between a and b.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(u'\r', u'\n');
  QTextCursor cursor(&m_document);
  cursor.setPosition(std::clamp(m_caret, 0, GetTextLength()));
  const QStringList paragraphs = normalised.split(u'\n');
  for (qsizetype i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    // An empty piece stands for an empty paragraph, which insertBlock has already made.
    if (!paragraphs[i].isEmpty()) cursor.insertText(paragraphs[i]);
  }
  m_caret = cursor.position();
}

// Merges rather than replaces: properties that the given format does not set keep their values. An
// empty or reversed range changes nothing.
void RichTextEditor::ApplyCharFormat(int from, int to, const QTextCharFormat& format) {
  from = std::clamp(from, 0, GetTextLength());
  to = std::clamp(to, 0, GetTextLength());
  if (from >= to) return;
  QTextCursor cursor(&m_document);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(format);
}

// Gives the starts in ascending order, with at least the 0 of an empty text. A paragraph "ab",
// line break, "cd" followed by a paragraph "ef" gives 0, 3 and 6.
std::vector<int> RichTextEditor::LineStarts() const {
  std::vector<int> starts{0};
  for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
    const QString line = block.text();
    for (qsizetype k = 0; k < line.size(); ++k) {
      if (line[k] == QChar::LineSeparator) starts.push_back(block.position() + static_cast<int>(k) + 1);
    }
    if (const QTextBlock next = block.next(); next.isValid()) starts.push_back(next.position());
  }
  return starts;
}

int RichTextEditor::GetLineCount() const { return static_cast<int>(LineStarts().size()); }

int RichTextEditor::LineFromPosition(int position) const {
  const std::vector<int> starts = LineStarts();
  const auto it = std::upper_bound(starts.begin(), starts.end(), position);
  return static_cast<int>(it - starts.begin()) - 1;
}

int RichTextEditor::GetLineStart(int line) const {
  const std::vector<int> starts = LineStarts();
  if (line < 0 || line >= static_cast<int>(starts.size())) return -1;
  return starts[line];
}

int RichTextEditor::GetLineEnd(int line) const {
  const std::vector<int> starts = LineStarts();
  if (line < 0 || line >= static_cast<int>(starts.size())) return -1;
  // The break is one character, so a line ends one before the next start.
  return line + 1 < static_cast<int>(starts.size()) ? starts[line + 1] - 1 : GetTextLength();
}

// Takes the editor's values, not the system codes that GetLineAlignments returns. Alignment
// belongs to the paragraph, so lines parted only by a line break change together. The caret goes
// back to the start even if nothing changed.
void RichTextEditor::SetLineAlignment(int value, int line) {
  const Qt::Alignment alignment = value == kParaRight    ? Qt::AlignRight
                                  : value == kParaCentre ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
  auto apply = [&](const QTextBlock& block) {
    // A paragraph without an alignment of its own reports left, so the test below also asks
    // whether the property is present.
    QTextBlockFormat format = block.blockFormat();
    // An edit costs the document a round of its change bookkeeping.
    if (format.hasProperty(QTextFormat::BlockAlignment) && format.alignment() == alignment) return;
    format.setAlignment(alignment);
    QTextCursor(block).setBlockFormat(format);
  };
  if (line == -1) {
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) apply(block);
  } else if (line >= 0 && line < GetLineCount()) {
    apply(m_document.findBlock(GetLineStart(line)));
  }
  m_caret = 0;
}

std::vector<quint8> RichTextEditor::GetLineAlignments() const {
  std::vector<quint8> out;
  for (int start : LineStarts()) {
    const Qt::Alignment a = m_document.findBlock(start).blockFormat().alignment();
    // Justified text counts as centre, and whatever is neither right nor centre as left.
    const int value = (a & (Qt::AlignRight | Qt::AlignTrailing)) ? kParaRight
                      : (a & (Qt::AlignHCenter | Qt::AlignJustify)) ? kParaCentre
                                                                     : kParaLeft;
    out.push_back(static_cast<quint8>(AlignmentFromParaFormat(value)));
  }
  return out;
}

QString RichTextEditor::GetCharAt(int position) const {
  if (position < 0 || position >= GetTextLength()) return {};
  const QChar c = m_document.characterAt(position);
  if (c == QChar::ParagraphSeparator) return QStringLiteral("\r");
  if (c == QChar::LineSeparator) return QStringLiteral("\n");
  return QString(c);
}

// Fragments cover only the characters within a paragraph. At a paragraph end or in an empty
// paragraph none matches, and the block's own character format is used.
QTextCharFormat RichTextEditor::GetCharFormatAt(int position) const {
  const QTextBlock block = m_document.findBlock(position);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (position >= fragment.position() && position < fragment.position() + fragment.length())
      return fragment.charFormat();
  }
  return block.charFormat();
}

// Removes the characters from "from" up to but not including "to"; both must lie within the text.
// After deleting 4 to 7, a caret at 10 moves to 7 and one at 5 moves to 4.
void RichTextEditor::Delete(int from, int to) {
  QTextCursor cursor(&m_document);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  if (m_caret > from) m_caret = std::max(from, m_caret - (to - from));
}

void RichTextEditor::RemoveLeadingTabs() {
  const std::vector<int> starts = LineStarts();
  // Goes from the last line to the first, so that a deletion leaves the starts still to be visited
  // valid.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    int end = *it;
    while (end < GetTextLength() && m_document.characterAt(end) == u'\t') ++end;
    if (end > *it) Delete(*it, end);
  }
  m_caret = 0;
}

void RichTextEditor::RemoveBraceGroups() {
  int from = 0;
  while (true) {
    const QString text = GetText();
    const int close = static_cast<int>(text.indexOf(u'}', from));
    if (close < 0) break;
    // Pairs the first "}" with the nearest "{" before it, so inner groups go first: "a{b{c}d}e"
    // becomes "a{bd}e" and then "ae".
    const int open = static_cast<int>(text.lastIndexOf(u'{', close));
    if (open < 0) {
      // A "}" with no "{" before it stays in the text, and the search goes on behind it.
      from = close + 1;
      continue;
    }
    Delete(open, close + 1);
    // The deletion has shifted the text, so the search starts over.
    from = 0;
  }
}

// The condition looks at the plain text passed in, but the brackets are searched in the document.
// Without a closing bracket nothing is deleted.
void RichTextEditor::RemoveLeadingLabel(const QString& plainText) {
  if (!plainText.trimmed().startsWith(u'(')) return;
  const QString text = GetText();
  const qsizetype open = text.indexOf(u'(');
  if (open < 0) return;
  const qsizetype close = text.indexOf(u')', open);
  if (close < 0) return;
  Delete(static_cast<int>(open), static_cast<int>(close) + 1);
}

void RichTextEditor::BlankCharacters(const QString& characters) {
  for (QChar c : characters) {
    const QString text = GetText();
    // One character replaces one, so the indexes into the text fetched above stay right throughout
    // the loop.
    for (qsizetype i = text.indexOf(c); i >= 0; i = text.indexOf(c, i + 1)) {
      QTextCursor cursor(&m_document);
      cursor.setPosition(static_cast<int>(i));
      cursor.setPosition(static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
      cursor.insertText(QStringLiteral(" "), GetCharFormatAt(static_cast<int>(i)));
    }
  }
}

// A height of -16 gives 12 points. A height of 0 takes the default's size, but the property keeps
// the 0, so the way back returns the font's own height and sign.
QTextCharFormat RichTextEditor::CharFormatFromLogFont(const LogFont& font, COLORREF colour) {
  QTextCharFormat format;
  if (!font.faceName.isEmpty()) format.setFontFamilies(QStringList{font.faceName});
  LogFont defaults;
  InitDefaultLogFont(defaults);
  const int height = std::abs(font.height != 0 ? font.height : defaults.height);
  format.setFontPointSize(double(height) * kPointsPerInch / kScreenDpi);
  format.setProperty(kLogFontHeightProperty, font.height);
  // Only two weights survive: 600 becomes normal here and comes back as 400.
  format.setFontWeight(font.weight >= kBoldWeight ? QFont::Bold : QFont::Normal);
  format.setFontItalic(font.italic != 0);
  format.setFontUnderline(font.underline != 0);
  format.setFontStrikeOut(font.strikeOut != 0);
  format.setProperty(kRtfCharSetProperty, int(font.charSet));
  format.setForeground(ToQColor(colour));
  return format;
}

// Starts from the default font, which supplies the height, character set and face name where the
// format has none.
LogFont RichTextEditor::LogFontFromCharFormat(const QTextCharFormat& format) {
  LogFont font;
  InitDefaultLogFont(font);
  if (format.hasProperty(kLogFontHeightProperty)) {
    font.height = format.intProperty(kLogFontHeightProperty);
  } else if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
    // Used for formats that were not made from a font: 12 points give -16.
    font.height = -static_cast<int>(std::lround(format.fontPointSize() * kScreenDpi / kPointsPerInch));
  }
  font.weight = format.fontWeight() >= QFont::DemiBold ? kBoldWeight : kNormalWeight;
  font.italic = format.fontItalic() ? 1 : 0;
  font.underline = format.fontUnderline() ? 1 : 0;
  font.strikeOut = format.fontStrikeOut() ? 1 : 0;
  if (format.hasProperty(kRtfCharSetProperty))
    font.charSet = static_cast<quint8>(std::clamp(format.intProperty(kRtfCharSetProperty), 0, 255));
  const QString family = format.fontFamilies().toStringList().value(0);
  if (!family.isEmpty()) font.SetFaceName(family);
  return font;
}

}  // namespace vorrel
