#pragma once

// The layout levels the last level assignment gave a layer's boxes, kept
// from one relayout of a window to the next. The levels follow from the box
// tree, the boxes' formats and alternation marks and their order in the
// list alone; a drag changes none of these, so when all of them are as they
// were, the levels are put back instead of being assigned again.

#include "engine/util/input_record.h"

#include <vector>

namespace vorrel {

class Box;
class BoxList;

class LevelMemo {
 public:
  // Reads what the assignment under root reads; when it equals the reading
  // of the recorded assignment, its levels are put back and true returned.
  bool Replay(BoxList& list, Box* root);
  // After the assignment: keeps what the last Replay read with the levels
  // and alternation marks the assignment gave.
  void Record(BoxList& list);
  void Clear();
  // How many assignments were taken over since the memo was made.
  int GetReplays() const { return m_replays; }

 private:
  struct Assigned {
    int level = 0;
    int alternation = 0;
  };

  // False where the assignment may reach a box the reading leaves out.
  bool ReadInputs(BoxList& list, const Box* root);

  InputRecord m_inputs;
  bool m_readable = false;
  std::vector<Assigned> m_assigned;
  int m_replays = 0;
};

}  // namespace vorrel
