#include "engine/analyzer/run_flow.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/branch_record.h"

#include <algorithm>

namespace vorrel {

namespace {

// LOOP bodies inside LOOP bodies deeper than this are walked as skipped,
// so that no flow can exhaust the stack.
constexpr int kMostNestedLoops = 256;

bool FlowStopAsked() { return AnalyzerIdle() != 0; }

bool HasSumGroup(const Box* box) { return box && box->GetFormat().Get(BoxFormat::Field::AnalyzerFlag) != 0; }

}  // namespace

bool RunFlow::CountVisit(Box* box) {
  box->SetVisitCounter(box->GetVisitCounter() + 1);
  ++m_countedVisits;
  return Counted(box);
}

// The body is the part of the flow between the LOOP box and its UNTIL box
// in list order; the draw at the LOOP box may go straight to the UNTIL box
// and skip it. Puts the UNTIL box into next, when given, unless the run
// ended.
bool RunFlow::LoopBody(Box* loop, BoxArray* next, int depth) {
  const BranchRecord* record = loop ? loop->GetBranchRecord() : nullptr;
  if (!record) return true;
  const int count = record->GetLoopCount();
  Box* drawn = loop->GetRandomSuccessor();
  Box* until = loop->FindUntilChild();
  if (!drawn) return true;
  if (!until || drawn == until || depth > kMostNestedLoops) {
    if (until && next) next->push_back(until);
    return true;
  }
  const int first = loop->GetPosition();
  const int last = until->GetPosition();
  bool result = true;
  for (int repeat = 0; repeat < std::max(count, 1) && result; ++repeat) {
    Box* body = loop->FindFirstNonUntilChild();
    if (!body) break;
    Reach(body);
    if (!CountVisit(body)) return false;
    if (IsEndBox(body)) break;
    result = GoesOn(body);
    Box* p = body->GetRandomSuccessor();
    while (p && result && p != loop && p != until && p->GetPosition() > first && p->GetPosition() < last) {
      if (FlowStopAsked()) return false;
      Reach(p);
      if (!CountVisit(p)) return false;
      if (IsEndBox(p)) break;
      result = GoesOn(p);
      if (result && p->IsLoop()) {
        result = LoopBody(p, nullptr, depth + 1);
        p = p->FindUntilChild();
      } else {
        p = p->GetRandomSuccessor();
      }
    }
  }
  if (result && next) next->push_back(until);
  return result;
}

void RunFlow::Walk(Box* start, int cycles, bool cyclesEnd) {
  m_joins.clear();
  m_countedVisits = 0;
  bool going = true;
  int cycle = 0;
  BoxArray active;
  BoxArray next;
  BoxArray drawn;
  while (!FlowStopAsked()) {
    active.assign(1, start);
    while (!active.empty() && going && !FlowStopAsked()) {
      BeginTurn();
      next.clear();
      for (Box* box : active) {
        BeforeBox();
        if (FlowStopAsked()) break;
        Reach(box);
        if (m_joins.Contains(box)) {
          if (box->GetVisitCounter() == 0) {
            box->SetVisitCounter(1);
            ++m_countedVisits;
          }
          // The token waits here for the other branches.
          if (box->GetParent() && !HasSumGroup(box->GetParent())) continue;
        }
        if (!CountVisit(box)) {
          going = false;
          break;
        }
        if (IsEndBox(box)) {
          const Box* parent = box->GetParent();
          if (!(parent && parent->IsPlainBox() && HasSumGroup(parent))) break;
        }
        going = GoesOn(box);
        if (!going) break;
        if (box->IsLoop()) {
          going = LoopBody(box, &next, 0);
        } else if (box->IsPlainBox()) {
          drawn.clear();
          box->GetRandomSuccessors(drawn);
          Box* join = box->FindChild(0);
          if (!HasSumGroup(box) && drawn.size() > 1 && join) m_joins.push_back(join);
          next.insert(next.end(), drawn.begin(), drawn.end());
        } else {
          box->GetRandomSuccessors(next);
        }
        if (!going) break;
      }
      if (next.empty() && !m_joins.empty()) {
        Box* join = m_joins.back();
        m_joins.pop_back();
        join->GetRandomSuccessors(next);
      }
      EndTurn();
      active.swap(next);
    }
    ++cycle;
    if (cyclesEnd && going && cycle >= cycles) going = false;
    if (!going) break;
  }
}

}  // namespace vorrel
