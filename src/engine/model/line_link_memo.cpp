#include "engine/model/line_link_memo.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"

namespace vorrel {

namespace {

const Box* AsBox(const ListElement* e) { return static_cast<const Box*>(e); }

ConnectorLine* AsLine(ListElement* e) { return static_cast<ConnectorLine*>(e); }

}  // namespace

bool LineLinkMemo::ReadInputs(LineList& lines, BoxList& boxes) {
  const std::vector<ListElement*>& boxIndex = boxes.GetIndexArray();
  const int count = static_cast<int>(boxIndex.size());
  const auto inList = [&boxIndex, count](const Box* b) {
    if (!b) return true;
    const int position = b->GetPosition();
    return position >= 0 && position < count && boxIndex[static_cast<std::size_t>(position)] == b;
  };
  const std::vector<ListElement*>& lineIndex = lines.GetIndexArray();
  m_linesRead = lineIndex;
  m_inputs.Begin(static_cast<std::size_t>(count) * 6 + lineIndex.size() * 5 + 2);
  m_inputs.Add({count, static_cast<qint64>(lineIndex.size())});
  for (int position = 0; position < count; ++position) {
    const Box* b = AsBox(boxIndex[static_cast<std::size_t>(position)]);
    // The relink walks the children and the list backwards from a box.
    if (b->GetPosition() != position || (position > 0 && b->GetPrev() != boxIndex[position - 1]) ||
        !inList(b->GetFirstChild()) || !inList(b->GetNextSibling()))
      return false;
    m_inputs.Add({InputRecord::Identity(b), InputRecord::Identity(b->GetParent()),
                  InputRecord::Identity(b->GetFirstChild()), InputRecord::Identity(b->GetNextSibling())});
    m_inputs.AddBytes(b->GetFormat().GetBytes());
  }
  for (ListElement* e : lineIndex) {
    const ConnectorLine* line = AsLine(e);
    if (!inList(line->GetStartBox()) || !inList(line->GetEndBox())) return false;
    // Of a line's attributes the relink reads only whether it is shown: it
    // sets every line's visibility before it reads any, and the routes
    // write the others.
    m_inputs.Add({InputRecord::Identity(line), InputRecord::Identity(line->GetStartBox()),
                  InputRecord::Identity(line->GetEndBox()), line->HasFlag(ConnectorLine::kTreeLine) ? 1 : 0,
                  line->IsShown() ? 1 : 0});
  }
  return true;
}

bool LineLinkMemo::Replay(LineList& lines, BoxList& boxes) {
  m_readable = ReadInputs(lines, boxes);
  if (!m_readable || !m_inputs.Matches()) return false;
  const std::vector<ListElement*>& boxIndex = boxes.GetIndexArray();
  for (std::size_t position = 0; position < boxIndex.size(); ++position)
    static_cast<Box*>(boxIndex[position])->SetMark(m_boxMarks[position]);
  for (std::size_t position = 0; position < m_linesRead.size(); ++position) {
    ConnectorLine* line = AsLine(m_linesRead[position]);
    const LinkedLine& linked = m_lines[position];
    // Written only where it differs: every write tells the records' change
    // count, which answers worked out from lines watch.
    LineAttributes& attributes = line->GetAttributes();
    if (attributes.IsVisible() != linked.visible) attributes.SetVisible(linked.visible);
    if (attributes.IsShown() != linked.shown) attributes.Set(LineAttributes::Field::Shown, linked.shown ? 1 : 0);
    line->SetFlag(ConnectorLine::kTreeLine, linked.treeLine);
    line->SetMark(linked.mark);
  }
  ++m_replays;
  return true;
}

void LineLinkMemo::Record(LineList& lines, BoxList& boxes) {
  // A relink that made or removed lines is not taken over: the lines it
  // made would not be made again.
  if (!m_readable || lines.GetIndexArray() != m_linesRead) {
    Clear();
    return;
  }
  const std::vector<ListElement*>& boxIndex = boxes.GetIndexArray();
  m_boxMarks.clear();
  m_boxMarks.reserve(boxIndex.size());
  for (const ListElement* e : boxIndex) m_boxMarks.push_back(AsBox(e)->GetMark());
  m_lines.clear();
  m_lines.reserve(m_linesRead.size());
  for (ListElement* e : m_linesRead) {
    const ConnectorLine* line = AsLine(e);
    m_lines.push_back({line->IsVisible(), line->IsShown(), line->HasFlag(ConnectorLine::kTreeLine), line->GetMark()});
  }
  m_inputs.Keep();
  m_readable = false;
}

void LineLinkMemo::Clear() {
  m_inputs.Forget();
  m_readable = false;
  m_linesRead.clear();
  m_lines.clear();
  m_boxMarks.clear();
}

}  // namespace vorrel
