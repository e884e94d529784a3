#pragma once

// The view settings of an XML document with the names of the process-
// information fields that every imported layer takes over.

#include "engine/xml/xml_view_settings.h"

#include <QStringList>

namespace vorrel {

struct XmlDocumentSettings : XmlViewSettings {
  QStringList processInfoFieldNames;

  void Reset() { *this = XmlDocumentSettings{}; }
};

}  // namespace vorrel
