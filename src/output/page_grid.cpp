/*
 * Sets the defaults of a page grid and moves it to and from an archive, where the field order of
 * Store is the one Load relies on.
 */
#include "output/page_grid.h"

#include "document/file_version.h"
#include "platform/archive.h"

namespace vorrel {

namespace {
// Grids before this version hold an older spacing block after the page
// division, which is read and dropped.
constexpr int kFirstCurrentGridVersion = 6290;
constexpr int kOldGridTailSize = 24;
constexpr int kShowLockedBoxesVersion = 6328;
constexpr int kShowPageBreaksVersion = 6331;

constexpr Size kDefaultPageSize{800, 1000};
constexpr Size kDefaultGridSpacing{24, 24};
}  // namespace

void PageGrid::SetDefaults() {
  m_pageCount = 1;
  m_columns = 1;
  m_rows = 1;
  m_pageSize = kDefaultPageSize;
  m_gridSpacing = kDefaultGridSpacing;
  m_showGrid = 1;
  m_showPageBreaks = 0;
  m_showLockedBoxes = 0;
}

void PageGrid::SetColumnsRows(int columns, int rows) {
  m_columns = columns;
  m_rows = rows;
  m_pageCount = columns * rows;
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

// Fields came in step by step: version 6300 brings spacing and the grid switch, while the switches
// for locked boxes and page breaks keep their present values.
void PageGrid::Load(Archive& ar) {
  const int version = GetFileVersion();
  m_pageCount = ar.ReadInt32();
  m_columns = ar.ReadInt32();
  m_rows = ar.ReadInt32();
  m_pageSize = ar.ReadSize();
  if (version < kFirstCurrentGridVersion) {
    // The old block has to be skipped so that whatever is read next starts at the right place.
    ar.Skip(kOldGridTailSize);
    return;
  }
  m_gridSpacing = ar.ReadSize();
  const int showGrid = ar.ReadInt32();
  // Any stored value other than 0 or 1 counts as shown.
  m_showGrid = showGrid == 0 || showGrid == 1 ? showGrid : 1;
  if (version >= kShowLockedBoxesVersion) m_showLockedBoxes = ar.ReadInt32();
  if (version >= kShowPageBreaksVersion) m_showPageBreaks = ar.ReadInt32();
}

}  // namespace vorrel
