/*
 * Edits formatted text in a QTextDocument that is addressed by character positions, with a
 * selection kept as two plain integers, m_anchor and m_caret. Edits go through short-lived
 * cursors, so each one must move or reset those integers itself. Lines are computed afresh from
 * paragraph and forced breaks, not from wrapping on screen. Sizes in the document are multiplied
 * by m_fontScale, while streams and reported selection formats carry them at 100 %. m_buffer is
 * shared: CutLabelPrefix and RemoveBraceGroups overwrite it, and RestoreLabelPrefix inserts
 * whatever it holds.
 */
#include "engine/script/rich_text_editor.h"

#include "engine/platform/log_font.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/rtf_reader.h"
#include "engine/platform/rtf_writer.h"
#include "engine/util/font_table.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

// The logical height of the font a format was made from, so that the font
// comes back exactly and finds its own entry in a font table.
constexpr int kLogFontHeightProperty = QTextFormat::UserProperty + 0x5202;

// At 96 pixels and 72 points to the inch, a height of 16 pixels is 12 points.
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
// Only these two weights come back from a character format; those in between are rounded to one of
// them.
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

}  // namespace

// Codes are 0 for left, 1 for centre and 2 for right. Any value that is neither left nor right
// counts as centre, and ParaFormatFromAlignment treats unknown codes the same way.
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

// The document keeps no undo history, so an edit made here cannot be taken back through it.
RichTextEditor::RichTextEditor() { m_document.setUndoRedoEnabled(false); }

// The shared buffer goes too, so a prefix cut earlier cannot be restored into the new text.
void RichTextEditor::ClearAll() {
  m_buffer.Free();
  m_document.clear();
  m_anchor = m_caret = 0;
}

// Qt counts a closing paragraph separator even in an empty document, hence the one less.
int RichTextEditor::GetTextLength() const { return std::max(0, m_document.characterCount() - 1); }

// Each break becomes exactly one character, "\r" between paragraphs and "\n" for a forced line
// break. An index into this string is therefore also a document position, which GetSelectedText,
// GetLineText and RemoveBraceGroups rely on; writing "\r\n" would shift everything after the first
// break.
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

void RichTextEditor::SetCaret(int position) { m_anchor = m_caret = std::clamp(position, 0, GetTextLength()); }

// The two ends are clamped separately and keep their order, so the anchor may lie after the caret.
void RichTextEditor::SetSelection(int anchor, int caret) {
  m_anchor = std::clamp(anchor, 0, GetTextLength());
  m_caret = std::clamp(caret, 0, GetTextLength());
}

QString RichTextEditor::GetSelectedText() const {
  return GetText().mid(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
}

int RichTextEditor::Shifted(int position, int from, int to, int length) {
  if (position <= from) return position;
  if (position >= to) return position - (to - from) + length;
  return from + length;
}

// Writes the selection or the whole document as RTF. Only the whole document at scale 1 is written
// directly; otherwise a copy is made, so that scaling back to 100 % does not touch the shown text.
void RichTextEditor::StreamOutToBuffer(MemoryBlock& out, int selectionOnly) const {
  out.Free();
  const bool scaled = m_fontScale != 1.0;
  if (!selectionOnly && !scaled) {
    out.SetBytes(RtfWriter::Write(m_document));
    return;
  }
  // The cursor needs a non-const document, but it only selects here and changes nothing.
  QTextCursor cursor(const_cast<QTextDocument*>(&m_document));
  if (selectionOnly) {
    cursor.setPosition(GetSelectionStart());
    cursor.setPosition(GetSelectionEnd(), QTextCursor::KeepAnchor);
  } else {
    cursor.select(QTextCursor::Document);
  }
  QTextDocument piece;
  // Text without a font of its own falls back to the default font, so the copy needs the same one.
  piece.setDefaultFont(m_document.defaultFont());
  QTextCursor(&piece).insertFragment(cursor.selection());
  // The stored sizes are those at 100 %.
  if (scaled) ScaleFontSizes(piece, 1.0 / m_fontScale);
  out.SetBytes(RtfWriter::Write(piece));
}

void RichTextEditor::SetFontScale(double scale) {
  if (scale <= 0 || scale == m_fontScale) return;
  ScaleFontSizes(m_document, scale / m_fontScale);
  m_fontScale = scale;
}

void RichTextEditor::ScaleFontSizes(QTextDocument& document, double factor) {
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      // Text without an explicit size is left to the document's default font and is not scaled.
      if (!format.hasProperty(QTextFormat::FontPointSize)) continue;
      // Merging a format that holds the size alone keeps all other properties, among them the
      // stored logical height, which thus stays unscaled.
      QTextCharFormat size;
      size.setFontPointSize(format.fontPointSize() * factor);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(size);
    }
  }
  cursor.endEditBlock();
}

// An empty block counts as success and leaves the document as it was, even for a whole read.
// Otherwise scaling, insertion and the caret move take place whatever the reader returns, and its
// result is only passed on.
bool RichTextEditor::StreamInFromBuffer(const MemoryBlock& in, int selectionOnly) {
  if (in.IsEmpty()) return true;
  if (!selectionOnly) {
    const bool read = RtfReader::Read(in.Bytes(), &m_document);
    if (m_fontScale != 1.0) ScaleFontSizes(m_document, m_fontScale);
    MoveCaretToEnd();
    return read;
  }
  QTextDocument piece;
  const bool read = RtfReader::Read(in.Bytes(), &piece);
  if (m_fontScale != 1.0) ScaleFontSizes(piece, m_fontScale);
  QTextCursor cursor(&m_document);
  cursor.setPosition(GetSelectionStart());
  cursor.setPosition(GetSelectionEnd(), QTextCursor::KeepAnchor);
  // Replaces the selection, or inserts at the caret when nothing is selected.
  cursor.insertFragment(QTextDocumentFragment(&piece));
  SetCaret(cursor.position());
  return read;
}

void RichTextEditor::InsertText(const QString& text) {
  QString normalised = text;
  // The pairs must go first, or each "\r\n" would turn into two paragraph breaks.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(u'\r', u'\n');
  QTextCursor cursor(&m_document);
  cursor.setPosition(GetSelectionStart());
  cursor.setPosition(GetSelectionEnd(), QTextCursor::KeepAnchor);
  if (cursor.hasSelection()) cursor.removeSelectedText();
  // Empty parts are kept, so "a\n\nb" gives three parts and two new paragraphs, and a final break
  // leaves an empty paragraph at the end.
  const QStringList paragraphs = normalised.split(u'\n');
  for (qsizetype i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    if (!paragraphs[i].isEmpty()) cursor.insertText(paragraphs[i]);
  }
  SetCaret(cursor.position());
}

// Merges, so properties the format does not set keep their values. The range is clamped, and an
// empty or reversed one changes nothing.
void RichTextEditor::ApplyCharFormat(int from, int to, const QTextCharFormat& format) {
  from = std::clamp(from, 0, GetTextLength());
  to = std::clamp(to, 0, GetTextLength());
  if (from >= to) return;
  QTextCursor cursor(&m_document);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(format);
}

// Start positions in ascending order, with 0 always first, so the list is never empty. For "ab", a
// forced break, "c", a paragraph break and "d", the result is 0, 3, 5.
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
  return line + 1 < static_cast<int>(starts.size()) ? starts[line + 1] - 1 : GetTextLength();
}

QString RichTextEditor::GetLineText(int line) const {
  const int start = GetLineStart(line);
  if (start < 0) return {};
  return GetText().mid(start, GetLineEnd(line) - start);
}

// Any value other than right or centre means left. Line -1 means all paragraphs; other numbers out
// of range change no paragraph. Alignment belongs to the paragraph, so lines split by a forced
// break change together. The caret goes to the start in every case.
void RichTextEditor::SetLineAlignment(int value, int line) {
  const Qt::Alignment alignment = value == kParaRight    ? Qt::AlignRight
                                  : value == kParaCentre ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
  auto apply = [&](const QTextBlock& block) {
    // A paragraph without an alignment of its own reads as left, so the property's presence is
    // tested too and left is then stored explicitly.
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
  SetCaret(0);
}

// Justified paragraphs are reported as centred, and whatever is neither right nor centred as left.
int RichTextEditor::GetParaAlignmentAt(int position) const {
  const Qt::Alignment a = m_document.findBlock(position).blockFormat().alignment();
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return kParaRight;
  if (a & (Qt::AlignHCenter | Qt::AlignJustify)) return kParaCentre;
  return kParaLeft;
}

// One code per line, not per paragraph: lines separated by a forced break repeat their paragraph's
// code.
std::vector<quint8> RichTextEditor::GetLineAlignments() const {
  std::vector<quint8> out;
  for (int start : LineStarts()) out.push_back(static_cast<quint8>(AlignmentFromParaFormat(GetParaAlignmentAt(start))));
  return out;
}

void RichTextEditor::IndentLines(int n) {
  if (n <= 0) return;
  const QString tabs(n, u'\t');
  const std::vector<int> starts = LineStarts();
  // From the last line up, so that the starts still to be handled stay valid. With starts 0 and 3
  // and one tab, a caret at 4 moves to 5 and then to 6.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    QTextCursor cursor(&m_document);
    cursor.setPosition(*it);
    cursor.insertText(tabs);
    m_anchor = Shifted(m_anchor, *it, *it, n);
    m_caret = Shifted(m_caret, *it, *it, n);
  }
}

// Works from the last line up, so removals do not renumber the lines still to come. Lines of
// blanks alone count as empty. When all is 0 the loop stops at the first line with text, so only
// empty lines at the end go.
void RichTextEditor::RemoveEmptyLines(int all) {
  for (int line = GetLineCount() - 1; line >= 0; --line) {
    if (!GetLineText(line).trimmed().isEmpty()) {
      if (!all) break;
      continue;
    }
    if (line > 0) {
      // The break before the line goes with it, so the line above keeps its
      // paragraph format.
      Delete(GetLineEnd(line - 1), GetLineEnd(line));
    } else if (GetLineCount() > 1) {
      // The first line has no break before it, so the one after it is removed.
      Delete(0, GetLineEnd(0) + 1);
    } else {
      // A document keeps at least one line; only its blanks can go.
      Delete(0, GetLineEnd(0));
    }
  }
}

// The tab width is in twips, 15 to a pixel at 96 dpi: a width of 720 puts stops at 48, 96, 144
// pixels and so on. A width of 0 or less leaves the present stops alone.
void RichTextEditor::SetTabStops() {
  if (m_tabWidth <= 0) return;
  constexpr double kTwipsPerPixel = 1440.0 / kScreenDpi;
  QList<QTextOption::Tab> tabs;
  for (int k = 1; k <= kTabStopCount; ++k)
    tabs.append(QTextOption::Tab(k * m_tabWidth / kTwipsPerPixel, QTextOption::LeftTab));
  QTextOption option = m_document.defaultTextOption();
  option.setTabs(tabs);
  m_document.setDefaultTextOption(option);
}

QString RichTextEditor::GetCharAt(int position) const {
  if (position < 0 || position >= GetTextLength()) return {};
  const QChar c = m_document.characterAt(position);
  if (c == QChar::ParagraphSeparator) return QStringLiteral("\r");
  if (c == QChar::LineSeparator) return QStringLiteral("\n");
  return QString(c);
}

// Fragments cover text only, so a position on a paragraph break or in an empty paragraph gets the
// paragraph's own character format.
QTextCharFormat RichTextEditor::GetCharFormatAt(int position) const {
  const QTextBlock block = m_document.findBlock(position);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (position >= fragment.position() && position < fragment.position() + fragment.length())
      return fragment.charFormat();
  }
  return block.charFormat();
}

// Does not clamp, so callers pass positions inside the text. An end of the selection that lay in
// the removed range moves to from.
void RichTextEditor::Delete(int from, int to) {
  if (from >= to) return;
  QTextCursor cursor(&m_document);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  m_anchor = Shifted(m_anchor, from, to, 0);
  m_caret = Shifted(m_caret, from, to, 0);
}

// Ignores case and does not match across paragraphs; -1 also stands for an empty search text.
int RichTextEditor::Find(const QString& text, int from) const {
  if (text.isEmpty()) return -1;
  const QTextCursor found = m_document.find(text, std::clamp(from, 0, GetTextLength()));
  return found.isNull() ? -1 : found.selectionStart();
}

// Selects from the first opening mark at or after the selection start through the next closing
// mark, both included: "ab(no)c" gives 2 to 6. Nesting is not counted. On failure it returns 0 and
// the selection stays.
int RichTextEditor::SelectPair(const QString& open, const QString& close) {
  const int start = Find(open, GetSelectionStart());
  if (start < 0) return 0;
  const int end = Find(close, start);
  if (end < 0) return 0;
  SetSelection(start, end + static_cast<int>(close.size()));
  return 1;
}

void RichTextEditor::ReplaceAll(const QString& find, const QString& replace, bool matchCase) {
  if (find.isEmpty()) return;
  const QTextDocument::FindFlags flags = matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  int from = 0;
  for (QTextCursor found = m_document.find(find, from, flags); !found.isNull();
       found = m_document.find(find, from, flags)) {
    const int start = found.selectionStart();
    const int end = found.selectionEnd();
    // The replacement takes the format of the first character it replaces.
    found.insertText(replace, GetCharFormatAt(start));
    m_anchor = Shifted(m_anchor, start, end, static_cast<int>(replace.size()));
    m_caret = Shifted(m_caret, start, end, static_cast<int>(replace.size()));
    // The search goes on behind the replacement, so replacing "a" with "aa" comes to an end.
    from = start + static_cast<int>(replace.size());
  }
}

void RichTextEditor::RemoveLeadingTabs() {
  const std::vector<int> starts = LineStarts();
  // From the last line up, since each deletion shifts the starts below it.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    int end = *it;
    while (end < GetTextLength() && m_document.characterAt(end) == u'\t') ++end;
    Delete(*it, end);
  }
  SetCaret(0);
}

// Removes groups from the inside out by pairing the first "}" with the nearest "{" before it:
// "a{b{c}d}e" becomes "a{bd}e", then "ae". A "}" without a partner is skipped and stays in the
// text. The result is then written to the shared buffer.
void RichTextEditor::RemoveBraceGroups() {
  int from = 0;
  while (true) {
    const QString text = GetText();
    const int close = static_cast<int>(text.indexOf(u'}', from));
    if (close < 0) break;
    const int open = static_cast<int>(text.lastIndexOf(u'{', close));
    if (open < 0) {
      from = close + 1;
      continue;
    }
    Delete(open, close + 1);
    from = 0;
  }
  StreamOutToBuffer(m_buffer, 0);
}

// The argument only decides whether there is a prefix; the brackets are searched for in the
// document. The first bracketed part moves to the shared buffer with its formatting, for
// RestoreLabelPrefix. Without a complete pair, text and buffer stay as they are.
void RichTextEditor::CutLabelPrefix(const QString& text) {
  if (!text.trimmed().startsWith(u'(')) return;
  const int anchor = m_anchor;
  const int caret = m_caret;
  SetCaret(0);
  if (!SelectPair(QStringLiteral("("), QStringLiteral(")"))) {
    SetSelection(anchor, caret);
    return;
  }
  const int from = GetSelectionStart();
  const int to = GetSelectionEnd();
  StreamOutToBuffer(m_buffer, 1);
  // The old selection is put back before the deletion, so that Delete can move it along with the
  // text.
  SetSelection(anchor, caret);
  Delete(from, to);
}

// Left alignment is applied even when no prefix is kept. The buffer is not emptied, so a second
// call inserts the prefix again.
void RichTextEditor::RestoreLabelPrefix() {
  SetLineAlignment(0, -1);
  if (m_buffer.IsEmpty()) return;
  SetCaret(0);
  StreamInFromBuffer(m_buffer, 1);
}

// Copies the first bracketed part without changing the text or, in the end, the selection; out
// stays empty when there is none.
void RichTextEditor::StreamOutMarkedText(MemoryBlock& out) {
  out.Free();
  const int anchor = m_anchor;
  const int caret = m_caret;
  SetCaret(0);
  if (SelectPair(QStringLiteral("("), QStringLiteral(")"))) StreamOutToBuffer(out, 1);
  SetSelection(anchor, caret);
}

// One character is replaced by one space, so positions and line starts do not move.
void RichTextEditor::BlankCharacters(const QString& characters) {
  for (const QChar c : characters) ReplaceAll(QString(c), QStringLiteral(" "));
}

// The given size is meant at 100 % and is scaled to match the document. The document is marked
// modified even when the selection is empty.
void RichTextEditor::ApplyToSelection(const MaskedCharFormat& format) {
  QTextCharFormat qt = MaskedCharFormatToQt(format);
  if ((format.mask & MaskedCharFormat::kMaskSize) && qt.hasProperty(QTextFormat::FontPointSize))
    qt.setFontPointSize(qt.fontPointSize() * m_fontScale);
  ApplyCharFormat(GetSelectionStart(), GetSelectionEnd(), qt);
  SetModified(true);
}

void RichTextEditor::SetSelectionEffects(int mask, int effects) {
  MaskedCharFormat format;
  // Bits outside the effects are dropped, or the unset face, size or colour of this format would
  // be applied as well.
  format.mask = static_cast<quint32>(mask) & MaskedCharFormat::kMaskEffects;
  format.format.effects = static_cast<quint32>(effects);
  ApplyToSelection(format);
}

void RichTextEditor::SetSelectionColor(COLORREF colour) {
  MaskedCharFormat format;
  format.mask = MaskedCharFormat::kMaskColor;
  format.format.textColor = ToQColor(colour);
  ApplyToSelection(format);
}

void RichTextEditor::ClearSelectionColor() {
  const int from = GetSelectionStart();
  const int to = GetSelectionEnd();
  if (from < to) {
    // Fragment by fragment, since a merge cannot take a property away.
    for (int p = from; p < to;) {
      const QTextBlock block = m_document.findBlock(p);
      // A paragraph break belongs to no fragment; from there the step goes to the end of the
      // paragraph.
      int end = std::min(to, block.position() + block.length());
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (p >= f.position() && p < f.position() + f.length()) {
          end = std::min(to, f.position() + f.length());
          QTextCharFormat format = f.charFormat();
          format.clearForeground();
          QTextCursor piece(&m_document);
          piece.setPosition(p);
          piece.setPosition(end, QTextCursor::KeepAnchor);
          // Sets the whole format instead of merging it, which is what makes the colour go.
          piece.setCharFormat(format);
          break;
        }
      }
      // Moves on by at least one position, so the loop ends.
      p = std::max(p + 1, end);
    }
  }
  SetModified(true);
}

void RichTextEditor::ApplyFont(const LogFont& font) {
  QTextCharFormat format = CharFormatFromLogFont(font, 0);
  // Without a foreground in the merged format, the text keeps its colours.
  format.clearForeground();
  SelectAll();
  ApplyCharFormat(0, GetTextLength(), format);
  m_document.setDefaultFont(format.font());
  SetCaret(0);
  SetModified(true);
}

// The first selected fragment gives the values and each further one clears the mask bits in which
// it differs, so a bit still set means the whole selection agrees.
MaskedCharFormat RichTextEditor::GetSelectionFormat() const {
  MaskedCharFormat result;
  result.mask = MaskedCharFormat::kMaskAll;
  const int from = GetSelectionStart();
  const int to = GetSelectionEnd();
  // A caret, or a selection of paragraph ends alone, which hold no text of
  // their own: the format of the text before.
  const auto formatBefore = [&] {
    result.format = CharFormatFromQt(GetCharFormatAt(std::max(0, from - 1)));
    if (m_fontScale != 1.0) result.format.height = static_cast<int>(std::lround(result.format.height / m_fontScale));
    return result;
  };
  if (from == to) return formatBefore();
  bool first = true;
  for (QTextBlock block = m_document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= from || f.position() >= to) continue;
      const CharFormat format = CharFormatFromQt(f.charFormat());
      if (first) {
        result.format = format;
        first = false;
        continue;
      }
      CharFormat& common = result.format;
      // Effects and their mask share bit positions: bold against bold italic differs in the italic
      // bit alone, so bold stays in the mask and italic leaves it.
      const quint32 differing = common.effects ^ format.effects;
      result.mask &= ~differing;
      if (common.faceName != format.faceName) result.mask &= ~MaskedCharFormat::kMaskFace;
      if (common.charSet != format.charSet) result.mask &= ~MaskedCharFormat::kMaskCharSet;
      if (common.height != format.height) result.mask &= ~MaskedCharFormat::kMaskSize;
      if (common.textColor != format.textColor) result.mask &= ~MaskedCharFormat::kMaskColor;
    }
  }
  if (first) return formatBefore();
  // Effects that are not common to the selection are cleared, so the first fragment's value does
  // not show through.
  result.format.effects &= result.mask & MaskedCharFormat::kMaskEffects;
  if (m_fontScale != 1.0) result.format.height = static_cast<int>(std::lround(result.format.height / m_fontScale));
  return result;
}

// The sign of the height is dropped for the point size, so -16 and 16 both give 12 points, and 0
// takes the default height. The property keeps the height as given, sign and zero included.
QTextCharFormat RichTextEditor::CharFormatFromLogFont(const LogFont& font, COLORREF colour) {
  QTextCharFormat format;
  if (!font.faceName.isEmpty()) format.setFontFamilies(QStringList{font.faceName});
  LogFont defaults;
  InitDefaultLogFont(defaults);
  const int height = std::abs(font.height != 0 ? font.height : defaults.height);
  format.setFontPointSize(double(height) * kPointsPerInch / kScreenDpi);
  format.setProperty(kLogFontHeightProperty, font.height);
  format.setFontWeight(font.weight >= kBoldWeight ? QFont::Bold : QFont::Normal);
  format.setFontItalic(font.italic != 0);
  format.setFontUnderline(font.underline != 0);
  format.setFontStrikeOut(font.strikeOut != 0);
  format.setProperty(kRtfCharSetProperty, int(font.charSet));
  format.setForeground(ToQColor(colour));
  return format;
}

// Prefers the stored height; otherwise 12 points become -16, negative as a LOGFONT counts
// character height. Missing values keep the defaults, and of several families only the first is
// used.
LogFont RichTextEditor::LogFontFromCharFormat(const QTextCharFormat& format) {
  LogFont font;
  InitDefaultLogFont(font);
  if (format.hasProperty(kLogFontHeightProperty)) {
    font.height = format.intProperty(kLogFontHeightProperty);
  } else if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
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
