#pragma once

// How the tokens of one simulation run pass through a diagram: each box
// hands its token on by the branch draws of its lines, parallel branches
// wait for each other where they join, a LOOP box walks its body as often
// as its loop count says, and an end box ends the turn. The simulation and
// the replay of a run both walk this one flow, so that a run replayed from
// its seed takes exactly the draws it took and reaches exactly its boxes.

#include "engine/model/box_array.h"

#include <QtGlobal>

namespace vorrel {

class Box;

class RunFlow {
 public:
  // A box reached more often than this many times per cycle is taken for a
  // flow that never ends.
  static constexpr qint64 kVisitsPerCycle = 1000;

  virtual ~RunFlow() = default;

 protected:
  // Walks one run from the start box, cycle after cycle, until a box ends
  // it, the stop flag is set or, when cyclesEnd, the cycles are done. The
  // boxes' visit counters count the run: the caller resets them first.
  void Walk(Box* start, int cycles, bool cyclesEnd);

  // The visits counted since the walk began, on every box.
  qint64 GetCountedVisits() const { return m_countedVisits; }

  // A box takes a token, before its visit is counted (a token waiting at a
  // join is reached without being counted).
  virtual void Reach(Box* box) = 0;
  // After the box's visit was counted; false ends the run at once.
  virtual bool Counted(Box* /*box*/) { return true; }
  // After a counted visit: false when the run ends with this box.
  virtual bool GoesOn(Box* box) = 0;
  virtual bool IsEndBox(const Box* box) const = 0;
  // A turn begins; a box of the turn is about to be handled; the turn
  // ended.
  virtual void BeginTurn() {}
  virtual void BeforeBox() {}
  virtual void EndTurn() {}

 private:
  // Counts a visit of the box; false when the run must stop.
  bool CountVisit(Box* box);
  // False when the run ended inside the body.
  bool LoopBody(Box* loop, BoxArray* next, int depth);

  BoxArray m_joins;
  qint64 m_countedVisits = 0;
};

}  // namespace vorrel
