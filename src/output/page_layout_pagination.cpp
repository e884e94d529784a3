// The pagination of a print job: the page map of the layer's page tiles,
// which tiles hold anything, and the header band's size on the printer.

#include "model/diagram_model.h"
#include "model/diagram_object.h"
#include "model/object_list.h"
#include "model/page_grid.h"
#include "output/page_layout.h"
#include "platform/cdc.h"

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kPaginationScreenDpi = 96;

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

// Calls visit for every visible object of the layer.
template <typename Visit>
void ForEachVisibleObject(const DiagramModel& layer, Visit visit) {
  for (ObjectList* list : layer.GetObjectLists()) {
    if (!list) continue;
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      const auto* object = static_cast<const DiagramObject*>(e);
      if (object->IsVisible()) visit(*object);
    }
  }
}

}  // namespace

void PageLayout::UpdatePageSize() {
  if (!m_layer) return;
  tileSize = m_layer->GetPageGrid().GetPageSizeAsSize();
}

void PageLayout::UpdatePageCrossings() { DeleteAll(); }

bool PageLayout::IsPageEmpty(const Rect& tile) const {
  if (!m_layer) return true;
  bool empty = true;
  ForEachVisibleObject(*m_layer, [&](const DiagramObject& object) {
    Rect overlap;
    Rect rect = object.GetRect();
    rect.NormalizeRect();
    if (empty && overlap.IntersectRect(tile, rect)) empty = false;
  });
  return empty;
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
  int width = 0;
  int height = 0;
  if (m_layer) {
    m_layer->GetPageGrid().GetColumnsRows(&columns, &rows);
    m_layer->GetPageGrid().GetPageSize(&width, &height);
  }
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  const qint64 tiles = std::min<qint64>(qint64(columns) * rows, kMaxPageTiles);
  AllocPageMap(static_cast<int>(tiles));
  if (tiles == 0) return 0;
  // One pass over the objects marks the tiles they touch; walking every
  // object again for every tile would not scale to large grids.
  std::vector<char> occupied(pageMap.size(), printEmpty ? 1 : 0);
  if (!printEmpty && width > 0 && height > 0) {
    ForEachVisibleObject(*m_layer, [&](const DiagramObject& object) {
      Rect rect = object.GetRect();
      rect.NormalizeRect();
      int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
      if (!TileSpan(rect.left, rect.right, width, columns, &firstColumn, &lastColumn)) return;
      if (!TileSpan(rect.top, rect.bottom, height, rows, &firstRow, &lastRow)) return;
      for (int row = firstRow; row <= lastRow; ++row) {
        const qint64 rowStart = qint64(row) * columns;
        if (rowStart >= tiles) break;
        for (int column = firstColumn; column <= lastColumn && rowStart + column < tiles; ++column)
          occupied[static_cast<size_t>(rowStart + column)] = 1;
      }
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

void PageLayout::GetHeaderSize(Size* size, const CDC* dc, bool convert) const {
  if (!size) return;
  Size body;
  GetBodySize(&body, 0);
  *size = Size(body.cx, GetHeaderBandHeight());
  if (!convert || !dc) return;
  size->cx = static_cast<int>(qint64(size->cx) * dc->GetDeviceCaps(DeviceCap::LogPixelsX) / kPaginationScreenDpi);
  size->cy = static_cast<int>(qint64(size->cy) * dc->GetDeviceCaps(DeviceCap::LogPixelsY) / kPaginationScreenDpi);
}

}  // namespace vorrel
