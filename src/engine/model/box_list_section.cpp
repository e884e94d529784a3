#include "engine/model/box_list.h"

#include "engine/model/box_record.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/archive.h"

#include <memory>
#include <unordered_map>

namespace vorrel {

namespace {
constexpr qint64 kInt32Size = 4;
// Position, label and layer at least.
constexpr qint64 kMinLinkEntrySize = 12;

void WriteInts(Archive& ar, const std::vector<qint32>& values) {
  ar.WriteInt32(static_cast<qint32>(values.size()));
  for (qint32 v : values) ar.WriteInt32(v);
}

std::vector<qint32> ReadInts(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  std::vector<qint32> values;
  if (n <= 0) return values;
  ar.CheckCount(n, kInt32Size);
  values.reserve(static_cast<std::size_t>(n));
  for (qint32 i = 0; i < n; ++i) values.push_back(ar.ReadInt32());
  return values;
}

void WriteLinks(Archive& ar, const LinkArray& links) {
  ar.WriteInt32(links.GetCount());
  for (const LinkEntry& entry : links.Entries()) entry.Write(ar);
}

LinkArray ReadLinks(Archive& ar) {
  LinkArray links;
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return links;
  ar.CheckCount(n, kMinLinkEntrySize);
  for (qint32 i = 0; i < n; ++i) {
    LinkEntry entry;
    entry.Read(ar);
    links.Add(entry);
  }
  return links;
}

// The topmost ancestor of a box as the parent table hangs boxes in. Every
// look-up remembers the top for the boxes it passed, so a table that builds
// one chain as deep as the list is long is checked in near-linear time
// rather than one walk up the chain per box.
class TreeTops {
 public:
  const Box* TopOf(const Box* box) {
    const Box* top = box;
    for (const Box* up = Up(top); up; up = Up(top)) top = up;
    for (const Box* b = box; b != top;) {
      const Box* next = Up(b);
      m_shortcuts[b] = top;
      b = next;
    }
    return top;
  }

 private:
  // A remembered top is an ancestor still, however the tree grows above it.
  const Box* Up(const Box* box) const {
    const auto it = m_shortcuts.find(box);
    return it != m_shortcuts.end() ? it->second : box->GetParent();
  }

  std::unordered_map<const Box*, const Box*> m_shortcuts;
};

// True when linking child, which has no parent, under parent would close a
// cycle: the child would be its own ancestor.
bool WouldCycle(TreeTops& tops, const Box* child, const Box* parent) { return tops.TopOf(parent) == child; }
}  // namespace

void BoxList::WriteSection(Archive& ar, BoxList& list) {
  if (list.GetCount() == 0) return;
  const std::vector<Box*> boxes = list.GetBoxes();
  ar.WriteInt32(static_cast<qint32>(boxes.size()));
  for (const Box* box : boxes) WriteBox(ar, *box);
  list.WriteParentTable(ar);
  WriteInts(ar, list.m_pageShiftsAcross);
  WriteInts(ar, list.m_pageShiftsDown);
  WriteLinks(ar, list.m_linkTo);
  WriteLinks(ar, list.m_linkLabels);
}

void BoxList::WriteParentTable(Archive& ar) {
  const Box* root = GetModel() ? GetModel()->GetRootBox() : nullptr;
  for (const Box* box : GetBoxes()) {
    const Box* parent = box->GetParent();
    qint32 value = kNoParent;
    if (parent && parent == root)
      value = kRootParent;
    else if (parent && parent->GetOwner() == this)
      value = parent->GetPosition();
    ar.WriteInt32(value);
  }
}

std::vector<qint32> BoxList::ReadParentValues(Archive& ar, qint64 count) {
  ar.CheckCount(count, kInt32Size);
  std::vector<qint32> parents(static_cast<std::size_t>(count));
  for (qint32& p : parents) p = ar.ReadInt32();
  return parents;
}

void BoxList::ReadParentTable(Archive& ar) {
  const std::vector<qint32> parents = ReadParentValues(ar, GetCount());
  ApplyParentTable(parents, 0);
}

void BoxList::ApplyParentTable(const std::vector<qint32>& parents, int first) {
  const std::vector<Box*> boxes = GetBoxes();
  Box* root = GetModel() ? GetModel()->GetRootBox() : nullptr;
  const auto n = static_cast<qint64>(parents.size());
  // Appending walks the sibling chain; remembering each parent's last child
  // keeps a table of many siblings linear.
  std::unordered_map<Box*, Box*> lastChild;
  const auto append = [&lastChild](Box* parent, Box* child) {
    const auto it = lastChild.find(parent);
    Box* last = it != lastChild.end() ? it->second : parent->GetLastChild();
    child->SetParent(parent);
    child->SetNextSibling(nullptr);
    child->SetPrevSibling(last);
    if (last)
      last->SetNextSibling(child);
    else
      parent->SetFirstChild(child);
    lastChild[parent] = child;
  };
  TreeTops tops;
  for (qint64 i = 0; i < n && first + i < static_cast<qint64>(boxes.size()); ++i) {
    Box* box = boxes[static_cast<std::size_t>(first + i)];
    // Only a box that stands nowhere in the tree yet can be hung in.
    if (box->GetParent() || box->GetPrevSibling() || box->GetNextSibling()) continue;
    const qint32 p = parents[static_cast<std::size_t>(i)];
    if (p == kRootParent) {
      if (root) {
        append(root, box);
        root->GetFormat().Set(BoxFormat::Field::ExpandState, 1);
      }
    } else if (p >= 0 && p < n && first + p < static_cast<qint64>(boxes.size())) {
      Box* parent = boxes[static_cast<std::size_t>(first + p)];
      // A damaged table may name the box itself or one of its descendants.
      if (WouldCycle(tops, box, parent)) continue;
      append(parent, box);
    }
  }
  BuildHiddenRanges();
}

void BoxList::ReadLegacy(Archive& ar, const LegacyBoxReader& readRecord) {
  const qint32 n = ar.ReadInt32();
  if (GetFileVersion() >= kLegacyExtraVersion) ar.ReadInt32();
  if (n <= 0) return;
  ar.CheckCount(n, kInt32Size);
  // The records are read in place, where they know their list and position;
  // a damaged one takes every box of this read out again.
  std::vector<Box*> added;
  added.reserve(static_cast<std::size_t>(n));
  for (qint32 i = 0; i < n; ++i) {
    AddBox(std::make_unique<Box>().release());
    added.push_back(AsBox(GetLast()));
  }
  RebuildIndex(0);
  try {
    for (Box* box : added) readRecord(ar, *box);
  } catch (...) {
    for (Box* box : added) delete box;
    RebuildIndex(1);
    throw;
  }
}

void BoxList::ReadSection(Archive& ar, BoxList& list) {
  const qint32 n = ar.ReadInt32();
  if (n <= 0 && list.GetCount() == 0) return;
  // Everything is read aside first: a damaged section leaves the list as it was.
  std::vector<std::unique_ptr<Box>> boxes;
  if (n > 0) {
    ar.CheckCount(n, kMinBoxRecordSize);
    boxes.reserve(static_cast<std::size_t>(n));
    for (qint32 i = 0; i < n; ++i) boxes.push_back(std::make_unique<Box>());
  }
  for (const auto& box : boxes) {
    ReadBox(ar, *box);
    box->SetState(Box::kNewBox | Box::kPathHighlight, false);
    box->GetStyle().flags &= static_cast<quint8>(~StyleAttributes::kTopLevelCopy);
  }
  std::vector<qint32> parents;
  const bool hasParentTable = list.GetFileVersion() >= kParentTableVersion;
  if (hasParentTable) parents = ReadParentValues(ar, static_cast<qint64>(boxes.size()));
  std::vector<qint32> across = ReadInts(ar);
  std::vector<qint32> down = ReadInts(ar);
  LinkArray linkTo = ReadLinks(ar);
  LinkArray linkLabels = ReadLinks(ar);

  const int first = list.GetCount();
  for (auto& box : boxes) list.AddBox(box.release());
  if (hasParentTable) list.ApplyParentTable(parents, first);
  list.m_pageShiftsAcross.insert(list.m_pageShiftsAcross.end(), across.begin(), across.end());
  list.m_pageShiftsDown.insert(list.m_pageShiftsDown.end(), down.begin(), down.end());
  // The rebuild empties the link arrays; the entries read are put in after it.
  list.RebuildIndex(0);
  list.m_linkTo = std::move(linkTo);
  list.m_linkLabels = std::move(linkLabels);
  for (LinkEntry& entry : list.m_linkTo.Entries()) entry.ResolveBox(list);
  list.AfterIndexRebuild();
  list.m_layoutPending = 1;
}

}  // namespace vorrel
