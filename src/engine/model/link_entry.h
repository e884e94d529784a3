#pragma once

// One LINK label or LINKTO reference of a box: the box's list position, the
// name and, for LINKTO, the layer it points into, with the branch
// probability and group that the analyzer uses when it follows the link.

#include <QString>
#include <QtGlobal>

namespace vorrel {

class Archive;
class Box;
class BoxList;
class ListElement;

class LinkEntry {
 public:
  // A probability of 100 means that none is set.
  static constexpr quint8 kNoProbability = 100;
  // The first file version that stores probability and group.
  static constexpr int kProbabilityVersion = 6305;

  // Back to the defaults, then the label and the layer from "label:layer";
  // runs of ":" separate, leading ones are skipped, blanks around each part
  // are dropped and further parts are ignored.
  void Parse(const QString& text);
  // The label, and ":" with the layer when there is one.
  QString GetText() const;
  // Labels and layers equal without regard to case, and the same box.
  bool Equals(const LinkEntry& other) const;
  // The box at the entry's position, when that position is in the list.
  void ResolveBox(BoxList& list);

  // Position, label, layer, probability and group.
  void Write(Archive& ar) const;
  // Probability and group only from files that store them.
  void Read(Archive& ar);

  int m_position = -1;
  QString m_label;
  QString m_layer;
  quint8 m_probability = kNoProbability;
  quint8 m_group = 0;
  quint8 m_keep = 1;     // still in the script while compiling; not stored
  Box* m_box = nullptr;  // link-to entries only; not stored
  // While the box list rebuilds its index: the box the position named
  // before it (LinkArray::HoldBoxes); not stored.
  const ListElement* m_heldBox = nullptr;
};

}  // namespace vorrel
