#pragma once

// The colour texts and the frame that the exchange records of boxes and free
// boxes share in the XML form of a document.

#include <QString>
#include <QtGlobal>

namespace vorrel {

// The colour text that stands for no colour.
inline const QString kXmlNoColour = QStringLiteral("NULL");

// True for an empty colour text and for "NULL".
inline bool IsAbsentXmlColour(const QString& colour) { return colour.isEmpty() || colour == kXmlNoColour; }

// The frame of a box or free box.
struct XmlBorder {
  qint32 style = 0;
  qint32 weight = 1;
  QString colour;  // "#RRGGBB"

  void Reset() { *this = XmlBorder{}; }
};

}  // namespace vorrel
