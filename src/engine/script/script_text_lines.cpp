#include "engine/script/script_text_lines.h"

#include "engine/script/script_language.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace vorrel {

int ScriptTextLines::GetLineCount() const { return std::max(1, m_document.blockCount()); }

int ScriptTextLines::GetTextLength() const { return std::max(0, m_document.characterCount() - 1); }

int ScriptTextLines::LineFromPosition(int position) const {
  const QTextBlock block = m_document.findBlock(std::clamp(position, 0, GetTextLength()));
  return block.isValid() ? block.blockNumber() : GetLineCount() - 1;
}

int ScriptTextLines::GetLineStart(int line) const {
  const QTextBlock block = m_document.findBlockByNumber(line);
  return block.isValid() ? block.position() : -1;
}

int ScriptTextLines::GetLineEnd(int line) const {
  const QTextBlock block = m_document.findBlockByNumber(line);
  return block.isValid() ? block.position() + block.length() - 1 : -1;
}

int ScriptTextLines::GetLineLength(int line) const {
  const QTextBlock block = m_document.findBlockByNumber(line);
  return block.isValid() ? block.length() - 1 : 0;
}

QString ScriptTextLines::GetLineText(int line, int maxLength) const {
  const QTextBlock block = m_document.findBlockByNumber(line);
  if (!block.isValid()) return {};
  QString text = block.text();
  if (maxLength >= 0 && text.size() > maxLength) text.truncate(maxLength);
  return text;
}

QString ScriptTextLines::GetScriptText() const {
  QString text;
  text.reserve(GetTextLength() + GetLineCount());
  if (m_document.rootFrame()->childFrames().isEmpty()) {
    // The document's text in one piece, the paragraph marks between its
    // blocks turned into line ends: asking every block for its text looks
    // each one up again.
    const QString raw = m_document.toRawText();
    qsizetype start = 0;
    int blocks = 1;
    for (qsizetype end = raw.indexOf(QChar::ParagraphSeparator); end >= 0;
         end = raw.indexOf(QChar::ParagraphSeparator, start), ++blocks) {
      text += QStringView(raw).mid(start, end - start);
      text += kScriptLineEnd;
      start = end + 1;
    }
    text += QStringView(raw).mid(start);
    if (blocks == m_document.blockCount()) return text;
    text.clear();
  }
  for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
    if (block != m_document.begin()) text += kScriptLineEnd;
    text += block.text();
  }
  return text;
}

QString ScriptTextLines::GetText(int from, int to) const {
  from = std::clamp(from, 0, GetTextLength());
  to = std::clamp(to, from, GetTextLength());
  QString text;
  text.reserve(to - from);
  for (QTextBlock block = m_document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    const int start = block.position();
    const int end = start + block.length() - 1;  // the line end
    const int a = std::max(from, start);
    const int b = std::min(to, end);
    if (b > a) text += block.text().mid(a - start, b - a);
    if (to > end) text += u'\r';
  }
  return text;
}

int ScriptTextLines::SplitLineSeparators(QTextDocument& document) {
  return SplitLineSeparators(document, 0, std::max(0, document.characterCount() - 1));
}

int ScriptTextLines::SplitLineSeparators(QTextDocument& document, int from, int to) {
  int turned = 0;
  const int length = std::max(0, document.characterCount() - 1);
  // A split turns one character into another: the positions stay, and the
  // range ends where it did.
  const QTextBlock last = document.findBlock(std::clamp(to, 0, length));
  const int end = last.isValid() ? last.position() + last.length() : length + 1;
  for (QTextBlock block = document.findBlock(std::clamp(from, 0, length)); block.isValid() && block.position() < end;
       block = block.next()) {
    const qsizetype k = block.text().indexOf(QChar::LineSeparator);
    if (k < 0) continue;
    // The new line keeps the format of the text around it; the rest of the
    // line is the next block, which the walk looks at next.
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(k));
    cursor.deleteChar();
    cursor.insertBlock();
    ++turned;
  }
  return turned;
}

}  // namespace vorrel
