/*
 * Finds a fixed set of children of an element in one walk. XmlFieldIds turns string ids into
 * distinct names with their UTF-8 bytes; XmlChildFields passes those to ChildrenNamed, and Get
 * maps an id back to its node through m_nameOf.
 */
#include "engine/xml/xml_child_fields.h"

#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_node_lookup.h"

#include <QtGlobal>

namespace vorrel {

XmlFieldIds::XmlFieldIds(std::span<const int> nameIds) {
  Q_ASSERT(nameIds.size() <= static_cast<std::size_t>(kMaxFields));
  for (const int id : nameIds) {
    if (m_count == kMaxFields) break;
    const int at = m_count++;
    m_ids[static_cast<std::size_t>(at)] = id;
    // An id that keeps -1 has no plain name, so Get looks it up on its own.
    m_nameOf[static_cast<std::size_t>(at)] = -1;
    const QString* name = XmlPlainElementName(id);
    if (!name) continue;
    // Two ids of one name (without regard to case) share its child.
    for (int n = 0; n < m_nameCount && m_nameOf[static_cast<std::size_t>(at)] < 0; ++n)
      if (name->compare(m_names[static_cast<std::size_t>(n)].name, Qt::CaseInsensitive) == 0)
        m_nameOf[static_cast<std::size_t>(at)] = n;
    if (m_nameOf[static_cast<std::size_t>(at)] >= 0) continue;
    // The table of names lives as long as the program.
    const auto slot = static_cast<std::size_t>(m_nameCount);
    // The bytes must be stored before the entry below, which views them in place.
    m_utf8[slot] = name->toUtf8();
    m_names[slot] = {*name, m_utf8[slot]};
    m_nameOf[static_cast<std::size_t>(at)] = m_nameCount++;
  }
}

XmlChildFields::XmlChildFields(const XmlNode& parent, const XmlFieldIds& fields)
    : m_parent(parent), m_fields(fields) {
  parent.ChildrenNamed(fields.m_names.data(), fields.m_nameCount, m_found.data());
}

XmlNode XmlChildFields::Get(int nameId) const {
  const int count = m_fields.m_count;
  int at = m_next;
  // Ids asked for in list order match at once; past the last one, m_next equals count and the
  // search restarts at 0.
  if (at >= count || m_fields.m_ids[static_cast<std::size_t>(at)] != nameId) {
    at = 0;
    while (at < count && m_fields.m_ids[static_cast<std::size_t>(at)] != nameId) ++at;
  }
  if (at < count) {
    m_next = at + 1;
    const int name = m_fields.m_nameOf[static_cast<std::size_t>(at)];
    if (name >= 0) return m_found[static_cast<std::size_t>(name)];
  }
  // An id the walk did not look for.
  const XmlNode node = XmlFindChild(m_parent, nameId);
  return XmlNodeExists(m_parent, node) ? node : XmlNode();
}

}  // namespace vorrel
