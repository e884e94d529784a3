/*
 * Saves a level assignment by comparing its inputs with those of the recorded one. Replay takes a
 * reading and, on a match, writes the kept levels and marks back by list position; otherwise the
 * caller assigns and then calls Record, which pairs that reading with the results. The list must
 * therefore not change between Replay and Record.
 */
#include "engine/layout/level_memo.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"

namespace vorrel {

bool LevelMemo::ReadInputs(BoxList& list, const Box* root) {
  if (!root) return false;
  const std::vector<ListElement*>& index = list.GetIndexArray();
  const int count = static_cast<int>(index.size());
  // The assignment walks the tree from the root and the list between two
  // positions: every box it can reach must be one of the list's, each at
  // its own position.
  const auto inList = [&index, count](const Box* b) {
    if (!b) return true;
    const int position = b->GetPosition();
    return position >= 0 && position < count && index[static_cast<std::size_t>(position)] == b;
  };
  if (!inList(root->GetFirstChild())) return false;
  m_inputs.Begin(static_cast<std::size_t>(count) * 7 + 3);
  m_inputs.Add({InputRecord::Identity(root), InputRecord::Identity(root->GetFirstChild()), count});
  for (int position = 0; position < count; ++position) {
    const Box* b = static_cast<const Box*>(index[static_cast<std::size_t>(position)]);
    // A box at a wrong position, or a link leading out of the list, ends the reading early;
    // m_readable then stays false, so the partial reading is neither matched nor kept.
    if (b->GetPosition() != position || !inList(b->GetFirstChild()) || !inList(b->GetNextSibling())) return false;
    m_inputs.Add({InputRecord::Identity(b), InputRecord::Identity(b->GetParent()),
                  InputRecord::Identity(b->GetFirstChild()), InputRecord::Identity(b->GetNextSibling()),
                  b->GetAlternation()});
    m_inputs.AddBytes(b->GetFormat().GetBytes());
  }
  return true;
}

bool LevelMemo::Replay(BoxList& list, Box* root) {
  m_readable = ReadInputs(list, root);
  if (!m_readable || !m_inputs.Matches()) return false;
  const std::vector<ListElement*>& index = list.GetIndexArray();
  root->SetLayoutLevel(-1);
  for (std::size_t position = 0; position < index.size(); ++position) {
    Box* b = static_cast<Box*>(index[position]);
    // The box count is part of the reading, so after a match m_assigned has an entry for every
    // position.
    b->SetLayoutLevel(m_assigned[position].level);
    b->SetAlternationValue(m_assigned[position].alternation);
  }
  ++m_replays;
  return true;
}

void LevelMemo::Record(BoxList& list) {
  // Without a complete reading the new results have no inputs to stand for them, so the older
  // record goes as well.
  if (!m_readable) {
    Clear();
    return;
  }
  const std::vector<ListElement*>& index = list.GetIndexArray();
  m_assigned.clear();
  m_assigned.reserve(index.size());
  for (const ListElement* e : index) {
    const Box* b = static_cast<const Box*>(e);
    m_assigned.push_back({b->GetLayoutLevel(), b->GetAlternation()});
  }
  m_inputs.Keep();
  // Each reading serves one Record; a second one without a new Replay clears the memo.
  m_readable = false;
}

void LevelMemo::Clear() {
  m_inputs.Forget();
  m_readable = false;
  m_assigned.clear();
}

}  // namespace vorrel
