/*
 * Keeps the custom properties in a vector searched by name, and writes and reads the whole
 * property record. The methods that take a name go through Find, so with duplicate names they act
 * on the first one. Writing and reading share one list of the text fields, which keeps their order
 * the same.
 */
#include "engine/model/document_properties.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/script_archive.h"

#include <algorithm>
#include <array>

namespace vorrel {

namespace {

// Files after this version hold the custom properties.
constexpr int kLastVersionWithoutCustomProperties = 6317;
// Smallest stored custom property: two empty counted strings.
constexpr qint64 kMinStoredPropertySize = 8;

// The nine texts in their stored order.
template <typename Properties>
auto Texts(Properties& p) {
  // The order is part of the file format: swapping two entries would put the texts of existing
  // files into the wrong fields. As a template it yields const pointers for writing and mutable
  // ones for reading.
  return std::array{&p.author,   &p.category, &p.comments, &p.company, &p.hyperlinkBase,
                    &p.keywords, &p.manager,  &p.subject,  &p.title};
}

}  // namespace

int CustomPropertyList::Find(const QString& name) const {
  const auto it =
      std::find_if(m_properties.begin(), m_properties.end(), [&](const CustomProperty& p) { return p.name == name; });
  return it == m_properties.end() ? -1 : static_cast<int>(it - m_properties.begin());
}

int CustomPropertyList::Set(const QString& name, const QString& value) {
  const int index = Find(name);
  if (index < 0) {
    m_properties.push_back({name, value});
    return kAdded;
  }
  m_properties[static_cast<std::size_t>(index)].value = value;
  return kReplaced;
}

int CustomPropertyList::SetValue(const QString& name, const QString& value) {
  const int index = Find(name);
  if (index < 0) return 0;
  m_properties[static_cast<std::size_t>(index)].value = value;
  return 1;
}

int CustomPropertyList::Remove(const QString& name) {
  const int index = Find(name);
  // Later properties move down by one, so indexes held by a caller shift. A second property of the
  // same name stays and is found from then on.
  if (index >= 0) m_properties.erase(m_properties.begin() + index);
  return index;
}

// An empty result can also be a property whose value is empty; Find tells the two apart.
QString CustomPropertyList::GetValue(const QString& name) const {
  const int index = Find(name);
  return index < 0 ? QString() : m_properties[static_cast<std::size_t>(index)].value;
}

QString CustomPropertyList::GetNameOrNone(int n) const {
  if (n < 1 || n > GetCount()) return QStringLiteral("none");
  return m_properties[static_cast<std::size_t>(n - 1)].name;
}

QString CustomPropertyList::ExpandPlaceholders(const QString& text) const {
  for (const CustomProperty& property : m_properties) {
    const QString placeholder = u'[' + property.name + u']';
    // Returns at the first property that matches. With a = x and b = y in that order, "[a] [b]
    // [a]" becomes "x [b] x".
    if (text.contains(placeholder)) return QString(text).replace(placeholder, property.value);
  }
  return {};
}

void WriteDocumentProperties(Archive& ar, const DocumentProperties& properties) {
  for (const QString* text : Texts(properties)) ar.WriteCountedString(*text);
  const CustomPropertyList& list = properties.customProperties;
  ar.WriteInt32(list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) {
    ar.WriteCountedString(list.GetAt(i).name);
    ar.WriteCountedString(list.GetAt(i).value);
  }
}

void ReadDocumentProperties(Archive& ar, DocumentProperties& properties) {
  // Everything is read into a copy, so an exception part way leaves the caller's record untouched.
  // The copy brings along the properties already there, and the stored ones follow them.
  DocumentProperties read = properties;
  for (QString* text : Texts(read)) *text = ReadVersionedString(ar);
  if (GetFileVersion() > kLastVersionWithoutCustomProperties) {
    const qint32 count = ar.ReadInt32();
    // The count comes from the file, so it is checked before the loop relies on it: 100 properties
    // need at least 800 bytes.
    ar.CheckCount(count, kMinStoredPropertySize);
    for (qint32 i = 0; i < count; ++i) {
      CustomProperty property;
      property.name = ReadVersionedString(ar);
      property.value = ReadVersionedString(ar);
      read.customProperties.Append(std::move(property));
    }
  }
  properties = std::move(read);
}

}  // namespace vorrel
