#pragma once

// The children of one element that a reader asks for, found in one walk
// over the children rather than one walk per field: a box element of the
// document form has nine sections and its colours ten values, read for
// each of thousands of elements.

#include "engine/xml/xml_node.h"

#include <QByteArray>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <span>

namespace vorrel {

// The string ids of the fields a reader reads from one kind of element,
// with their names looked up once. Made once per reader (a static).
class XmlFieldIds {
 public:
  static constexpr int kMaxFields = 16;

  XmlFieldIds(std::initializer_list<int> nameIds) : XmlFieldIds(std::span<const int>(nameIds)) {}
  explicit XmlFieldIds(std::span<const int> nameIds);
  // The names look into the set's own bytes.
  XmlFieldIds(const XmlFieldIds&) = delete;
  XmlFieldIds& operator=(const XmlFieldIds&) = delete;

 private:
  friend class XmlChildFields;
  // The distinct single names the walk looks for; the other ids (a path,
  // an empty name) are looked up on their own, as XmlFindChild does.
  std::array<int, kMaxFields> m_ids{};
  std::array<int, kMaxFields> m_nameOf{};
  std::array<XmlNode::ChildName, kMaxFields> m_names{};
  std::array<QByteArray, kMaxFields> m_utf8;
  int m_count = 0;
  int m_nameCount = 0;
};

class XmlChildFields {
 public:
  XmlChildFields(const XmlNode& parent, const XmlFieldIds& fields);

  // The child of that string id, as XmlFindChild(parent, nameId) finds it:
  // the last of its name, null when there is none.
  XmlNode Get(int nameId) const;

 private:
  XmlNode m_parent;
  const XmlFieldIds& m_fields;
  std::array<XmlNode, XmlFieldIds::kMaxFields> m_found;
  // Readers mostly ask for the fields in the order of the ids: the id after
  // the one asked for last is tried first.
  mutable int m_next = 0;
};

}  // namespace vorrel
