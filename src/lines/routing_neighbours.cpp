#include "lines/routing_neighbours.h"

#include "document/diagram_model.h"
#include "lines/route_geometry.h"
#include "model/box.h"
#include "model/box_list.h"

#include <algorithm>
#include <vector>

namespace vorrel {

RoutingDistances GetRoutingDistances(const DiagramModel* model) {
  RoutingDistances d;
  // TODO(layer properties): the second spacing, the parallel spacing and the
  // leg shift come from the layer's properties once the layer keeps them;
  // until then every layer has the defaults.
  if (model) d.spacing = model->GetSpacing();
  return d;
}

namespace route_boxes {

// TODO(obstacle queries): the box list answers these itself once it has its
// obstacle queries; each function then becomes the call of its BoxList
// namesake. Until then they are answered here from the boxes' rectangles.

namespace {

bool IsInScope(const Box* box) { return box->HasState(Box::kInScope); }

Size SpacingOf(BoxList* boxes) {
  const DiagramModel* model = boxes->GetModel();
  return model ? model->GetSpacing() : Size(DiagramModel::kDefaultSpacing, DiagramModel::kDefaultSpacing);
}

bool Overlaps(const Rect& a, const Rect& b) {
  return RectsOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

void Unite(Rect& into, const Rect& r, bool& any) {
  if (!any) {
    into = r;
    any = true;
    return;
  }
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

}  // namespace

Point FindClearX(BoxList* boxes, const Box* a, const Box* b, int xLimit, int y1, int x, int y2, int side, int keep) {
  if (!boxes || !a || !b) return {x, y2};
  bool right = a->GetCenter().x < b->GetCenter().x;
  if (side == kSideLeftOrUp) right = false;
  if (side == kSideRightOrDown) right = true;
  const int w = SpacingOf(boxes).cx / 2 + 1;
  const std::vector<Box*> all = boxes->GetBoxes();
  std::vector<bool> passed(all.size(), false);
  const int given = x;
  bool moved = false;
  for (;;) {
    Rect hit;
    bool any = false;
    const Rect segment(x, y1, x, y2);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Box* box = all[i];
      if (passed[i] || !box->IsVisible() || !IsInScope(box)) continue;
      if (!Overlaps(box->GetRect(), segment)) continue;
      passed[i] = true;
      Unite(hit, box->GetRect(), any);
    }
    if (!any) break;
    x = right ? hit.right + w : hit.left - w;
    moved = true;
  }
  if (moved && keep == 0 && ((xLimit > x && given > x) || (xLimit < x && given < x))) x = given;
  return {x, y2};
}

Point FindClearY(BoxList* boxes, const Box* a, const Box* b, int x1, int y, int x2, int side) {
  if (!boxes || !a || !b) return {x2, y};
  bool down = a->GetCenter().y < b->GetCenter().y;
  if (side == kSideLeftOrUp) down = false;
  if (side == kSideRightOrDown) down = true;
  const int v = SpacingOf(boxes).cy / 2 + 1;
  const std::vector<Box*> all = boxes->GetBoxes();
  std::vector<bool> passed(all.size(), false);
  for (;;) {
    Rect hit;
    bool any = false;
    const Rect segment(x1, y, x2, y);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Box* box = all[i];
      if (passed[i] || !box->IsVisible()) continue;
      if (!Overlaps(box->GetRect(), segment)) continue;
      passed[i] = true;
      Unite(hit, box->GetRect(), any);
    }
    if (!any) break;
    y = down ? hit.bottom + v : hit.top - v;
  }
  return {x2, y};
}

Rect FindObstacleAt(BoxList* boxes, int y1, int x, int y2) {
  if (!boxes) return {};
  const int w = SpacingOf(boxes).cx / 2 + 1;
  const int lo = std::min(y1, y2);
  const int hi = std::max(y1, y2);
  std::vector<const Box*> met;
  for (const Box* box : boxes->GetBoxes()) {
    const Rect r = box->GetRect();
    if (box->IsVisible() && r.top <= hi && r.bottom >= lo) met.push_back(box);
  }
  std::stable_sort(met.begin(), met.end(),
                   [](const Box* p, const Box* q) { return p->GetCenter().x < q->GetCenter().x; });
  const auto widenedHolds = [&](const Rect& r) { return r.left - w <= x && x <= r.right + w; };
  std::size_t first = 0;
  while (first < met.size() && !widenedHolds(met[first]->GetRect())) ++first;
  if (first == met.size()) return {};
  Rect cluster = met[first]->GetRect();
  bool any = true;
  const auto joins = [&](const Rect& r) { return r.left - w <= cluster.right && r.right + w >= cluster.left; };
  for (std::size_t i = first; i-- > 0;) {
    if (!joins(met[i]->GetRect())) break;
    Unite(cluster, met[i]->GetRect(), any);
  }
  for (std::size_t i = first + 1; i < met.size(); ++i) {
    if (!joins(met[i]->GetRect())) break;
    Unite(cluster, met[i]->GetRect(), any);
  }
  return cluster;
}

bool AnyBoxOverlaps(BoxList* boxes, const Rect& r, bool scopeOnly) {
  if (!boxes) return false;
  for (const Box* box : boxes->GetBoxes()) {
    if (scopeOnly && !IsInScope(box)) continue;
    if (Overlaps(box->GetRect(), r)) return true;
  }
  return false;
}

Rect GetRowBounds(BoxList* boxes, int first, int last, int limit) {
  if (!boxes) return {};
  const std::vector<Box*> all = boxes->GetBoxes();
  const int n = static_cast<int>(all.size());
  if (first < 0 || last < 0 || first >= n || last >= n) return {};
  Rect result = all[static_cast<std::size_t>(first)]->GetRect();
  bool any = true;
  Unite(result, all[static_cast<std::size_t>(last)]->GetRect(), any);
  const int bandTop = result.top;
  const int bandBottom = result.bottom;
  const int stop = limit == -1 ? std::max(first, last) : limit;
  for (int i = std::min(first, last); i < n; ++i) {
    const Box* box = all[static_cast<std::size_t>(i)];
    if (!box->IsVisible() || !IsInScope(box)) continue;
    const Rect r = box->GetRect();
    if (r.bottom < bandTop || r.top > bandBottom) continue;
    if (i > stop) break;
    Unite(result, r, any);
  }
  return result;
}

Rect GetSpanBounds(BoxList* boxes, int first, int last, int band) {
  if (!boxes) return {};
  const std::vector<Box*> all = boxes->GetBoxes();
  const int n = static_cast<int>(all.size());
  if (n == 0) return {};
  if (first > last) std::swap(first, last);
  last = std::min(last, n - 1);
  Rect bandRect;
  if (band != 0) {
    bool any = false;
    Unite(bandRect, all[static_cast<std::size_t>(std::max(first, 0))]->GetRect(), any);
    if (last >= 0) Unite(bandRect, all[static_cast<std::size_t>(last)]->GetRect(), any);
    bandRect.InflateRect(0, SpacingOf(boxes).cy / 2);
  }
  Rect result;
  bool any = false;
  for (int i = std::max(first, 0); i <= last; ++i) {
    const Box* box = all[static_cast<std::size_t>(i)];
    if (!box->IsVisible() || !IsInScope(box)) continue;
    const Rect r = box->GetRect();
    if (band != 0 && (r.bottom < bandRect.top || r.top > bandRect.bottom)) continue;
    Unite(result, r, any);
  }
  return result;
}

void SetScopeAll(BoxList* boxes, int value) {
  if (!boxes) return;
  for (Box* box : boxes->GetBoxes()) box->SetState(Box::kInScope, value != 0);
}

void SaveBoxRects(BoxList*) {}

// TODO(automatic lines): every box's line creation (Box::LinkBranchEnds
// from the last box to the first, then Box::LinkChildren from the first to
// the last) once boxes make their lines.
void CreateTreeLines(BoxList*) {}

}  // namespace route_boxes

namespace route_levels {

// TODO(level channels): read from the layout's level table once it exists;
// until then the route pass measures the bands from the boxes themselves.
bool GetBandTop(const LevelChannels*, int, int&) { return false; }
bool GetBandBottom(const LevelChannels*, int, int&) { return false; }

}  // namespace route_levels

}  // namespace vorrel
