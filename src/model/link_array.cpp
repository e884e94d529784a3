/*
 * Keeps a list of link entries and answers questions about them by box position, label or index. A
 * refresh is a mark and sweep over the entries' keep marks: SetKeepAll(0) first, then FindOrAdd
 * for each link still wanted, then RemoveUnkept. Lookups by position compare the number stored in
 * the entry, so UpdatePositions has to run after boxes have moved in their list.
 */
#include "model/link_array.h"

#include "model/box.h"

#include <algorithm>

namespace vorrel {

namespace {
const QString kMoreText = QStringLiteral("More...");
const QString kLineBreak = QStringLiteral("\r\n");
const QString kLayerSeparator = QStringLiteral(":");
}  // namespace

// An equal entry is only marked, and the first one found ends the search. The mark set on a new
// entry keeps it through the next RemoveUnkept.
void LinkArray::FindOrAdd(const LinkEntry& entry) {
  for (LinkEntry& e : m_entries) {
    if (e.Equals(entry)) {
      e.m_keep = 1;
      return;
    }
  }
  m_entries.push_back(entry);
  m_entries.back().m_keep = 1;
}

int LinkArray::RemoveUnkept() {
  std::erase_if(m_entries, [](const LinkEntry& e) { return e.m_keep == 0; });
  return GetCount();
}

void LinkArray::RemoveBox(const Box* box) {
  std::erase_if(m_entries, [box](const LinkEntry& e) { return e.m_box == box; });
}

void LinkArray::UpdatePositions() {
  // Entries without a box keep the position they had.
  for (LinkEntry& e : m_entries)
    if (e.m_box) e.m_position = e.m_box->GetPosition();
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
    // Tested only when a further match turns up, so exactly limit matches give no extra line. With
    // a limit of 2 and three matches the text has two entries and then the closing line.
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

// With an empty layer name the bare label goes out, without a trailing separator.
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

// Returns the position stored in the first matching entry, not its index in the list; -1 when no
// label matches.
int LinkArray::FindLabel(const QString& label) const {
  for (const LinkEntry& e : m_entries)
    if (e.m_label.compare(label, Qt::CaseInsensitive) == 0) return e.m_position;
  return -1;
}

// Here n counts from 0 and the result is an index into the list: with positions 5, 7, 5, asking
// for position 5 and n = 1 gives 2.
int LinkArray::FindNth(int position, int n) const {
  int seen = 0;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_entries[static_cast<std::size_t>(i)].m_position != position) continue;
    if (seen++ == n) return i;
  }
  return -1;
}

int LinkArray::Contains(int position, const QString& label) const {
  // An empty label never matches, even if an entry has an empty label itself.
  if (label.isEmpty()) return 0;
  for (const LinkEntry& e : m_entries)
    if (e.m_position == position && e.m_label.compare(label, Qt::CaseInsensitive) == 0) return 1;
  return 0;
}

}  // namespace vorrel
