// Lane edits, header selection and cell geometry of a header list.

#include "engine/model/deployment_header_list.h"

#include "engine/platform/string_table.h"

#include <vector>

namespace vorrel {

namespace {
// The text of lanes made by Insert Header and Split Header.
constexpr int kNewHeaderTextId = 6144;

// The header is returned unlinked: the caller has to put it into a list, which then deletes it
// through DeleteHeader. Both bands start with the same text.
DeploymentHeader* MakeNewHeader(int offset) {
  auto* header = new DeploymentHeader;
  const QString text = LoadResourceString(kNewHeaderTextId);
  header->SetFirstBandText(text);
  header->SetSecondBandText(text);
  header->SetLaneOffset(offset);
  return header;
}

// Takes a snapshot of the chain in list order. Callers that unlink headers need it, because
// NextHeader can no longer lead them through a chain they are taking apart.
std::vector<DeploymentHeader*> HeadersOf(const DeploymentHeaderList& list) {
  std::vector<DeploymentHeader*> headers;
  for (DeploymentHeader* h = list.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h)) headers.push_back(h);
  return headers;
}
}  // namespace

// A null header, or one from another list, matches nothing and gives -1.
int DeploymentHeaderList::IndexOfHeader(const DeploymentHeader* header) const {
  int index = 0;
  for (const DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h), ++index) {
    if (h == header) return index;
  }
  return -1;
}

// Offsets are the far edges of lanes, measured from the start of the lanes, and the first lane
// begins at 0. With offsets 30 and 70 the second lane runs from 30 to 70, so its size is 70 - 30 =
// 40.
int DeploymentHeaderList::GetPreviousOffset(const DeploymentHeader* header) {
  const auto* prev = static_cast<const DeploymentHeader*>(header->GetPrev());
  return prev ? prev->GetLaneOffset() : 0;
}

// A null predecessor means the header becomes the first of the list.
void DeploymentHeaderList::LinkAfter(DeploymentHeader* after, DeploymentHeader* header) {
  if (after)
    after->InsertAfter(header);
  else
    AddFirst(header);
}

void DeploymentHeaderList::DeleteHeader(DeploymentHeader* header) {
  Remove(header);
  delete header;
}

void DeploymentHeaderList::ShiftAll(int delta) {
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) h->SetLaneOffset(h->GetLaneOffset() + delta);
}

// The given header keeps its own offset; only the lanes behind it move.
void DeploymentHeaderList::ShiftFollowing(DeploymentHeader* header, int delta) {
  for (DeploymentHeader* h = NextHeader(header); h; h = NextHeader(h)) h->SetLaneOffset(h->GetLaneOffset() + delta);
}

// The new header starts with the selected one's offset, a lane of size 0, and must be linked
// before ShiftFollowing so that the shift gives it its size. With offsets 30 and 70, inserting 20
// after the first gives 30, 50 and 90.
void DeploymentHeaderList::InsertAfterSelected(int size) {
  DeploymentHeader* selected = GetFirstSelectedHeader();
  if (!selected) return;
  DeploymentHeader* header = MakeNewHeader(selected->GetLaneOffset());
  LinkAfter(selected, header);
  header->ApplyDefaultFormat();
  ShiftFollowing(selected, size);
  ClearSelection();
}

// The new header starts at offset 0 and is moved by ShiftAll together with the others, so its lane
// runs from 0 to size and the old lanes keep their sizes.
void DeploymentHeaderList::InsertFirst(int size) {
  DeploymentHeader* header = MakeNewHeader(0);
  LinkAfter(nullptr, header);
  header->ApplyDefaultFormat();
  ShiftAll(size);
  ClearSelection();
}

// Returns the size of the removed lane, or 0 without a selection. The size and the shift both
// depend on the header's links to its neighbours, so they come before DeleteHeader.
int DeploymentHeaderList::RemoveSelected() {
  DeploymentHeader* selected = GetFirstSelectedHeader();
  if (!selected) return 0;
  const int size = selected->GetLaneOffset() - GetPreviousOffset(selected);
  ShiftFollowing(selected, -size);
  DeleteHeader(selected);
  return size;
}

void DeploymentHeaderList::MergeSelectedWithNext() {
  DeploymentHeader* selected = GetFirstSelectedHeader();
  DeploymentHeader* next = selected ? NextHeader(selected) : nullptr;
  if (!next) return;
  const QString lineBreak = QStringLiteral("\r\n");
  selected->SetFirstBandText(selected->GetFirstBandText() + lineBreak + next->GetFirstBandText());
  selected->SetSecondBandText(selected->GetSecondBandText() + lineBreak + next->GetSecondBandText());
  // Taking over the next header's far edge makes the lane cover both, so no other offset changes.
  // It must be read before that header is deleted.
  selected->SetLaneOffset(next->GetLaneOffset());
  DeleteHeader(next);
  ClearSelection();
}

// The selected header keeps the near half and the new one, linked behind it, ends at the old far
// edge, so the total stays the same. The middle is rounded by integer division: a lane from 30 to
// 71 is split at 50, giving sizes 20 and 21.
void DeploymentHeaderList::SplitSelected() {
  DeploymentHeader* selected = GetFirstSelectedHeader();
  if (!selected) return;
  const int far = selected->GetLaneOffset();
  DeploymentHeader* header = MakeNewHeader(far);
  selected->SetLaneOffset((GetPreviousOffset(selected) + far) / 2);
  LinkAfter(selected, header);
}

// The last lane takes what the division leaves over: a total of 100 over three lanes gives offsets
// 33, 66 and 100.
void DeploymentHeaderList::Equalize(int total) {
  const int count = GetHeaderCount();
  if (count == 0) return;
  const int step = total / count;
  int k = 1;
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h), ++k) h->SetLaneOffset(k * step);
  GetLastHeader()->SetLaneOffset(total);
}

void DeploymentHeaderList::ScaleTo(int total) {
  DeploymentHeader* last = GetLastHeader();
  if (!last) return;
  // A last offset of 0, from a damaged file, scales every lane to -1 (see
  // MulDiv) rather than dividing by zero; the last lane still ends at total.
  const int old = last->GetLaneOffset();
  // Scaling the boundaries rather than the lane sizes keeps rounding errors from adding up along
  // the list. The old total was saved before the loop because the loop overwrites the last offset
  // too.
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h))
    h->SetLaneOffset(MulDiv(h->GetLaneOffset(), total, old));
  last->SetLaneOffset(total);
}

// The sizes are taken while the headers are still linked, since GetPreviousOffset follows the
// links. The offsets are then summed again from the back: sizes 30 and 40, with offsets 30 and 70,
// become offsets 40 and 70.
void DeploymentHeaderList::Reverse() {
  const std::vector<DeploymentHeader*> headers = HeadersOf(*this);
  std::vector<int> sizes;
  sizes.reserve(headers.size());
  for (const DeploymentHeader* h : headers) sizes.push_back(h->GetLaneOffset() - GetPreviousOffset(h));
  for (DeploymentHeader* h : headers) Unlink(h);
  int sum = 0;
  for (std::size_t i = headers.size(); i-- > 0;) {
    sum += sizes[i];
    headers[i]->SetLaneOffset(sum);
    Add(headers[i]);
  }
}

// Both lists are copied and emptied before either is filled, so a header is never linked into two
// chains at once. The order of the headers is kept on both sides.
void DeploymentHeaderList::ExchangeWith(DeploymentHeaderList& other) {
  if (&other == this) return;
  const std::vector<DeploymentHeader*> mine = HeadersOf(*this);
  const std::vector<DeploymentHeader*> theirs = HeadersOf(other);
  for (DeploymentHeader* h : mine) Unlink(h);
  for (DeploymentHeader* h : theirs) other.Unlink(h);
  for (DeploymentHeader* h : theirs) Add(h);
  for (DeploymentHeader* h : mine) other.Add(h);
  std::swap(m_headerStyle, other.m_headerStyle);
  // The anchors go with their headers, so that a list never points at a
  // header of the other list, which it would not forget when that goes.
  std::swap(m_anchorHeader, other.m_anchorHeader);
}

void DeploymentHeaderList::SwapAllBandTexts() {
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) h->SwapBandTexts();
}

// Fits this list's lanes to the parent's boundaries, and the last lane always ends at the parent's
// total. With own offsets 20, 40, 80 and parent offsets 50, 100, the first becomes 50; the other
// two share 50 to 100 in the ratio 20 to 40, which gives 67 and 100.
void DeploymentHeaderList::MatchBoundaries(const DeploymentHeaderList& parent) {
  const std::vector<DeploymentHeader*> own = HeadersOf(*this);
  const std::vector<DeploymentHeader*> theirs = HeadersOf(parent);
  if (own.empty() || theirs.empty()) return;
  const int parentTotal = theirs.back()->GetLaneOffset();
  if (theirs.size() < own.size()) {
    // Every boundary of the parent but its end is copied; the cells left
    // over share the parent's last lane in the proportion they had.
    const int ownTotal = own.back()->GetLaneOffset();
    int oldFrom = 0;
    int newFrom = 0;
    std::size_t i = 0;
    for (; i + 1 < theirs.size(); ++i) {
      // The old offset has to be saved before it is overwritten, because the proportions of the
      // remaining cells are measured from it.
      oldFrom = own[i]->GetLaneOffset();
      newFrom = theirs[i]->GetLaneOffset();
      own[i]->SetLaneOffset(newFrom);
    }
    for (; i < own.size(); ++i) {
      own[i]->SetLaneOffset(newFrom +
                            MulDiv(own[i]->GetLaneOffset() - oldFrom, parentTotal - newFrom, ownTotal - oldFrom));
    }
  } else {
    // A parent with more lanes than this list gives only its first boundaries; the last own lane
    // then stretches to the parent's end. Parent offsets 10, 20, 60 turn two own lanes into 10 and
    // 60.
    for (std::size_t i = 0; i < own.size(); ++i) own[i]->SetLaneOffset(theirs[i]->GetLaneOffset());
  }
  own.back()->SetLaneOffset(parentTotal);
}

void DeploymentHeaderList::SelectRange(DeploymentHeader* header) {
  if (!m_anchorHeader || !header) return;
  bool inside = false;
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) {
    const bool end = h == m_anchorHeader || h == header;
    if (end && inside) return;
    if (end) inside = true;
    if (inside) h->SetSelected(1);
  }
}

// Column offsets count from the left edge of the lanes. The first band fills the space between the
// table's top and the lanes' top, the second the space between the lanes' bottom and the table's
// bottom.
HeaderCells DeploymentHeaderList::GetColumnCells(int prev, int offset, const Rect& lanes, const Rect& table) const {
  HeaderCells cells;
  if (m_firstBandShown) cells.first = {lanes.left + prev, table.top, lanes.left + offset, lanes.top};
  if (m_secondBandShown) cells.second = {lanes.left + prev, lanes.bottom, lanes.left + offset, table.bottom};
  return cells;
}

// The same geometry turned: offsets run down from the lanes' top, with the first band to the left
// of the lanes and the second to the right.
HeaderCells DeploymentHeaderList::GetRowCells(int prev, int offset, const Rect& lanes, const Rect& table) const {
  HeaderCells cells;
  if (m_firstBandShown) cells.first = {table.left, lanes.top + prev, lanes.left, lanes.top + offset};
  if (m_secondBandShown) cells.second = {lanes.right, lanes.top + prev, table.right, lanes.top + offset};
  return cells;
}

// Tests the same cells that drawing uses, so a hit agrees with what is shown. The last value of
// the result is true for the first band, and a point in no cell gives a default HeaderHit.
HeaderHit DeploymentHeaderList::HitTestCells(Point p, const Rect& lanes, const Rect& table, bool columns) const {
  int index = 0;
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h), ++index) {
    const int prev = GetPreviousOffset(h);
    const HeaderCells cells = columns ? GetColumnCells(prev, h->GetLaneOffset(), lanes, table)
                                      : GetRowCells(prev, h->GetLaneOffset(), lanes, table);
    if (cells.first.PtInRect(p)) return {h, index, true};
    if (cells.second.PtInRect(p)) return {h, index, false};
  }
  return {};
}

HeaderHit DeploymentHeaderList::HitTestColumns(Point p, const Rect& lanes, const Rect& table) const {
  return HitTestCells(p, lanes, table, true);
}

HeaderHit DeploymentHeaderList::HitTestRows(Point p, const Rect& lanes, const Rect& table) const {
  return HitTestCells(p, lanes, table, false);
}

// Covers the lane between the bands, not its header cells. Only the first selected header counts,
// and without one the rectangle is default-constructed.
Rect DeploymentHeaderList::GetSelectedColumnRect(const Rect& lanes) const {
  const DeploymentHeader* h = GetFirstSelectedHeader();
  if (!h) return {};
  return {lanes.left + GetPreviousOffset(h), lanes.top, lanes.left + h->GetLaneOffset(), lanes.bottom};
}

Rect DeploymentHeaderList::GetSelectedRowRect(const Rect& lanes) const {
  const DeploymentHeader* h = GetFirstSelectedHeader();
  if (!h) return {};
  return {lanes.left, lanes.top + GetPreviousOffset(h), lanes.right, lanes.top + h->GetLaneOffset()};
}

}  // namespace vorrel
