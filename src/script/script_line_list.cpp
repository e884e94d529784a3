/*
 * Cuts a script text into line items and then works on them in place. SetText empties the list,
 * splits the text, strips brace comments unless m_keepBraces is set, and classifies the lines
 * last, so that their kinds follow from the stripped text. GetTitleText relies on that
 * classification and leaves m_position right behind the title. The list owns its items; GetAt
 * lends out plain pointers that die with RemoveAll or SetText.
 */
#include "script/script_line_list.h"

namespace vorrel {

// Returns 1 when the scan stops with a "{" still in the text, and 0 when no "{" is left; a lone
// "}" does not count. "a{b}c{d" becomes "ac{d" and gives 1.
int RemoveBraceComments(QString& text) {
  // Each pass removes the first "{" through the first "}"; what lies before
  // that "{" can hold neither brace, so one scan from left to right does the
  // passes without rescanning the kept text.
  const qsizetype firstOpen = text.indexOf(u'{');
  if (firstOpen < 0) return 0;
  QString kept;
  qsizetype from = 0;
  qsizetype open = firstOpen;
  int result = 0;
  while (open >= 0) {
    const qsizetype close = text.indexOf(u'}', from);
    if (close < open) {  // also when there is no "}" at all
      result = 1;
      break;
    }
    kept += QStringView(text).mid(from, open - from);
    from = close + 1;
    open = text.indexOf(u'{', from);
  }
  kept += QStringView(text).mid(from);
  text = kept;
  return result;
}

ScriptLineList::~ScriptLineList() = default;

ScriptLineItem* ScriptLineList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

// Null items are dropped, which is why the loops here dereference items unchecked.
void ScriptLineList::Append(std::unique_ptr<ScriptLineItem> item) {
  if (item) m_items.push_back(std::move(item));
}

void ScriptLineList::RemoveAll() {
  m_items.clear();
  m_position = 0;
}

void ScriptLineList::SetText(const QString& text) {
  RemoveAll();
  Split(text);
  ReclassifyAll();
}

void ScriptLineList::Split(const QString& text) {
  if (text.isEmpty()) return;
  const QChar removed = m_removedCharacter.isEmpty() ? QChar() : m_removedCharacter.front();
  // An empty separator would find itself at every position; the text is then one line.
  const qsizetype step = m_lineSeparator.size();
  qsizetype position = 0;
  int counter = 0;
  for (bool last = false; !last; ++counter) {
    const qsizetype found = step > 0 ? text.indexOf(m_lineSeparator, position) : -1;
    last = found < 0;
    // A separator at the very end yields one more, empty line: "a\nb\n" split at "\n" gives items
    // 0, 1 and 2, the last one empty.
    QString line = text.mid(position, last ? -1 : found - position);
    if (!line.isEmpty() && !m_removedCharacter.isEmpty()) line.remove(removed);
    auto item = std::make_unique<ScriptLineItem>(line);
    item->SetLineNumber(counter);
    m_items.push_back(std::move(item));
    position = found + step;
  }
  if (!m_keepBraces) StripComments();
}

void ScriptLineList::ReclassifyAll() {
  for (auto& item : m_items) item->Line().Classify();
}

void ScriptLineList::StripComments() {
  bool anyOpen = false;
  // Every line must carry its flag before the second pass, which stops at the next flagged line.
  for (auto& item : m_items) {
    QString copy = item->GetText();
    const bool open = RemoveBraceComments(copy) == 1;
    item->SetOpenComment(open);
    anyOpen = anyOpen || open;
    if (copy != item->GetText()) item->SetText(copy);
  }
  if (!anyOpen) return;

  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    ScriptLineItem& opened = *m_items[static_cast<size_t>(i)];
    if (!opened.IsOpenComment()) continue;
    const QString& text = opened.GetText();
    // A flagged line still holds a "{", so indexOf cannot give -1 here, with which left() would
    // keep the whole text.
    opened.SetText(text.left(text.indexOf(u'{')));
    // The comment runs on to the first later line with a "}", but never past
    // a line that opens a comment of its own.
    for (int j = i + 1; j < count; ++j) {
      ScriptLineItem& next = *m_items[static_cast<size_t>(j)];
      if (next.IsOpenComment()) break;
      const qsizetype close = next.GetText().indexOf(u'}');
      if (close < 0) continue;
      next.SetText(next.GetText().mid(close + 1));
      // Lines inside the comment are emptied, not erased, so line numbers still match the source:
      // "a{b", "c", "d}e" become "a", "", "e". When no closing line is found, the opening line
      // alone is cut.
      for (int k = i + 1; k < j; ++k) m_items[static_cast<size_t>(k)]->SetText(QString());
      break;
    }
  }
}

int ScriptLineList::GetTitleText(QString& out) {
  out.clear();
  int last = -1;
  int position = 0;
  for (; position < GetCount(); ++position) {
    const ScriptLineItem& item = *m_items[static_cast<size_t>(position)];
    if (!item.Line().IsBoxLine()) break;
    out += item.GetText();
    out += kScriptLineEnd;
    last = item.GetLineNumber();
  }
  // This is the index after the title, while the return value is the line number of the last title
  // item, or -1 without a title.
  m_position = last < 0 ? 0 : position;
  return last;
}

void ScriptLineList::ShiftLevels(int first, int last, int delta) {
  if (first < 0 || first >= GetCount() || last < 0 || last >= GetCount()) return;
  for (int i = first; i <= last; ++i) {
    ScriptLine& line = m_items[static_cast<size_t>(i)]->Line();
    line.SetLevel(line.Level() + delta);
  }
}

int ScriptLineList::CollectHashLines(QStringList& out) const {
  int added = 0;
  for (const auto& item : m_items) {
    const QString trimmed = item->GetText().trimmed();
    if (trimmed.startsWith(u'#')) {
      out.append(trimmed.mid(1));
      ++added;
    }
  }
  return added;
}

void ScriptLineList::ExpandMultiLineItems() {
  // Built afresh rather than inserted in place, so long lists stay linear.
  std::vector<std::unique_ptr<ScriptLineItem>> expanded;
  expanded.reserve(m_items.size());
  for (auto& item : m_items) {
    if (!item->GetText().contains(u'\r')) {
      expanded.push_back(std::move(item));
      continue;
    }
    const QStringList further = item->ExpandMultiLineText();
    const ScriptLineItem& source = *item;
    std::vector<std::unique_ptr<ScriptLineItem>> extra;
    for (const QString& text : further) {
      auto line = std::make_unique<ScriptLineItem>(text.startsWith(u'(') ? u'|' + text : text);
      // The new lines inherit level, start code and block index from their source, but no line
      // number is set.
      line->Line().SetLevel(source.Line().Level());
      line->Line().SetStartCode(source.Line().StartCode());
      line->SetBlockIndex(source.GetBlockIndex());
      extra.push_back(std::move(line));
    }
    expanded.push_back(std::move(item));
    for (auto& line : extra) expanded.push_back(std::move(line));
  }
  // The loop has emptied the pointers in m_items, so nothing in it may use the list before this
  // assignment. The items themselves stay at their addresses.
  m_items = std::move(expanded);
}

}  // namespace vorrel
