#pragma once

// The descriptive texts of a document and its user-defined custom
// properties. A custom property's name in square brackets is a placeholder
// that page headers, footers and other diagram texts replace by its value.
// One record exists per document; the first layer stores it in the document
// file.

#include <QString>

#include <vector>

namespace vorrel {

class Archive;

struct CustomProperty {
  QString name;
  QString value;

  friend bool operator==(const CustomProperty&, const CustomProperty&) = default;
};

// Properties in insertion order. Names compare exactly, with case. Only a
// file may bring two properties of one name; look-ups then find the first.
class CustomPropertyList {
 public:
  // What Set reports; automation clients receive it unchanged.
  static constexpr int kAdded = 1;
  static constexpr int kReplaced = 999;

  int GetCount() const { return static_cast<int>(m_properties.size()); }
  const CustomProperty& GetAt(int index) const { return m_properties.at(static_cast<std::size_t>(index)); }
  void Append(CustomProperty property) { m_properties.push_back(std::move(property)); }
  void RemoveAll() { m_properties.clear(); }

  // 0-based index of the first property of that name; -1 when none.
  int Find(const QString& name) const;
  // Appends a new name (kAdded) or replaces the value of an existing one
  // (kReplaced).
  int Set(const QString& name, const QString& value);
  // 1 after replacing an existing property's value; 0, adding nothing, when
  // there is none of that name.
  int SetValue(const QString& name, const QString& value);
  // The index the removed property had; -1 when none had the name.
  int Remove(const QString& name);
  // Empty when no property has the name.
  QString GetValue(const QString& name) const;
  // The name of property n counted from 1; "none" outside 1 to the count.
  QString GetNameOrNone(int n) const;
  // The text with every "[name]" of the first property, in list order, whose
  // placeholder occurs replaced by its value, once and without recursion;
  // placeholders of later properties stay. Empty when no placeholder occurs,
  // so callers keep their own text then.
  QString ExpandPlaceholders(const QString& text) const;

  friend bool operator==(const CustomPropertyList&, const CustomPropertyList&) = default;

 private:
  std::vector<CustomProperty> m_properties;
};

struct DocumentProperties {
  QString author;
  QString category;
  QString comments;
  QString company;
  QString hyperlinkBase;
  QString keywords;
  QString manager;
  QString subject;
  QString title;
  CustomPropertyList customProperties;

  friend bool operator==(const DocumentProperties&, const DocumentProperties&) = default;
};

// The document section of the first layer: the nine texts in the order of
// the record, a 32-bit count and the custom properties as name and value.
void WriteDocumentProperties(Archive& ar, const DocumentProperties& properties);

// Replaces the nine texts and appends the stored custom properties; files up
// to version 6317 end after the texts. The current file version decides the
// string form. Throws ArchiveError for a damaged section, changing nothing.
void ReadDocumentProperties(Archive& ar, DocumentProperties& properties);

}  // namespace vorrel
