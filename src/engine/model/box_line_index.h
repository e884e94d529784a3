#pragma once

// The first script lines of a box list's boxes by list position, for the
// look-ups of boxes by script line that building from a script makes once
// per statement (GOTO, LABEL, LINKTO and the other directives), or any
// other lines by position. Built boxes come in script order, so the lines
// usually rise with the position and a look-up is a binary search; where
// they do not, the answers stay those of a scan along the list.

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace vorrel {

class ListElement;

class BoxLineIndex {
 public:
  static constexpr int kNone = -1;

  void Forget() { m_valid = false; }
  // Whether the index holds these boxes with their lines as of version.
  bool Holds(std::size_t count, quint64 version) const {
    return m_valid && m_version == version && m_lines.size() == count;
  }
  void Rebuild(const std::vector<ListElement*>& boxes, quint64 version);
  // Any lines by position, for a look-up of one pass.
  void Assign(std::vector<int> lines);
  int GetLine(int position) const { return m_lines[static_cast<std::size_t>(position)]; }

  // The last position whose line is at most line.
  int LastAtOrBefore(int line) const;
  // The first position from `from` on whose line is at least line.
  int FirstAtOrAfter(int line, int from) const;
  // The first position from `from` on whose line is exactly line.
  int FirstAt(int line, int from) const;
  // The first position of the least line that is at least line.
  int FirstOfLeastAtOrAfter(int line) const;

 private:
  std::vector<int> m_lines;
  // The least line from each position to the end: it never falls along the
  // list, whatever order the lines are in.
  std::vector<int> m_leastFrom;
  // The greatest line of each block of positions, when the lines do not
  // rise: a search skips the blocks that cannot hold its answer.
  std::vector<int> m_blockMost;
  bool m_rising = true;
  bool m_valid = false;
  quint64 m_version = 0;
};

}  // namespace vorrel
