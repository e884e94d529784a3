#include "engine/routing/squeezed_axes.h"

#include "engine/util/sorted_search.h"
#include "engine/util/stable_radix_sort.h"

#include <algorithm>
#include <cstdint>

namespace vorrel {

namespace {
struct EdgeSpan {
  int low;
  int high;
};
}  // namespace

void SqueezedAxes::Build(const std::vector<Rect>& rects, Size keep) {
  m_x.Find(rects, true, keep.cx);
  m_y.Find(rects, false, keep.cy);
}

void SqueezedAxes::Axis::Find(const std::vector<Rect>& rects, bool alongX, int kept) {
  keep = std::max(1, kept);
  from.clear();
  to.clear();
  shift.clear();
  std::vector<EdgeSpan> spans;
  spans.reserve(rects.size());
  for (const Rect& r : rects) spans.push_back(alongX ? EdgeSpan{r.left, r.right} : EdgeSpan{r.top, r.bottom});
  // The low edge moved into the unsigned range sorts as it compares.
  StableRadixSort(spans, [](const EdgeSpan& s) { return std::uint32_t(s.low) ^ 0x80000000u; });
  if (spans.empty()) return;
  int covered = spans.front().high;
  qint64 moved = 0;
  for (const EdgeSpan& s : spans) {
    if (qint64(s.low) - covered > keep) {
      moved += qint64(s.low) - covered - keep;
      from.push_back(covered);
      to.push_back(s.low);
      shift.push_back(moved);
    }
    covered = std::max(covered, s.high);
  }
}

int SqueezedAxes::Axis::Map(int v) const {
  if (to.empty() || v < from.front()) return v;
  // The last cut that ends at or before v; none when v lies before the
  // first cut's end.
  const std::size_t k = LastAtOrBelow(to, v);
  qint64 before = 0;
  std::size_t next = k;
  if (to[k] <= v) {
    before = shift[k];
    next = k + 1;
  }
  qint64 mapped = v;
  // Within the next cut's stretch the map stays at its kept length.
  if (next < to.size() && v > from[next]) mapped = std::min<qint64>(v, qint64(from[next]) + keep);
  return static_cast<int>(mapped - before);
}

}  // namespace vorrel
