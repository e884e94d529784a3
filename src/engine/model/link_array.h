#pragma once

// The LINK labels or the LINKTO references of a layer's boxes. Entries name
// their boxes by list position; the box list carries both arrays across
// every rebuild of its index, so that they follow their boxes, and the link
// compile fills them again from the script.

#include "engine/model/link_entry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class Box;

class LinkArray {
 public:
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  LinkEntry& GetAt(int i) { return m_entries.at(static_cast<std::size_t>(i)); }
  const LinkEntry& GetAt(int i) const { return m_entries.at(static_cast<std::size_t>(i)); }
  void Add(const LinkEntry& entry) { m_entries.push_back(entry); }
  void RemoveAll() { m_entries.clear(); }
  std::vector<LinkEntry>& Entries() { return m_entries; }
  const std::vector<LinkEntry>& Entries() const { return m_entries; }

  // For each entry in turn: the first equal entry is kept; without one a
  // copy is appended and kept. The entries are looked up through a table,
  // so a script of many links compiles in linear time.
  void FindOrAdd(const std::vector<LinkEntry>& entries);
  // Returns the count left.
  int RemoveUnkept();
  void RemoveBox(const Box* box);
  // Box positions again from the boxes' list positions.
  void UpdatePositions();
  void SetKeepAll(quint8 value);
  // Across an index rebuild of the box list. Before it, each entry at a box
  // position holds the element that the index about to be lost gives there;
  // an entry whose box left the list (an empty or missing slot) goes, and
  // an entry at no box position (the layer's own, -1) stays as it is. After
  // it, the held boxes give the positions again.
  void HoldBoxes(const std::vector<ListElement*>& index);
  void PlaceHeldBoxes();

  // The texts of the box's entries, one a line; after limit texts a further
  // entry of the box gives "More..." instead, and the walk stops.
  QString GetTipText(int position, int limit) const;
  void GetLabelsFor(int position, QStringList& out) const;
  // Every entry's label, ":" and the layer number.
  void GetLabelsWithLayerNumber(int layerNumber, QStringList& out) const;
  // Every entry's label, with ":" and the layer name when that is not empty.
  void GetLabelsWithLayerName(const QString& layerName, QStringList& out) const;
  void GetLayerNamesFor(int position, QStringList& out) const;
  QString GetLabel(int position) const;
  // The box position of the first entry with the label, without regard to
  // case; -1 when none.
  int FindLabel(const QString& label) const;
  // The array index of the box's n-th entry, counted from 0; -1 when none.
  int FindNth(int position, int n) const;
  int Contains(int position, const QString& label) const;

 private:
  std::vector<LinkEntry> m_entries;
};

}  // namespace vorrel
