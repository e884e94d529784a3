/*
 * Walks a plain vector of link entries from front to back, so where several entries match, array
 * order decides. A script compile works through m_keep: the marks have to be cleared with
 * SetKeepAll(0) before FindOrAdd sets them again, or RemoveUnkept finds nothing stale to drop. A
 * rebuild of the box index needs HoldBoxes with the old index before it and PlaceHeldBoxes after
 * it. In between, m_heldBox carries the box while m_position is out of date.
 */
#include "engine/model/link_array.h"

#include "engine/model/box.h"
#include "engine/util/list_element.h"

#include <QHash>

#include <algorithm>

namespace vorrel {

namespace {
const QString kMoreText = QStringLiteral("More...");
const QString kLineBreak = QStringLiteral("\r\n");
const QString kLayerSeparator = QStringLiteral(":");
}  // namespace

namespace {
// Equal entries have equal keys: one box, and label and layer equal
// without regard to case.
QString LookupKey(const LinkEntry& e) {
  return QString::number(reinterpret_cast<quintptr>(e.m_box), 16) + u'\n' + e.m_label.toCaseFolded() + u'\n' +
         e.m_layer.toCaseFolded();
}
}  // namespace

void LinkArray::FindOrAdd(const std::vector<LinkEntry>& entries) {
  if (entries.empty()) return;
  // Holds indices and not pointers, since push_back below may move the entries in memory.
  QHash<QString, std::vector<std::size_t>> byKey;
  for (std::size_t i = 0; i < m_entries.size(); ++i) byKey[LookupKey(m_entries[i])].push_back(i);
  for (const LinkEntry& entry : entries) {
    std::vector<std::size_t>& same = byKey[LookupKey(entry)];
    // The first equal entry, as FindOrAdd takes it.
    const auto found =
        std::find_if(same.begin(), same.end(), [&](std::size_t i) { return m_entries[i].Equals(entry); });
    if (found != same.end()) {
      m_entries[*found].m_keep = 1;
      continue;
    }
    // The index is noted before the append, so it is that of the new entry; an equal one later in
    // the same batch then finds it and adds no second copy.
    same.push_back(m_entries.size());
    m_entries.push_back(entry);
    m_entries.back().m_keep = 1;
  }
}

int LinkArray::RemoveUnkept() {
  std::erase_if(m_entries, [](const LinkEntry& e) { return e.m_keep == 0; });
  return GetCount();
}

void LinkArray::RemoveBox(const Box* box) {
  std::erase_if(m_entries, [box](const LinkEntry& e) { return e.m_box == box; });
}

void LinkArray::UpdatePositions() {
  // Entries without a box pointer keep the position they have.
  for (LinkEntry& e : m_entries)
    if (e.m_box) e.m_position = e.m_box->GetPosition();
}

void LinkArray::HoldBoxes(const std::vector<ListElement*>& index) {
  // The index has to be the old one, because the positions still refer to it. With three slots,
  // position 3 is past the end and its entry goes.
  std::erase_if(m_entries, [&index](LinkEntry& e) {
    e.m_heldBox = nullptr;
    if (e.m_position < 0) return false;
    const auto slot = static_cast<std::size_t>(e.m_position);
    e.m_heldBox = slot < index.size() ? index[slot] : nullptr;
    return e.m_heldBox == nullptr;
  });
}

void LinkArray::PlaceHeldBoxes() {
  for (LinkEntry& e : m_entries) {
    if (e.m_heldBox) e.m_position = e.m_heldBox->GetPosition();
    e.m_heldBox = nullptr;
  }
}

void LinkArray::SetKeepAll(quint8 value) {
  for (LinkEntry& e : m_entries) e.m_keep = value;
}

QString LinkArray::GetTipText(int position, int limit) const {
  QString text;
  int added = 0;
  for (const LinkEntry& e : m_entries) {
    if (e.m_position != position) continue;
    if (!text.isEmpty()) text += kLineBreak;
    // Tested before adding, so with a limit of 2 two entries give no "More..." and a third one
    // does.
    if (added == limit) {
      text += kMoreText;
      break;
    }
    text += e.GetText();
    ++added;
  }
  return text;
}

void LinkArray::GetLabelsFor(int position, QStringList& out) const {
  for (const LinkEntry& e : m_entries)
    if (e.m_position == position) out.append(e.GetText());
}

void LinkArray::GetLabelsWithLayerNumber(int layerNumber, QStringList& out) const {
  for (const LinkEntry& e : m_entries) out.append(e.m_label + kLayerSeparator + QString::number(layerNumber));
}

void LinkArray::GetLabelsWithLayerName(const QString& layerName, QStringList& out) const {
  for (const LinkEntry& e : m_entries)
    out.append(layerName.isEmpty() ? e.m_label : e.m_label + kLayerSeparator + layerName);
}

void LinkArray::GetLayerNamesFor(int position, QStringList& out) const {
  for (const LinkEntry& e : m_entries)
    if (e.m_position == position && !e.m_layer.isEmpty()) out.append(e.m_layer);
}

QString LinkArray::GetLabel(int position) const {
  for (const LinkEntry& e : m_entries)
    if (e.m_position == position) return e.m_label;
  return {};
}

int LinkArray::FindLabel(const QString& label) const {
  for (const LinkEntry& e : m_entries)
    if (e.m_label.compare(label, Qt::CaseInsensitive) == 0) return e.m_position;
  return -1;
}

int LinkArray::FindNth(int position, int n) const {
  int seen = 0;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_entries[static_cast<std::size_t>(i)].m_position != position) continue;
    // n is compared before the count goes up: for entries at positions 4, 7, 4, FindNth(4, 1)
    // gives 2.
    if (seen++ == n) return i;
  }
  return -1;
}

int LinkArray::Contains(int position, const QString& label) const {
  // An empty label counts as absent, even where an entry without a label stands at the position.
  if (label.isEmpty()) return 0;
  for (const LinkEntry& e : m_entries)
    if (e.m_position == position && e.m_label.compare(label, Qt::CaseInsensitive) == 0) return 1;
  return 0;
}

}  // namespace vorrel
