#pragma once

// What the last relink of a connector list left in its lines and boxes,
// kept from one relayout of a window to the next. The relink makes the
// lines the box tree implies and sets which of them show; it reads only
// the tree, the boxes' formats, the lines' ends and whether they are shown. A
// drag changes none of these, so when all of them are as they were and the
// last relink neither made nor removed a line, its marks and line states
// are put back instead of the lines being looked up box by box again.

#include "engine/util/input_record.h"

#include <QtGlobal>

#include <vector>

namespace vorrel {

class BoxList;
class LineList;
class ListElement;

class LineLinkMemo {
 public:
  // Reads what the relink of lines reads; when it equals the reading of the
  // recorded relink, its results are put back and true is returned.
  bool Replay(LineList& lines, BoxList& boxes);
  // After the relink: keeps what the last Replay read with what the relink
  // left, unless it made or removed lines.
  void Record(LineList& lines, BoxList& boxes);
  void Clear();
  // How many relinks were taken over since the memo was made.
  int GetReplays() const { return m_replays; }

 private:
  struct LinkedLine {
    bool visible = false;
    bool shown = false;
    bool treeLine = false;
    quint8 mark = 0;
  };

  // False where the relink may reach a box the reading leaves out.
  bool ReadInputs(LineList& lines, BoxList& boxes);

  InputRecord m_inputs;
  bool m_readable = false;
  // The lines as the last reading found them, to tell whether the relink
  // kept the same ones.
  std::vector<ListElement*> m_linesRead;
  std::vector<LinkedLine> m_lines;
  std::vector<quint8> m_boxMarks;
  int m_replays = 0;
};

}  // namespace vorrel
