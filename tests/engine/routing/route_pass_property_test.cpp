// Routes of generated diagrams after a whole layout: trees, procedures
// (decisions with one, two and many branches, cases, loops of every style,
// UNTIL boxes, hidden branches, GOTO lines with and without a route scheme)
// and fishbones, in all four directions. A reader follows a diagram by its
// lines, so every automatic route must keep clear of every box but the
// ones it joins, never run back over itself and never share its way into a
// box with another line.

#include "engine/layout/layout_engine.h"
#include "engine/model/geometry_print.h"
#include "engine/model/route_fixture.h"
#include "engine/routing/clear_way_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

using namespace vorrel;

namespace {

constexpr int kFirstFishboneShape = 39;
constexpr int kLastFishboneShape = 43;
constexpr int kFirstLoopStyle = 33;
constexpr int kLastLoopStyle = 38;
constexpr int kLastDirection = 3;

bool IsFishbone(const Box* box) {
  const int shape = box->GetFormat().GetShapeType();
  return shape >= kFirstFishboneShape && shape <= kLastFishboneShape;
}

struct GeneratedDiagram : test::RouteFixture {
  std::mt19937 random;

  explicit GeneratedDiagram(unsigned seed) : random(seed) {}

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

  Box* Make(Box* parent, int type, int style, bool branch = false, const QString& text = QStringLiteral("step")) {
    Box* box = BoxLayerFixture::AddBox(branch ? QStringLiteral("(yes) ") + text : text, 0, 0, parent);
    box->SetHalfSize({Pick(15, 40), Pick(8, 20)});
    box->GetFormat().SetBoxType(type);
    box->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
    box->GetFormat().SetBranch(branch);
    box->UpdateHiddenBit();
    return box;
  }

  Box* MakeHead(int type, int style) {
    Box* head = Make(nullptr, type, style);
    head->GetFormat().Set(BoxFormat::Field::Orientation, Pick(0, kLastDirection));
    return head;
  }

  // A tree cluster: every box has up to four children side by side.
  void GrowTree(Box* box, int depth, int& budget) {
    if (depth > 5) return;
    for (int i = Pick(0, 4); i > 0 && budget > 0; --i) {
      --budget;
      GrowTree(Make(box, kBoxTypeRegular, 0), depth + 1, budget);
    }
  }

  // A branch of a decision or case: a chain of steps; a branch that carries
  // only its label is hidden and its flow leaves from the decision.
  void GrowBranch(Box* head, int depth, bool hidden) {
    Box* branch = Make(head, kBoxTypeRegular, 0, true, hidden ? QString() : QStringLiteral("step"));
    flow.push_back(branch);
    GrowFlow(branch, hidden ? Pick(1, 2) : Pick(0, 2), depth + 1);
  }

  // A procedure as the script builds one: a flow of steps, each the child
  // of the one before; decisions (one to four branches) and cases
  // whose branches rejoin the flow at the continuation; loops whose body
  // runs from the head to the UNTIL box, after which the flow goes on.
  Box* GrowFlow(Box* previous, int steps, int depth) {
    for (int i = 0; i < steps; ++i) {
      const int kind = depth < 2 ? Pick(0, 5) : 5;
      if (kind == 0 || kind == 1) {
        Box* head = Make(previous, kBoxTypeIfHead, Pick(9, 20));
        for (int b = Pick(0, 2) == 0 ? Pick(3, 4) : Pick(1, 2); b > 0; --b) GrowBranch(head, depth, Pick(0, 5) == 0);
        previous = head;
      } else if (kind == 2) {
        Box* head = Make(previous, kBoxTypeCaseHead, Pick(21, 32));
        for (int b = Pick(1, 4); b > 0; --b) GrowBranch(head, depth, false);
        previous = head;
      } else if (kind == 3) {
        Box* loop = Make(previous, kBoxTypeLoopHead, Pick(kFirstLoopStyle, kLastLoopStyle));
        GrowFlow(Make(loop, kBoxTypeRegular, 0), Pick(0, 2), depth + 1);
        previous = Make(loop, kBoxTypeLoopUntil, 0);
      } else {
        previous = Make(previous, kBoxTypeRegular, 0);
      }
      flow.push_back(previous);
    }
    return previous;
  }

  // A fishbone: bones with their causes, some with causes of their own.
  void GrowFishbone() {
    Box* head = MakeHead(kBoxTypeRegular, Pick(kFirstFishboneShape, kLastFishboneShape));
    for (int b = Pick(1, 5); b > 0; --b) {
      Box* bone = Make(head, kBoxTypeRegular, 0, true, Pick(0, 1) ? QString() : QStringLiteral("bone"));
      for (int c = Pick(0, 3); c > 0; --c) {
        Box* cause = Make(bone, kBoxTypeRegular, 0);
        for (int g = Pick(-2, 2); g > 0; --g) Make(cause, kBoxTypeRegular, 0);
      }
    }
  }

  // GOTO lines between boxes of the procedure, with and without a route
  // scheme; one from a hidden branch leaves from its decision.
  void AddGotoLines(int count) {
    if (flow.size() < 2) return;
    for (int i = 0; i < count; ++i) {
      Box* from = flow[static_cast<std::size_t>(Pick(0, static_cast<int>(flow.size()) - 1))];
      Box* to = flow[static_cast<std::size_t>(Pick(0, static_cast<int>(flow.size()) - 1))];
      if (from == to) continue;
      ConnectorLine* line = Connect(gotoLines, from, to);
      line->GetAttributes().Set(LineAttributes::Field::RouteScheme, Pick(0, 1));
    }
  }

  std::vector<Box*> flow;

  void LayOut() {
    LayoutEngine engine;
    engine.BindModel(&model);
    engine.Prepare();
    engine.Run();
  }
};

std::string Describe(const ConnectorLine* line) {
  std::ostringstream out;
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  out << (line->IsGotoLine() ? "GOTO line" : "line") << " from shape " << start->GetFormat().GetShapeType() << " type "
      << start->GetBoxType() << " (" << start->CountBranchChildren() << " branches) to shape "
      << end->GetFormat().GetShapeType() << " type " << end->GetBoxType() << (end == start->FindChild(0) ? " cont" : "")
      << (end->IsHidden() ? " hidden" : "") << ", ";
  PrintTo(start->GetRect(), &out);
  out << " to ";
  PrintTo(end->GetRect(), &out);
  out << ", direction " << start->GetFormat().Get(BoxFormat::Field::Orientation) << ":";
  for (const Point& p : line->GetPoints()) out << " (" << p.x << ", " << p.y << ")";
  return out.str();
}

// The boxes a route may touch: its two ends; a line into a hidden box runs
// on to the box after it, and a GOTO line from a hidden branch leaves from
// the branch's decision.
std::set<const Box*> JoinedBoxes(const ConnectorLine* line, LineList* connectors) {
  std::set<const Box*> joined{line->GetStartBox(), line->GetEndBox()};
  if (line->GetStartBox()->IsHidden()) joined.insert(line->GetStartBox()->GetParent());
  const Box* end = line->GetEndBox();
  while (end && end->IsHidden() && !line->IsGotoLine()) {
    const ConnectorLine* next = connectors->FindByStartBox(end);
    end = next ? next->GetEndBox() : nullptr;
    if (end) joined.insert(end);
  }
  return joined;
}

bool Collinear(Point a, Point b, Point c) {
  return static_cast<long long>(b.x - a.x) * (c.y - b.y) == static_cast<long long>(b.y - a.y) * (c.x - b.x);
}

// Two axis-parallel segments on one line that share more than a point.
bool Overlap(Point a, Point b, Point c, Point d) {
  if (a.x == b.x && c.x == d.x && a.x == c.x && a.y != b.y && c.y != d.y)
    return std::min(std::max(a.y, b.y), std::max(c.y, d.y)) > std::max(std::min(a.y, b.y), std::min(c.y, d.y));
  if (a.y == b.y && c.y == d.y && a.y == c.y && a.x != b.x && c.x != d.x)
    return std::min(std::max(a.x, b.x), std::max(c.x, d.x)) > std::max(std::min(a.x, b.x), std::min(c.x, d.x));
  return false;
}

struct RouteChecker {
  unsigned seed;
  GeneratedDiagram& d;
  int checked = 0;

  void Fail(const ConnectorLine* line, const std::string& what) const {
    ADD_FAILURE() << "seed " << seed << ", " << what << ": " << Describe(line);
  }

  void CheckLine(const ConnectorLine* line, const std::vector<Box*>& boxes) {
    const PointArray& route = line->GetPoints();
    ++checked;
    const bool rib = IsFishbone(line->GetStartBox()) && !line->IsGotoLine();
    for (std::size_t i = 1; i < route.size(); ++i) {
      if (route[i] == route[i - 1]) Fail(line, "repeated point " + std::to_string(i));
      if (!rib && route[i].x != route[i - 1].x && route[i].y != route[i - 1].y)
        Fail(line, "slanted segment " + std::to_string(i));
      if (i >= 2 && Collinear(route[i - 2], route[i - 1], route[i]))
        Fail(line, (Overlap(route[i - 2], route[i - 1], route[i - 1], route[i]) ? "runs back at point "
                                                                                : "straight middle point ") +
                       std::to_string(i - 1));
    }
    const std::set<const Box*> joined = JoinedBoxes(line, d.lines);
    for (const Box* box : boxes) {
      if (joined.count(box) || !box->IsVisible()) continue;
      for (std::size_t i = 1; i < route.size(); ++i) {
        if (!PassesThroughInside(box->GetRect(), route[i - 1], route[i])) continue;
        std::ostringstream where;
        where << "segment " << i << " through ";
        PrintTo(box->GetRect(), &where);
        Fail(line, where.str());
      }
    }
  }

  // No two lines come into a box along one last segment.
  void CheckLastSegments(const std::vector<const ConnectorLine*>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const PointArray& p = lines[i]->GetPoints();
      if (p.size() < 2) continue;
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        const PointArray& q = lines[j]->GetPoints();
        if (q.size() < 2 || p.back() != q.back()) continue;
        if (Overlap(p[p.size() - 2], p.back(), q[q.size() - 2], q.back()))
          Fail(lines[i], "shares its last segment with the " + Describe(lines[j]));
      }
    }
  }

  void CheckAll() {
    const std::vector<Box*> boxes = d.boxes.GetBoxes();
    std::vector<const ConnectorLine*> visible;
    for (LineList* list : {d.lines, d.gotoLines}) {
      for (ListElement* e : list->GetIndexArray()) {
        const auto* line = static_cast<const ConnectorLine*>(e);
        if (!line->IsVisible() || line->GetPoints().size() < 2) continue;
        visible.push_back(line);
        CheckLine(line, boxes);
      }
    }
    CheckLastSegments(visible);
  }
};

// No two visible boxes on top of each other: no route into one of them
// could keep clear of the other.
void ExpectNoOverlappingBoxes(unsigned seed, BoxList& boxes) {
  const std::vector<Box*> all = boxes.GetBoxes();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Rect a = all[i]->GetRect();
    for (std::size_t j = i + 1; j < all.size() && all[i]->IsVisible(); ++j) {
      const Rect b = all[j]->GetRect();
      if (all[j]->IsVisible() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        ADD_FAILURE() << "seed " << seed << ", boxes on top of each other: " << testing::PrintToString(a) << " and "
                      << testing::PrintToString(b);
    }
  }
}

TEST(RoutePass, LaysOutCleanRoutesInGeneratedDiagrams) {
  int checked = 0;
  for (unsigned seed = 1; seed <= 80; ++seed) {
    GeneratedDiagram d(seed);
    int budget = 40;
    d.GrowTree(d.MakeHead(kBoxTypeTreeHead, d.Pick(0, 1)), 0, budget);
    d.GrowFlow(d.MakeHead(kBoxTypeRegular, 0), 12, 0);
    d.AddGotoLines(d.Pick(0, 4));
    d.GrowFishbone();

    d.LayOut();
    ExpectNoOverlappingBoxes(seed, d.boxes);
    RouteChecker checker{seed, d};
    checker.CheckAll();
    checked += checker.checked;
  }
  EXPECT_GT(checked, 2000);
}

}  // namespace
