#include "engine/routing/clear_way_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace vorrel::clear_way {

namespace {

std::size_t s_lineByLineFrom = std::size_t{1} << 16;

// The steps that one rectangle blocks: on the grid lines firstLine up to
// endLine (those strictly inside its span across), the steps firstStep up
// to endStep (those whose open span meets its open span along).
struct BlockedSpan {
  std::size_t firstLine = 0;
  std::size_t endLine = 0;
  std::size_t firstStep = 0;
  std::size_t endStep = 0;
};

// False when the rectangle blocks no step.
bool FindBlockedSpan(const Rect& r, const std::vector<int>& along, const std::vector<int>& lines, bool horizontal,
                     BlockedSpan& span) {
  const std::size_t steps = along.empty() ? 0 : along.size() - 1;
  const int acrossLow = horizontal ? r.top : r.left;
  const int acrossHigh = horizontal ? r.bottom : r.right;
  span.firstLine = static_cast<std::size_t>(std::upper_bound(lines.begin(), lines.end(), acrossLow) - lines.begin());
  span.endLine = static_cast<std::size_t>(std::lower_bound(lines.begin(), lines.end(), acrossHigh) - lines.begin());
  if (span.endLine <= span.firstLine) return false;
  const int low = horizontal ? r.left : r.top;
  const int high = horizontal ? r.right : r.bottom;
  // Steps whose open span meets (low, high): along[i] < high and along[i + 1] > low.
  const std::size_t first = IndexOfValue(along, low + 1);
  span.firstStep = first == 0 ? 0 : first - 1;
  span.endStep = std::min(IndexOfValue(along, high), steps);
  return span.endStep > span.firstStep;
}

// The steps of one line from the blocked spans on it, as a running count
// of the spans begun and ended along it.
class LineOfSteps {
 public:
  void Start(std::size_t steps) {
    m_depth.assign(steps + 1, 0);
    m_any = false;
  }
  void Block(std::size_t firstStep, std::size_t endStep) {
    ++m_depth[firstStep];
    --m_depth[endStep];
    m_any = true;
  }
  // Into open[from] up to open[from + steps], which hold 1 on the way in.
  void Finish(char* open) const {
    if (!m_any) return;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < m_depth.size(); ++i) {
      depth += m_depth[i];
      if (depth > 0) open[i] = 0;
    }
  }

 private:
  std::vector<int> m_depth;
  bool m_any = false;
};

// The steps of the grid lines of one axis, each line worked out when first
// asked for. The rectangles are filed by the lines they span in a segment
// tree over the lines, so that a line finds the rectangles across it alone.
class StepsByLine {
 public:
  StepsByLine(const std::vector<Rect>& obstacles, const std::vector<int>& along, const std::vector<int>& lines,
              bool horizontal)
      : m_steps(along.empty() ? 0 : along.size() - 1),
        m_leaves(std::bit_ceil(std::max<std::size_t>(1, lines.size()))),
        m_open(lines.size()) {
    std::vector<BlockedSpan> spans;
    for (const Rect& r : obstacles) {
      BlockedSpan span;
      if (FindBlockedSpan(r, along, lines, horizontal, span)) spans.push_back(span);
    }
    // Counted first, then filed: each span under the nodes that cover its
    // lines exactly.
    m_start.assign(2 * m_leaves + 1, 0);
    ForEachCoveringNode(spans, [this](std::size_t node, const BlockedSpan&) { ++m_start[node + 1]; });
    for (std::size_t node = 0; node < 2 * m_leaves; ++node) m_start[node + 1] += m_start[node];
    m_filed.resize(m_start.back());
    std::vector<std::size_t> next(m_start.begin(), m_start.end() - 1);
    ForEachCoveringNode(spans, [&](std::size_t node, const BlockedSpan& span) {
      m_filed[next[node]++] = {static_cast<std::uint32_t>(span.firstStep), static_cast<std::uint32_t>(span.endStep)};
    });
  }

  // Whether step i of line j is open.
  bool IsOpen(std::size_t j, std::size_t i) {
    std::vector<char>& open = m_open[j];
    if (open.empty()) WorkOut(j, open);
    return open[i] != 0;
  }
  // How many steps were worked out so far.
  std::size_t GetWorkedOut() const { return m_workedOut; }

 private:
  template <class File>
  void ForEachCoveringNode(const std::vector<BlockedSpan>& spans, const File& file) const {
    for (const BlockedSpan& span : spans) {
      for (std::size_t a = span.firstLine + m_leaves, b = span.endLine + m_leaves; a < b; a /= 2, b /= 2) {
        if (a % 2 == 1) file(a++, span);
        if (b % 2 == 1) file(--b, span);
      }
    }
  }

  void WorkOut(std::size_t j, std::vector<char>& open) {
    open.assign(m_steps, 1);
    m_workedOut += m_steps + 1;
    m_line.Start(m_steps);
    for (std::size_t node = j + m_leaves; node >= 1; node /= 2)
      for (std::size_t k = m_start[node]; k < m_start[node + 1]; ++k) m_line.Block(m_filed[k].first, m_filed[k].second);
    m_line.Finish(open.data());
  }

  std::size_t m_steps;
  std::size_t m_leaves;
  std::vector<std::size_t> m_start;
  // The first and end step of each span filed, by node.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> m_filed;
  // A line's steps, empty until worked out (a line of no steps is never
  // asked for).
  std::vector<std::vector<char>> m_open;
  LineOfSteps m_line;
  std::size_t m_workedOut = 0;
};

// The steps of the whole grid at once, as OpenSteps gives them.
class StepsOfGrid {
 public:
  StepsOfGrid(const std::vector<char>& openAcross, const std::vector<char>& openDown, std::size_t columns,
              std::size_t rows)
      : m_openAcross(openAcross), m_openDown(openDown), m_columns(columns), m_rows(rows) {}

  bool IsOpen(std::size_t n, int d) const {
    const std::size_t i = n % m_columns;
    const std::size_t j = n / m_columns;
    switch (d) {
      case 0:
        return i + 1 < m_columns && m_openAcross[j * (m_columns - 1) + i];
      case 1:
        return i > 0 && m_openAcross[j * (m_columns - 1) + i - 1];
      case 2:
        return j + 1 < m_rows && m_openDown[i * (m_rows - 1) + j];
      default:
        return j > 0 && m_openDown[i * (m_rows - 1) + j - 1];
    }
  }
  bool GaveUp() const { return false; }

 private:
  const std::vector<char>& m_openAcross;
  const std::vector<char>& m_openDown;
  std::size_t m_columns;
  std::size_t m_rows;
};

// The same steps worked out line by line, until more than most nodes and
// steps were looked at.
class StepsLineByLine {
 public:
  StepsLineByLine(const std::vector<Rect>& obstacles, const std::vector<int>& xs, const std::vector<int>& ys,
                  std::size_t most)
      : m_columns(xs.size()),
        m_rows(ys.size()),
        m_across(obstacles, xs, ys, true),
        m_down(obstacles, ys, xs, false),
        m_most(most) {}

  bool IsOpen(std::size_t n, int d) {
    ++m_looked;
    const std::size_t i = n % m_columns;
    const std::size_t j = n / m_columns;
    switch (d) {
      case 0:
        return i + 1 < m_columns && m_across.IsOpen(j, i);
      case 1:
        return i > 0 && m_across.IsOpen(j, i - 1);
      case 2:
        return j + 1 < m_rows && m_down.IsOpen(i, j);
      default:
        return j > 0 && m_down.IsOpen(i, j - 1);
    }
  }
  bool GaveUp() const { return m_looked + m_across.GetWorkedOut() + m_down.GetWorkedOut() > m_most; }

 private:
  std::size_t m_columns;
  std::size_t m_rows;
  StepsByLine m_across;
  StepsByLine m_down;
  std::size_t m_most;
  std::size_t m_looked = 0;
};

// Which flood has reached a node: 0 neither, 1 the start's, 2 the goal's.
class SidesOfGrid {
 public:
  explicit SidesOfGrid(std::size_t nodes) : m_side(nodes, 0) {}
  char Get(std::size_t n) const { return m_side[n]; }
  void Set(std::size_t n, char side) { m_side[n] = side; }

 private:
  std::vector<char> m_side;
};

class SidesOfReachedNodes {
 public:
  char Get(std::size_t n) const {
    const auto found = m_side.find(n);
    return found == m_side.end() ? 0 : found->second;
  }
  void Set(std::size_t n, char side) { m_side[n] = side; }

 private:
  std::unordered_map<std::size_t, char> m_side;
};

// Two floods over the nodes, one from the start and one from the goal's
// neighbours whose step into it counts, neither entering the goal, take
// turns one node at a time; the first to run dry without meeting the other
// shows there is no way, after no more nodes than the smaller of the two
// regions holds. A shut-in end is thus told in the size of its pocket
// rather than of the whole grid. None when the steps gave up.
template <class Steps, class Sides>
std::optional<bool> FloodTowardsEachOther(Steps& steps, Sides& side, std::size_t columns, std::size_t start,
                                          std::size_t goal, int goalDirection) {
  if (start == goal) return false;  // a way must leave the start before it arrives
  const auto to = [columns](std::size_t n, int d) {
    const std::array<std::size_t, kDirections> next{n + 1, n - 1, n + columns, n - columns};
    return next[static_cast<std::size_t>(d)];
  };
  std::vector<std::size_t> fromStart{start};
  std::vector<std::size_t> fromGoal;
  side.Set(start, 1);
  for (int d = 0; d < kDirections; ++d) {
    // The step from the neighbour into the goal runs against d, so it
    // arrives against the way out of the goal when d is that way.
    if (!steps.IsOpen(goal, d) || d == goalDirection) continue;
    const std::size_t neighbour = to(goal, d);
    if (side.Get(neighbour) == 1) return true;
    if (side.Get(neighbour) == 2) continue;
    side.Set(neighbour, 2);
    fromGoal.push_back(neighbour);
  }
  std::size_t startNext = 0;
  std::size_t goalNext = 0;
  bool startTurn = true;
  while (startNext < fromStart.size() && goalNext < fromGoal.size()) {
    if (steps.GaveUp()) return std::nullopt;
    std::vector<std::size_t>& queue = startTurn ? fromStart : fromGoal;
    const std::size_t n = queue[startTurn ? startNext++ : goalNext++];
    const char own = startTurn ? 1 : 2;
    for (int d = 0; d < kDirections; ++d) {
      if (!steps.IsOpen(n, d)) continue;
      const std::size_t next = to(n, d);
      if (next == goal) continue;
      const char reached = side.Get(next);
      if (reached == own) continue;
      if (reached != 0) return true;
      side.Set(next, own);
      queue.push_back(next);
    }
    startTurn = !startTurn;
  }
  return false;
}

}  // namespace

std::size_t IndexOfValue(const std::vector<int>& values, int v) {
  return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
}

std::vector<char> OpenSteps(const std::vector<Rect>& obstacles, const std::vector<int>& along,
                            const std::vector<int>& lines, bool horizontal) {
  const std::size_t steps = along.empty() ? 0 : along.size() - 1;
  std::vector<char> open(steps * lines.size(), 1);
  if (steps == 0 || lines.empty()) return open;
  // Each rectangle blocks the same steps on every grid line that runs
  // through its open span across, so it is noted once on each of those
  // lines (as a start and an end of blocked steps) rather than every line
  // looking at every rectangle.
  std::vector<int> blocked((steps + 1) * lines.size(), 0);
  std::vector<char> any(lines.size(), 0);
  for (const Rect& r : obstacles) {
    BlockedSpan span;
    if (!FindBlockedSpan(r, along, lines, horizontal, span)) continue;
    for (std::size_t j = span.firstLine; j < span.endLine; ++j) {
      ++blocked[j * (steps + 1) + span.firstStep];
      --blocked[j * (steps + 1) + span.endStep];
      any[j] = 1;
    }
  }
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (!any[j]) continue;
    int depth = 0;
    for (std::size_t i = 0; i < steps; ++i) {
      depth += blocked[j * (steps + 1) + i];
      if (depth > 0) open[j * steps + i] = 0;
    }
  }
  return open;
}

bool GoalReachable(const std::vector<char>& openAcross, const std::vector<char>& openDown, std::size_t columns,
                   std::size_t rows, std::size_t start, std::size_t goal, int goalDirection) {
  StepsOfGrid steps(openAcross, openDown, columns, rows);
  SidesOfGrid sides(columns * rows);
  return *FloodTowardsEachOther(steps, sides, columns, start, goal, goalDirection);
}

std::optional<bool> GoalReachableLineByLine(const std::vector<Rect>& obstacles, const std::vector<int>& xs,
                                            const std::vector<int>& ys, std::size_t start, std::size_t goal,
                                            int goalDirection, std::size_t most) {
  StepsLineByLine steps(obstacles, xs, ys, most);
  SidesOfReachedNodes sides;
  return FloodTowardsEachOther(steps, sides, xs.size(), start, goal, goalDirection);
}

std::size_t GetLineByLineFrom() { return s_lineByLineFrom; }
void SetLineByLineFrom(std::size_t nodes) { s_lineByLineFrom = nodes; }

}  // namespace vorrel::clear_way
