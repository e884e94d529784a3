#pragma once

// The named and custom document properties of an XML document. A copy keeps
// its own Subject: the document's subject does not travel through the file.

#include "engine/model/document_properties.h"

#include <QString>

#include <vector>

namespace vorrel {

struct XmlDocumentProperties {
  XmlDocumentProperties() = default;
  XmlDocumentProperties(const XmlDocumentProperties& other) { CopyFrom(other); }
  XmlDocumentProperties& operator=(const XmlDocumentProperties& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  std::vector<CustomProperty> customProperties;
  QString author;
  QString category;
  QString comments;
  QString company;
  QString hyperlink;
  QString keywords;
  QString manager;
  QString subject;
  QString title;

 private:
  void CopyFrom(const XmlDocumentProperties& other) {
    customProperties = other.customProperties;
    author = other.author;
    category = other.category;
    comments = other.comments;
    company = other.company;
    hyperlink = other.hyperlink;
    keywords = other.keywords;
    manager = other.manager;
    title = other.title;
  }
};

// The eight named properties the XML form carries (every one but the
// subject) and the custom properties in list order.
inline XmlDocumentProperties ToXmlDocumentProperties(const DocumentProperties& properties) {
  XmlDocumentProperties record;
  record.author = properties.author;
  record.category = properties.category;
  record.comments = properties.comments;
  record.company = properties.company;
  record.hyperlink = properties.hyperlinkBase;
  record.keywords = properties.keywords;
  record.manager = properties.manager;
  record.title = properties.title;
  for (int i = 0; i < properties.customProperties.GetCount(); ++i)
    record.customProperties.push_back(properties.customProperties.GetAt(i));
  return record;
}

}  // namespace vorrel
