// The pagination of a print job: the tile size, the page map of the layer's
// page tiles, which tiles hold anything, the page-crossing markers and the
// mapping of one tile onto the page.

#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/line_connector.h"
#include "engine/model/line_list.h"
#include "engine/model/object_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/cdc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorrel {

namespace {

// Room added round the extent when a tile grows to hold the whole diagram.
constexpr int kScaleToFitMargin = 10;
constexpr int kProportionalFitMargin = 25;
// More than the distance at which a point counts as on a line.
constexpr int kLineHitSlack = 16;

// The tile index range [first, last] that the half-open span [from, to)
// touches on an axis of tiles of the given length; empty when it lies
// outside the count.
bool TileSpan(int from, int to, int length, int count, int* first, int* last) {
  if (to <= from) to = from + 1;
  // Floor division, so that a span left of the origin stays there.
  auto floorDiv = [](qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const qint64 low = floorDiv(from, length);
  const qint64 high = floorDiv(qint64(to) - 1, length);
  if (high < 0 || low >= count) return false;
  *first = static_cast<int>(std::max<qint64>(low, 0));
  *last = static_cast<int>(std::min<qint64>(high, count - 1));
  return true;
}

// The lists whose objects make a tile non-empty, in the order they are
// asked, and whether an object of the list counts by its area (else by
// passing the tile's centre).
struct PageContentList {
  DiagramModel::ObjectListSlot slot;
  bool byArea;
};
constexpr PageContentList kPageContentLists[] = {
    {DiagramModel::kBoxListSlot, true},        {DiagramModel::kConnectorLineSlot, false},
    {DiagramModel::kFreeShapeSlot, true},      {DiagramModel::kTitleBoxSlot, true},
    {DiagramModel::kDeploymentTableSlot, true}, {DiagramModel::kFreeLineSlot, false},
    {DiagramModel::kGotoLineSlot, false},
};

// Calls visit(object, byArea) for every visible object of the lists, in
// their order, until it answers false; false then.
template <typename Visit>
bool ForEachPageContent(const DiagramModel& layer, Visit visit) {
  for (const PageContentList& kind : kPageContentLists) {
    const ObjectList* list = layer.GetObjectList(kind.slot);
    if (!list) continue;
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      const auto* object = static_cast<const DiagramObject*>(e);
      if (object->IsVisible() && !visit(*object, kind.byArea)) return false;
    }
  }
  return true;
}

// Whether the object makes the tile non-empty.
bool FillsTile(const DiagramObject& object, bool byArea, const Rect& tile) {
  const Point centre = tile.CenterPoint();
  return byArea ? object.IntersectsRect(tile) : object.ContainsPoint(centre.x, centre.y);
}

int TruncateToInt(double value) {
  return static_cast<int>(std::clamp(value, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// The points of a line whose crossings are marked: the two ends of a
// straight line, else its route.
PointArray CrossingPoints(const ConnectorLine& line) {
  if (line.GetAttributes().GetKind() == LineAttributes::kKindStraight)
    return PointArray{line.GetEndPoint(0), line.GetEndPoint(1)};
  return line.GetPoints();
}

}  // namespace

void PageLayout::UpdatePageSize() {
  if (!m_layer) return;
  Size body;
  GetBodySize(&body, 0);
  tileSize = Size(std::max(body.cx, 1), std::max(body.cy, 1));
  const PageGrid& grid = m_layer->GetPageGrid();
  const Rect extent = m_layer->GetExtent();
  if ((options.flags & PageOptions::kScaleToFit) == 0 || extent.IsRectEmpty() || grid.GetPageCount() <= 1) return;
  if (body.cx <= 0 || body.cy <= 0) return;
  const qint64 ex = std::max(extent.right, 0);
  const qint64 ey = std::max(extent.bottom, 0);
  if ((options.flags & PageOptions::kMaintainProportions) == 0) {
    tileSize = Size(TruncateToInt(double(ex + kScaleToFitMargin)), TruncateToInt(double(ey + kScaleToFitMargin)));
    return;
  }
  int columns = 1;
  int rows = 1;
  grid.GetColumnsRows(&columns, &rows);
  const float perColumn = 1.0f / static_cast<float>(std::max(columns, 1));
  const float perRow = 1.0f / static_cast<float>(std::max(rows, 1));
  if (perColumn < perRow) {
    const double width = double(ex + kProportionalFitMargin);
    tileSize = Size(TruncateToInt(width), TruncateToInt(body.cy * (width / body.cx)));
  } else if (perColumn > perRow) {
    const double height = double(ey + kProportionalFitMargin);
    tileSize = Size(TruncateToInt(body.cx * (height / body.cy)), TruncateToInt(height));
  } else {
    const float rw = static_cast<float>(ex) / static_cast<float>(body.cx);
    const float rh = static_cast<float>(ey) / static_cast<float>(body.cy);
    if (rw > rh)
      tileSize = Size(TruncateToInt(double(ex)), TruncateToInt(body.cy * double(rw)));
    else
      tileSize = Size(TruncateToInt(body.cx * double(rh)), TruncateToInt(double(ey)));
  }
}

void PageLayout::UpdatePageCrossings() {
  DeleteAll();
  if (!m_layer || m_layer->GetAutomaticPagination() == 0 || (options.flags & PageOptions::kScaleToFit) != 0) return;
  Size body;
  GetBodySize(&body, 0);
  const int w = body.cx;
  const int h = body.cy;
  if (w <= 0 || h <= 0) return;
  int columns = 1;
  int rows = 1;
  m_layer->GetPageGrid().GetColumnsRows(&columns, &rows);
  // A walk leaves one tile per step, so it cannot take more steps than there
  // are tile edges to cross on the way.
  const qint64 mostSteps = qint64(columns) + rows + 1;
  for (LineList* list : {m_layer->GetConnectorLines(), m_layer->GetGotoLines()}) {
    if (!list) continue;
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      const PointArray points = CrossingPoints(*line);
      const int show = line->GetAttributes().IsVisible() ? 1 : 0;
      for (size_t i = 1; i < points.size(); ++i) {
        Point p0 = points[i - 1];
        const Point p1 = points[i];
        if (p0.x < 0 || p0.y < 0 || p1.x < 0 || p1.y < 0) continue;
        for (qint64 step = 0; step < mostSteps; ++step) {
          const int column = p0.x / w;
          const int row = p0.y / h;
          if (p1.x / w == column && p1.y / h == row) break;
          const qint64 left = qint64(column) * w;
          const qint64 right = left + w;
          const qint64 top = qint64(row) * h;
          const qint64 bottom = top + h;
          const auto angleTo = [&p0](double x, double y) { return std::atan2(-(y - p0.y), x - p0.x); };
          const double a = angleTo(p1.x, p1.y);
          int side = LineConnector::kLeft;
          if (a < angleTo(left, bottom))
            side = LineConnector::kLeft;
          else if (a < angleTo(right, bottom))
            side = LineConnector::kBottom;
          else if (a < angleTo(right, top))
            side = LineConnector::kRight;
          else if (a < angleTo(left, top))
            side = LineConnector::kTop;
          Point marker;
          if (side == LineConnector::kLeft || side == LineConnector::kRight) {
            const qint64 e = side == LineConnector::kLeft ? left : right;
            if (p1.x == p0.x) break;
            const double y = p0.y + double(e - p0.x) * (p1.y - p0.y) / (p1.x - p0.x);
            marker = Point(static_cast<int>(side == LineConnector::kLeft ? e - 1 : e + 1), static_cast<int>(y));
          } else {
            const qint64 e = side == LineConnector::kTop ? top : bottom;
            if (p1.y == p0.y) break;
            const double x = p0.x + double(e - p0.y) * (p1.x - p0.x) / (p1.y - p0.y);
            marker = Point(static_cast<int>(x), static_cast<int>(side == LineConnector::kTop ? e - 1 : e + 1));
          }
          Add(new LineConnector(side, marker, show));
          // A marker left of or above the origin ends the walk.
          if (marker.x < 0 || marker.y < 0) break;
          p0 = marker;
        }
      }
    }
  }
}

bool PageLayout::IsPageEmpty(const Rect& tile) const {
  if (!m_layer) return false;
  return ForEachPageContent(*m_layer,
                            [&tile](const DiagramObject& object, bool byArea) { return !FillsTile(object, byArea, tile); });
}

void PageLayout::AllocPageMap(int count) {
  pageMap.assign(static_cast<size_t>(std::clamp(count, 0, kMaxPageTiles)), kSkippedTile);
}

void PageLayout::FreePageMap() {
  pageMap.clear();
  pageMap.shrink_to_fit();
}

int PageLayout::Paginate(bool printEmpty) {
  int columns = 0;
  int rows = 0;
  if (m_layer) m_layer->GetPageGrid().GetColumnsRows(&columns, &rows);
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  const qint64 tiles = std::min<qint64>(qint64(columns) * rows, kMaxPageTiles);
  AllocPageMap(static_cast<int>(tiles));
  if (tiles == 0) return 0;
  const int width = tileSize.cx;
  const int height = tileSize.cy;
  // One pass over the objects marks the tiles they make non-empty, with the
  // same rule as IsPageEmpty: walking every object again for every tile
  // would not scale to large grids.
  std::vector<char> occupied(pageMap.size(), printEmpty ? 1 : 0);
  if (!printEmpty && width > 0 && height > 0) {
    ForEachPageContent(*m_layer, [&](const DiagramObject& object, bool byArea) {
      Rect rect = object.GetRect();
      rect.NormalizeRect();
      // A line is hit a little beside its points.
      if (!byArea) rect.InflateRect(kLineHitSlack, kLineHitSlack);
      int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
      if (!TileSpan(rect.left, rect.right, width, columns, &firstColumn, &lastColumn)) return true;
      if (!TileSpan(rect.top, rect.bottom, height, rows, &firstRow, &lastRow)) return true;
      for (int row = firstRow; row <= lastRow; ++row) {
        const qint64 rowStart = qint64(row) * columns;
        if (rowStart >= tiles) break;
        for (int column = firstColumn; column <= lastColumn && rowStart + column < tiles; ++column) {
          char& mark = occupied[static_cast<size_t>(rowStart + column)];
          const Rect tile(column * width, row * height, (column + 1) * width, (row + 1) * height);
          if (!mark && FillsTile(object, byArea, tile)) mark = 1;
        }
      }
      return true;
    });
  }
  int counter = 1;
  for (size_t tile = 0; tile < pageMap.size(); ++tile) {
    if (printEmpty) {
      pageMap[tile] = static_cast<qint32>(tile + 1);
      ++counter;
    } else if (occupied[tile]) {
      pageMap[tile] = counter++;
    }
  }
  return counter - 1;
}

int PageLayout::FindTileOfPage(int page) const {
  const auto it = std::find(pageMap.begin(), pageMap.end(), page);
  return it == pageMap.end() ? -1 : static_cast<int>(it - pageMap.begin());
}

void PageLayout::PrepareDC(CDC* dc) {
  if (!dc) return;
  MapBodyPixels(dc);
  dc->SetWindowExt(std::max(tileSize.cx, 1), std::max(tileSize.cy, 1));
  Point origin = MarginOffsetDevice(dc);
  if (options.header.GetLineCount() > 0) origin.y += GetHeaderBandSize(dc, true).cy;
  dc->SetViewportOrg(origin);
  dc->SetWindowOrg(tileOrigin);
  dc->IntersectClipRect(Rect(tileOrigin, tileSize));
}

}  // namespace vorrel
