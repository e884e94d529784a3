/*
 * Keeps the tree of attached super headers consistent and carries a table to and from an archive,
 * in the current and the previous-version format. A parent pointer and the parent's list are two
 * ends of one link, so the code changes them together. Archives hold these links as positions:
 * LinkSuperHeaders collects them before Write and turns them back into links after Read, when the
 * tables can be looked up. Read takes its fields in the order Write stores them. ReadLegacy
 * instead builds default lanes from the stored counts, fills them from cell and separator records,
 * and derives the rectangles last.
 */
#include "engine/model/deployment_table.h"

#include "engine/model/deployment_versions.h"
#include "engine/model/header_text_wrap.h"
#include "engine/model/legacy_table_records.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/stored_geometry.h"

#include <algorithm>

namespace vorrel {

namespace {
// The header block of a previous-version table, by version, and the
// offsets of its fields.
constexpr int kLongLegacyBlockSize = 97;
constexpr int kShortLegacyBlockSize = 79;
constexpr int kBlockRows = 0;
constexpr int kBlockColumns = 4;
constexpr int kBlockLeftBand = 16;
constexpr int kBlockRightBand = 24;
constexpr int kBlockTopBand = 36;
constexpr int kBlockBottomBand = 44;
constexpr int kBlockLayoutCode = 48;
// The int32 at bytes 6 to 9 of the row and the column header style.
constexpr int kBlockRowStyleBits = 49 + 6;
constexpr int kBlockColumnStyleBits = 59 + 6;
constexpr quint32 kVerticalTextBit = 1u << 21;
constexpr quint32 kFirstBandBit = 1u << 22;
constexpr quint32 kSecondBandBit = 1u << 23;
// The fewest bytes the stored records take, to bound counts read.
constexpr int kMinLegacyBoxRecordSize = 63;
constexpr int kMinLegacyLineRecordSize = 42;

// Assembles a little-endian value whatever the byte order of the machine: bytes 2C 01 00 00 give
// 300. Each byte is widened to unsigned before its shift, so a high top byte cannot overflow a
// signed int. The offset is not checked, so the caller must supply a block that is long enough.
qint32 BlockInt32(const QByteArray& block, int offset) {
  const auto* b = reinterpret_cast<const unsigned char*>(block.constData() + offset);
  return static_cast<qint32>(static_cast<quint32>(b[0]) | (static_cast<quint32>(b[1]) << 8) |
                             (static_cast<quint32>(b[2]) << 16) | (static_cast<quint32>(b[3]) << 24));
}

// A set bit turns its setting on and a clear bit turns it off: 0x00600000 holds bits 21 and 22,
// which means vertical text and the first band without the second.
void ApplyBandBits(DeploymentHeaderList& headers, quint32 bits) {
  headers.SetVerticalText((bits & kVerticalTextBit) ? 1 : 0);
  headers.SetFirstBandShown((bits & kFirstBandBit) ? 1 : 0);
  headers.SetSecondBandShown((bits & kSecondBandBit) ? 1 : 0);
}

std::vector<qint32> ReadPositions(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  // The count is checked against four bytes per position before memory is reserved for it.
  ar.CheckCount(count, 4);
  std::vector<qint32> positions;
  positions.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (qint32 i = 0; i < count; ++i) positions.push_back(ReadStoredCoordinate(ar));
  return positions;
}
}  // namespace

// Clears both directions of the links so that neither the parent nor a super header keeps a
// pointer to this table. Super headers are left without a parent here, whereas PrepareDelete hands
// them on. After PrepareDelete both members are empty and nothing is left to do.
DeploymentTable::~DeploymentTable() {
  for (DeploymentTable* superHeader : m_superHeaders) {
    if (superHeader->m_parentTable == this) superHeader->m_parentTable = nullptr;
  }
  if (m_parentTable) std::erase(m_parentTable->m_superHeaders, this);
}

// DetachSuperHeader moves this table's super headers into the parent's list and empties the list
// here. Without a parent they become free tables, and the clear below is what empties the list.
void DeploymentTable::PrepareDelete() {
  for (DeploymentTable* superHeader : m_superHeaders) superHeader->m_parentTable = m_parentTable;
  if (m_parentTable) m_parentTable->DetachSuperHeader(this);
  m_superHeaders.clear();
  m_parentTable = nullptr;
}

void DeploymentTable::Invalidate(ViewWindow* view) {
  // Super headers stack on super headers as deep as a document says: walked
  // with a list of pending tables, not by recursion.
  std::vector<DeploymentTable*> pending{this};
  while (!pending.empty()) {
    DeploymentTable* table = pending.back();
    pending.pop_back();
    // The qualified call runs the base version for this one table; a plain virtual call would
    // enter this override again and walk the same super headers repeatedly.
    table->RectObject::Invalidate(view);
    // Pushing in reverse makes the first attached super header come off the list first, so tables
    // are handled in the order a recursion would take. The walk ends because AttachSuperHeader
    // refuses circles.
    pending.insert(pending.end(), table->m_superHeaders.rbegin(), table->m_superHeaders.rend());
  }
}

void DeploymentTable::BindModel(DiagramModel* model) {
  m_columnHeaders.SetModel(model);
  m_rowHeaders.SetModel(model);
}

// The walk starts with this table itself, so a table counts as its own ancestor. AttachSuperHeader
// relies on that to refuse attaching a table to itself.
bool DeploymentTable::IsAncestor(const DeploymentTable* table) const {
  for (const DeploymentTable* t = this; t; t = t->m_parentTable) {
    if (t == table) return true;
  }
  return false;
}

// The parent check keeps a table in at most one list, and the ancestor check keeps the links a
// tree, which the loops up and down it need in order to end. Nothing is moved or resized here.
bool DeploymentTable::AttachSuperHeader(DeploymentTable* superHeader) {
  if (!superHeader || superHeader->m_parentTable || IsAncestor(superHeader)) return false;
  superHeader->m_parentTable = this;
  m_superHeaders.push_back(superHeader);
  return true;
}

// The super header itself is not deleted. Those it carried are appended behind the ones already
// attached here.
void DeploymentTable::DetachSuperHeader(DeploymentTable* superHeader) {
  if (!superHeader) return;
  std::erase(m_superHeaders, superHeader);
  for (DeploymentTable* inherited : superHeader->m_superHeaders) {
    inherited->m_parentTable = this;
    m_superHeaders.push_back(inherited);
  }
  // The list must be emptied once its entries have moved, or two tables would list the same super
  // headers.
  superHeader->m_superHeaders.clear();
  if (superHeader->m_parentTable == this) superHeader->m_parentTable = nullptr;
  // This runs last, so that the super headers just taken over are placed as well.
  UpdateSuperHeaders();
}

void DeploymentTable::LinkSuperHeaders(int mode, const std::vector<DeploymentTable*>& tablesByPosition) {
  if (mode == kBeforeWrite) {
    m_superHeaderPositions.clear();
    for (const DeploymentTable* superHeader : m_superHeaders)
      m_superHeaderPositions.push_back(superHeader->GetPosition());
    return;
  }
  // Existing links are dropped first; a super header that still had a parent would be refused by
  // AttachSuperHeader.
  for (DeploymentTable* superHeader : m_superHeaders) {
    if (superHeader->m_parentTable == this) superHeader->m_parentTable = nullptr;
  }
  m_superHeaders.clear();
  // Positions beyond the list, and links that would give a super header a
  // second parent or close a circle, are passed over.
  for (qint32 position : m_superHeaderPositions) {
    if (position < 0 || position >= static_cast<qint64>(tablesByPosition.size())) continue;
    AttachSuperHeader(tablesByPosition[static_cast<std::size_t>(position)]);
  }
  m_superHeaderPositions.clear();
}

// Stores the super header positions as they were last collected, so LinkSuperHeaders with
// kBeforeWrite has to run first. Member positions are asked from the boxes at this moment and must
// already match the layer's box list. A change in the order of fields has to be made in Read too.
void DeploymentTable::Write(Archive& ar) const {
  WriteCommon(ar);
  ar.WriteInt32(m_rows);
  ar.WriteInt32(m_columns);
  WriteStoredRect(ar, m_tableRect);
  WriteStoredRect(ar, m_lanesRect);
  WriteStoredCoordinate(ar, m_horizontalMargin);
  WriteStoredCoordinate(ar, m_verticalMargin);
  ar.WriteUInt8(m_fill);
  ar.WriteUInt8(m_frame);
  for (quint8 spare : m_spare) ar.WriteUInt8(spare);
  ar.WriteUInt8(m_superHeader);
  ar.WriteUInt8(m_synchronized);
  ar.WriteUInt8(m_side);
  ar.WriteInt32(static_cast<qint32>(m_superHeaderPositions.size()));
  for (qint32 position : m_superHeaderPositions) ar.WriteInt32(position);
  ar.WriteInt32(static_cast<qint32>(m_members.size()));
  for (const RectObject* member : m_members) ar.WriteInt32(member->GetPosition());
  m_columnHeaders.Write(ar);
  m_rowHeaders.Write(ar);
}

// The version decides which fields the stream holds. Super headers are only read as positions
// here; they become links when LinkSuperHeaders runs with kAfterRead.
void DeploymentTable::Read(Archive& ar, const std::vector<RectObject*>& boxesByPosition) {
  const int version = GetFileVersion();
  if (version >= kFirstTableCommonPartVersion) ReadCommon(ar);
  m_rows = ar.ReadInt32();
  m_columns = ar.ReadInt32();
  const Rect table = ReadStoredRect(ar);
  m_lanesRect = ReadStoredRect(ar);
  m_horizontalMargin = ReadStoredCoordinate(ar);
  m_verticalMargin = ReadStoredCoordinate(ar);
  m_fill = ar.ReadUInt8();
  m_frame = ar.ReadUInt8();
  for (quint8& spare : m_spare) spare = ar.ReadUInt8();
  // Older versions have these two bytes in the stream as well, so they are read to keep the
  // position right and their values are then dropped.
  if (version < kFirstTableFillVersion) m_fill = m_frame = 0;
  if (version >= kFirstSuperHeaderVersion) {
    m_superHeader = ar.ReadUInt8();
    m_synchronized = ar.ReadUInt8();
    m_side = ar.ReadUInt8();
    m_superHeaderPositions = ReadPositions(ar);
  }
  const qint32 memberCount = ar.ReadInt32();
  ar.CheckCount(memberCount, 4);
  for (qint32 i = 0; i < memberCount; ++i) {
    const qint32 position = ar.ReadInt32();
    // A position outside the box list, or one without a box, costs only that member; its number
    // has been read, so the following fields stay in step.
    if (position < 0 || position >= static_cast<qint64>(boxesByPosition.size())) continue;
    if (RectObject* box = boxesByPosition[static_cast<std::size_t>(position)]) AppendMember(box);
  }
  m_columnHeaders.Read(ar);
  m_rowHeaders.Read(ar);
  m_textLayoutPending = 1;
  // The table rectangle waits in a local until the lanes rectangle and both header lists are
  // loaded.
  SetTableRect(table);
}

// Reads the previous-version record strictly in stream order: origin, size, header block, cells of
// rows then columns, separators of rows then columns, and then the parts that depend on the
// version.
void DeploymentTable::ReadLegacy(Archive& ar, LegacyTableRecords& records) {
  const int version = GetFileVersion();
  const Point origin = ReadStoredPoint(ar);
  const Size size = ReadStoredSize(ar);
  QByteArray block = ar.ReadBytes(version >= kLongLegacyBlockVersion ? kLongLegacyBlockSize : kShortLegacyBlockSize);
  // Bringing both block sizes to one length keeps the unchecked reads of BlockInt32 inside the
  // block. The last byte they touch is 59 + 6 + 3 = 68.
  block.resize(kLongLegacyBlockSize, '\0');
  const qint32 rows = BlockInt32(block, kBlockRows);
  const qint32 columns = BlockInt32(block, kBlockColumns);
  const qint32 leftBand = CheckStoredCoordinate(BlockInt32(block, kBlockLeftBand));
  const qint32 rightBand = CheckStoredCoordinate(BlockInt32(block, kBlockRightBand));
  const qint32 topBand = CheckStoredCoordinate(BlockInt32(block, kBlockTopBand));
  const qint32 bottomBand = CheckStoredCoordinate(BlockInt32(block, kBlockBottomBand));

  // Every lane takes a box record in each band, so the stream bounds the
  // counts; the default lanes built from them stay within the coordinates.
  const qint64 rowCount = std::max(rows, 0);
  const qint64 columnCount = std::max(columns, 0);
  // The factor 2 stands for the two bands: 3 rows and 4 columns need 14 box records, at least 882
  // bytes. The counts are 64-bit so that neither this sum nor the products below overflow.
  ar.CheckCount(2 * (rowCount + columnCount), kMinLegacyBoxRecordSize);
  CheckStoredCoordinate(rowCount * (m_verticalMargin + kRowExtent));
  CheckStoredCoordinate(columnCount * (m_horizontalMargin + kColumnExtent));

  // The stored layout code is one higher than the value used here, so a stored 1 becomes 0. The
  // cast keeps bytes above 127 from turning negative.
  SetHeaderLayout(static_cast<quint8>(block[kBlockLayoutCode]) - 1);
  SetCounts(rows, columns);
  // The headers must exist before the cells are read, because ReadLegacyCells walks them to know
  // how many records to take.
  BuildDefaultLanes();
  ApplyBandBits(m_rowHeaders, static_cast<quint32>(BlockInt32(block, kBlockRowStyleBits)));
  ApplyBandBits(m_columnHeaders, static_cast<quint32>(BlockInt32(block, kBlockColumnStyleBits)));

  qint64 rowSum = 0;
  qint64 columnSum = 0;
  ReadLegacyCells(ar, m_rowHeaders, false, records, &rowSum);
  ReadLegacyCells(ar, m_columnHeaders, true, records, &columnSum);
  ReadLegacySeparators(ar, m_rowHeaders, rows, records);
  ReadLegacySeparators(ar, m_columnHeaders, columns, records);

  if (version >= kLegacyMemberVersion) {
    const qint32 position = ar.ReadInt32();
    if (position >= 0 && position < records.GetBoxCount()) records.AddMember(*this, position);
  }
  if (version >= kLegacyLanePositionVersion && !m_members.empty()) {
    const std::vector<qint32> rowPositions = ReadPositions(ar);
    const std::vector<qint32> columnPositions = ReadPositions(ar);
    if (!rowPositions.empty() && !columnPositions.empty()) {
      const std::vector<Point> moves = ComputeLegacyLaneMoves(records.GetFirstMemberSubtree(*this), rowPositions,
                                                              columnPositions, records.GetDirection());
      // The index of a move is the position of the box it belongs to; a zero move leaves that box
      // alone.
      for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i] != Point()) records.MovePinnedPosition(static_cast<int>(i), moves[i]);
      }
    }
  }

  Rect table{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  Rect lanes = table;
  const bool left = m_rowHeaders.GetFirstBandShown();
  const bool right = m_rowHeaders.GetSecondBandShown();
  const bool top = m_columnHeaders.GetFirstBandShown();
  const bool bottom = m_columnHeaders.GetSecondBandShown();
  // The left edge has to be settled first, because the right edge below is measured from it.
  if (left) lanes.left += leftBand;
  if (right) {
    // The summed column widths take precedence over the stored band width. With a table from 0 to
    // 500, a left band of 60 and a sum of 300, the lanes run from 60 to 360 and the right band
    // gets the remaining 140.
    if (columnSum > 0)
      lanes.right = lanes.left + static_cast<int>(columnSum);
    else
      lanes.right -= rightBand;
  }
  if (top) lanes.top += topBand;
  if (bottom) lanes.bottom -= bottomBand;
  // Without a right band the table ends where the lanes end, so both edges move to the last
  // column's offset: with lanes starting at 60 and a last offset of 400, both become 460.
  if (const DeploymentHeader* last = m_columnHeaders.GetLastHeader(); !right && last) {
    if (last->GetLaneOffset() != lanes.Width()) lanes.right = table.right = lanes.left + last->GetLaneOffset();
  }
  // The same adjustment for the height, when there is no bottom band.
  if (const DeploymentHeader* last = m_rowHeaders.GetLastHeader(); !bottom && last) {
    if (last->GetLaneOffset() != lanes.Height()) lanes.bottom = table.bottom = lanes.top + last->GetLaneOffset();
  }
  m_lanesRect = lanes;
  SetTableRect(table);
}

// The stream holds all first-band cells and then all second-band cells, hence two passes. The
// first pass sets lane offsets, style and text; the second adds only the second band's text.
void DeploymentTable::ReadLegacyCells(Archive& ar, DeploymentHeaderList& headers, bool columns,
                                      LegacyTableRecords& records, qint64* laneSum) {
  const TextMetrics& metrics = records.GetTextMetrics();
  ar.ReadInt32();  // the cell count; the headers decide
  qint64 sum = 0;
  for (DeploymentHeader* h = headers.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h)) {
    const LegacyHeaderCell cell = records.ReadCell(ar);
    sum += columns ? cell.halfSize.cx : cell.halfSize.cy;
    // Offsets are running sums of the cell extents: 40 and 60 give 40 and 100. The sum is 64-bit
    // and is checked at each lane before it is stored as an offset.
    h->SetLaneOffset(CheckStoredCoordinate(sum));
    h->CopyStyleFrom(cell.style, cell.textFormat);
    // The font can be looked up only after the style was copied, since its index comes from the
    // header's text style.
    const LogFont* font = h->GetFont(h->GetTextStyle().fontIndex);
    h->SetFirstBandText(WrapHeaderText(cell.text, font, cell.halfSize.cx, metrics));
    // Text counts as vertical when its font has an orientation other than 0; a header without a
    // font gets horizontal text.
    h->SetVerticalText(font && font->orientation != 0 ? 1 : 0);
  }
  *laneSum = sum;
  ar.ReadInt32();
  for (DeploymentHeader* h = headers.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h)) {
    const LegacyHeaderCell cell = records.ReadCell(ar);
    const LogFont* font = h->GetFont(h->GetTextStyle().fontIndex);
    h->SetSecondBandText(WrapHeaderText(cell.text, font, cell.halfSize.cx, metrics));
  }
}

void DeploymentTable::ReadLegacySeparators(Archive& ar, DeploymentHeaderList& headers, int count,
                                           LegacyTableRecords& records) {
  const qint32 lines = ar.ReadInt32();
  ar.CheckCount(lines, kMinLegacyLineRecordSize);
  // Line k (from 1 to count) styles header k - 1; line 0 and the lines
  // beyond are read and dropped.
  DeploymentHeader* header = headers.GetFirstHeader();
  for (qint32 k = 0; k < lines; ++k) {
    const LegacySeparatorStyle style = records.ReadSeparator(ar);
    if (k < 1 || k > count || !header) continue;
    StyleAttributes& target = header->GetStyle();
    target.lineColor = style.lineColor;
    target.penStyle = style.penStyle;
    target.lineWidth = style.lineWidth;
    header = DeploymentHeaderList::NextHeader(header);
  }
}

}  // namespace vorrel
