#pragma once

// The page header or footer of an XML document: its lines, their character
// format, colour and alignment.

#include "util/rich_text_conversion.h"

#include <QString>
#include <QStringList>

namespace vorrel {

struct XmlHeaderFooterRecord {
  // The alignments of the XML form.
  enum Alignment { kAbsent = -1, kLeft = 1, kRight = 2, kCentre = 3 };

  QStringList lines;
  ImportedTextFormat format;
  QString colour;  // "#RRGGBB"
  int alignment = kAbsent;
};

}  // namespace vorrel
