#include "engine/script/script_line_list.h"

#include <algorithm>
#include <utility>

namespace vorrel {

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

ScriptLineItem* ScriptLineList::GetAt(int index) {
  Touch();
  return GetAtForFlags(index);
}

ScriptLineItem* ScriptLineList::GetAtForFlags(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &m_items[static_cast<size_t>(index)];
}

const ScriptLineItem* ScriptLineList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &m_items[static_cast<size_t>(index)];
}

void ScriptLineList::Append(ScriptLineItem item) {
  Touch();
  m_items.push_back(std::move(item));
}

void ScriptLineList::RemoveAll() {
  Touch();
  m_items.clear();
  m_position = 0;
}

void ScriptLineList::ReplaceAll(std::vector<ScriptLineItem> items) {
  Touch();
  m_items = std::move(items);
  m_position = 0;
}

void ScriptLineList::SetText(const QString& text) {
  RemoveAll();
  Split(text);
  ReclassifyAll();
}

void ScriptLineList::Split(const QString& text) {
  Touch();
  if (text.isEmpty()) return;
  // An empty separator would find itself at every position; the text is then one line.
  const qsizetype step = m_lineSeparator.size();
  if (step == 1) m_items.reserve(m_items.size() + static_cast<size_t>(text.count(m_lineSeparator.front())) + 1);
  qsizetype position = 0;
  int counter = 0;
  bool anyOpen = false;
  for (bool last = false; !last; ++counter) {
    const qsizetype found = step == 1   ? text.indexOf(m_lineSeparator.front(), position)
                            : step > 1 ? text.indexOf(m_lineSeparator, position)
                                       : -1;
    last = found < 0;
    const QStringView piece = QStringView(text).sliced(position, (last ? text.size() : found) - position);
    ScriptLineItem made = MakeLineItem(piece);
    // A line end at the very end closes the last line; it does not open an
    // empty one, or every write and read of the script would add a line.
    if (last && counter > 0 && made.GetText().isEmpty()) break;
    ScriptLineItem& item = m_items.emplace_back(std::move(made));
    item.SetLineNumber(counter);
    // Comments within the line are removed while its text is at hand.
    if (!m_keepBraces) anyOpen = RemoveLineComments(item) || anyOpen;
    position = found + step;
  }
  if (anyOpen) CloseOpenComments();
}

ScriptLineItem ScriptLineList::MakeLineItem(QStringView piece) const {
  const QChar removed = m_removedCharacter.isEmpty() ? QChar() : m_removedCharacter.front();
  const qsizetype firstRemoved = m_removedCharacter.isEmpty() ? -1 : piece.indexOf(removed);
  QString line;
  // The line feed of a CR LF pair opens the line after the split: taken off
  // as the line is copied, without a pass of its own.
  if (firstRemoved == 0 && piece.indexOf(removed, 1) < 0) {
    line = piece.sliced(1).toString();
  } else {
    line = piece.toString();
    if (firstRemoved >= 0) line.remove(removed);
  }
  return ScriptLineItem(std::move(line));
}

void ScriptLineList::SpliceItems(int first, int end, std::vector<ScriptLineItem> items) {
  const auto from = m_items.begin() + first;
  const auto kept = static_cast<std::ptrdiff_t>(std::min(items.size(), static_cast<size_t>(end - first)));
  // The lines that take the place of as many old ones are moved over them;
  // only the difference is inserted or erased.
  std::move(items.begin(), items.begin() + kept, from);
  if (static_cast<size_t>(kept) < items.size())
    m_items.insert(from + kept, std::make_move_iterator(items.begin() + kept), std::make_move_iterator(items.end()));
  else
    m_items.erase(from + kept, m_items.begin() + end);
}

void ScriptLineList::ReclassifyAll() {
  Touch();
  for (ScriptLineItem& item : m_items) item.Line().Classify();
}

void ScriptLineList::StripComments() {
  Touch();
  bool anyOpen = false;
  for (ScriptLineItem& item : m_items) anyOpen = RemoveLineComments(item) || anyOpen;
  if (anyOpen) CloseOpenComments();
}

bool ScriptLineList::RemoveLineComments(ScriptLineItem& item) {
  QString copy = item.GetText();
  const bool open = RemoveBraceComments(copy) == 1;
  item.SetOpenComment(open);
  // Removing comments only ever shortens the text.
  if (copy.size() != item.GetText().size()) item.SetText(copy);
  return open;
}

void ScriptLineList::CloseOpenComments() {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    ScriptLineItem& opened = m_items[static_cast<size_t>(i)];
    if (!opened.IsOpenComment()) continue;
    const QString& text = opened.GetText();
    opened.SetText(text.left(text.indexOf(u'{')));
    // The comment runs on to the first later line with a "}", but never past
    // a line that opens a comment of its own.
    for (int j = i + 1; j < count; ++j) {
      ScriptLineItem& next = m_items[static_cast<size_t>(j)];
      if (next.IsOpenComment()) break;
      const qsizetype close = next.GetText().indexOf(u'}');
      if (close < 0) continue;
      next.SetText(next.GetText().mid(close + 1));
      for (int k = i + 1; k < j; ++k) m_items[static_cast<size_t>(k)].SetText(QString());
      break;
    }
  }
}

int ScriptLineList::GetTitleText(QString& out) {
  out.clear();
  int last = -1;
  int position = 0;
  for (; position < GetCount(); ++position) {
    const ScriptLineItem& item = m_items[static_cast<size_t>(position)];
    if (!item.Line().IsBoxLine()) break;
    out += item.GetText();
    out += kScriptLineEnd;
    last = item.GetLineNumber();
  }
  m_position = last < 0 ? 0 : position;
  return last;
}

void ScriptLineList::ShiftLevels(int first, int last, int delta) {
  Touch();
  if (first < 0 || first >= GetCount() || last < 0 || last >= GetCount()) return;
  for (int i = first; i <= last; ++i) {
    ScriptLine& line = m_items[static_cast<size_t>(i)].Line();
    line.SetLevel(line.Level() + delta);
  }
}

int ScriptLineList::CollectHashLines(QStringList& out) const {
  int added = 0;
  for (const ScriptLineItem& item : m_items) {
    const QString trimmed = item.GetText().trimmed();
    if (trimmed.startsWith(u'#')) {
      out.append(trimmed.mid(1));
      ++added;
    }
  }
  return added;
}

void ScriptLineList::ExpandMultiLineItems() {
  Touch();
  // Most lists hold no line of several lines: those keep their items where
  // they are, with no second list of a large script's size.
  const auto multiLine = [](const ScriptLineItem& item) { return item.GetText().contains(u'\r'); };
  if (std::none_of(m_items.begin(), m_items.end(), multiLine)) return;
  // Built afresh rather than inserted in place, so long lists stay linear.
  std::vector<ScriptLineItem> expanded;
  expanded.reserve(m_items.size());
  for (ScriptLineItem& item : m_items) {
    const QStringList further =
        item.GetText().contains(u'\r') ? item.ExpandMultiLineText() : QStringList();
    const int level = item.Line().Level();
    const int startCode = item.Line().StartCode();
    const int blockIndex = item.GetBlockIndex();
    expanded.push_back(std::move(item));
    for (const QString& text : further) {
      ScriptLineItem& line = expanded.emplace_back(text.startsWith(u'(') ? u'|' + text : text);
      line.Line().SetLevel(level);
      line.Line().SetStartCode(startCode);
      line.SetBlockIndex(blockIndex);
    }
  }
  m_items = std::move(expanded);
}

}  // namespace vorrel
