#include "engine/model/page_grid.h"

#include "engine/model/page_grid_limits.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {
// Grids before this version hold an older spacing block after the page
// division, which is read and dropped.
constexpr int kFirstCurrentGridVersion = 6290;
constexpr int kOldGridTailSize = 24;
constexpr int kShowLockedBoxesVersion = 6328;
constexpr int kShowPageBreaksVersion = 6331;

int ClampGridCount(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A length read from a file: within 1 to the most, the default when 0 or
// less.
int BoundLength(int value, int fallback) {
  if (value <= 0) return fallback;
  return std::min(value, PageGrid::kMostPageSide);
}

int BoundTiles(int value) { return std::clamp(value, 1, PageGrid::kMostTilesAcross); }

// Tiles of that length after one another up to the extent's far edge,
// plus one; one tile when the tile has no length.
qint64 TilesToHold(qint64 extent, qint64 tile) {
  if (tile <= 0 || extent <= 0) return 1;
  return extent / tile + 1;
}

int PagesToHold(int extent, int page) {
  return static_cast<int>(std::min<qint64>(TilesToHold(extent, page), PageGrid::kMostTilesAcross));
}

bool TilesWithinLimits(Size extent, Size page, qint64 scale) {
  const qint64 across = TilesToHold(extent.cx, page.cx * scale);
  const qint64 down = TilesToHold(extent.cy, page.cy * scale);
  return across <= PageGrid::kMostTilesAcross && down <= PageGrid::kMostTilesAcross &&
         across * down <= kMostPageGridTiles;
}

// The smallest whole number of pages each side of a tile takes so that the
// tiles that hold the extent stay within the limits. The tile count falls as
// the multiple grows, and one tile holds the whole extent at the largest.
qint64 TileScaleFor(Size extent, Size page) {
  if (TilesWithinLimits(extent, page, 1)) return 1;
  qint64 low = 1;  // too few pages per tile
  qint64 high = std::max<qint64>({extent.cx, extent.cy, 1}) + 1;
  while (high - low > 1) {
    const qint64 middle = low + (high - low) / 2;
    (TilesWithinLimits(extent, page, middle) ? high : low) = middle;
  }
  return high;
}
}  // namespace

void PageGrid::SetDefaults() {
  m_gridSpacing = Size(kDefaultGridSpacing, kDefaultGridSpacing);
  m_showGrid = 1;
  m_showPageBreaks = 0;
  m_showLockedBoxes = 0;
  SetColumnsRows(1, 1);
  m_pageSize = Size(kDefaultPageWidth, kDefaultPageHeight);
}

void PageGrid::GetPageSize(int* width, int* height) const {
  if (width) *width = m_pageSize.cx;
  if (height) *height = m_pageSize.cy;
}

void PageGrid::SetColumnsRows(int columns, int rows) {
  m_columns = columns;
  m_rows = rows;
  m_pageCount = ClampGridCount(static_cast<qint64>(columns) * rows);
}

void PageGrid::GetColumnsRows(int* columns, int* rows) const {
  if (columns) *columns = m_columns;
  if (rows) *rows = m_rows;
}

void PageGrid::GetTotalWidthHeight(int* width, int* height) const {
  if (width) *width = ClampGridCount(static_cast<qint64>(m_pageSize.cx) * m_columns);
  if (height) *height = ClampGridCount(static_cast<qint64>(m_pageSize.cy) * m_rows);
}

void PageGrid::FitToExtent(Size extent) {
  // An extent that needs more tiles than a grid may have gets larger tiles:
  // the page size grows by the smallest whole multiple that is enough.
  const qint64 scale = TileScaleFor(extent, m_pageSize);
  if (scale > 1) m_pageSize = Size(ClampGridCount(m_pageSize.cx * scale), ClampGridCount(m_pageSize.cy * scale));
  SetColumnsRows(PagesToHold(extent.cx, m_pageSize.cx), PagesToHold(extent.cy, m_pageSize.cy));
}

int PageGrid::UpdateForExtent(Size extent) {
  if (extent == m_pageSize) return 0;
  const int columns = m_columns;
  const int rows = m_rows;
  const Size page = m_pageSize;
  FitToExtent(extent);
  return columns != m_columns || rows != m_rows || page != m_pageSize ? 1 : 0;
}

void PageGrid::Store(Archive& ar) const {
  ar.WriteInt32(m_pageCount);
  ar.WriteInt32(m_columns);
  ar.WriteInt32(m_rows);
  ar.WriteSize(m_pageSize);
  ar.WriteSize(m_gridSpacing);
  ar.WriteInt32(m_showGrid);
  ar.WriteInt32(m_showLockedBoxes);
  ar.WriteInt32(m_showPageBreaks);
}

void PageGrid::Load(Archive& ar) {
  const int version = GetFileVersion();
  ar.ReadInt32();  // the page count, which follows from the counts
  const int columns = ar.ReadInt32();
  const int rows = ar.ReadInt32();
  // No more tiles in all than a grid may have: the rows beyond them go.
  const int across = std::min(BoundTiles(columns), kMostPageGridTiles);
  SetColumnsRows(across, std::min(BoundTiles(rows), kMostPageGridTiles / across));
  const Size pageSize = ar.ReadSize();
  m_pageSize = Size(BoundLength(pageSize.cx, kDefaultPageWidth), BoundLength(pageSize.cy, kDefaultPageHeight));
  if (version < kFirstCurrentGridVersion) {
    ar.Skip(kOldGridTailSize);
    return;
  }
  const Size spacing = ar.ReadSize();
  m_gridSpacing = Size(BoundLength(spacing.cx, kDefaultGridSpacing), BoundLength(spacing.cy, kDefaultGridSpacing));
  const int showGrid = ar.ReadInt32();
  m_showGrid = showGrid == 0 || showGrid == 1 ? showGrid : 1;
  if (version >= kShowLockedBoxesVersion) m_showLockedBoxes = ar.ReadInt32();
  if (version >= kShowPageBreaksVersion) m_showPageBreaks = ar.ReadInt32();
}

}  // namespace vorrel
