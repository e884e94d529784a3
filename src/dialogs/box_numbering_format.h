#pragma once

// How a layer labels its boxes with their numbers: digits or letters after
// a prefix (the layer's name, a work-breakdown prefix or a text of the
// user's), in a font and colour of the layer, at one of 20 places around or
// inside the box. Box drawing draws the label of each box with it.

#include "platform/colorref.h"
#include "platform/geometry.h"

#include <QString>
#include <QtGlobal>

namespace vorrel {

class CDC;

struct BoxNumberingFormat {
  enum Style { kDigits = 0, kCapitalLetters = 1, kSmallLetters = 2 };
  enum PrefixKind { kNoPrefix = 0, kLayerNamePrefix = 1, kWbsPrefix = 2, kUserPrefix = 3 };
  // Positions 0 to 13 lie around the box, 14 to 19 inside it.
  static constexpr int kPositionCount = 20;
  static constexpr int kFirstInsidePosition = 14;

  qint32 position = 0;
  qint32 style = kDigits;
  qint32 prefixKind = kNoPrefix;
  qint32 fontIndex = 0;
  qint32 colourIndex = 40;
  QString immediateWbsPrefix;
  QString fullWbsPrefix;
  QString userPrefix;
  qint32 fullPath = 0;

  // The letters of n: one "A" (or "a") per 26 before the last letter; empty
  // for the digit style and for n below 1.
  QString ToLetters(int n) const;
  // The prefix by kind; a layer name or user text gets "." after it, a
  // work-breakdown prefix ends with its own.
  QString GetPrefix(const QString& layerName) const;
  // The label of box number n.
  QString FormatLabel(const QString& layerName, int n) const;
  COLORREF GetTextColor() const;
  // The top-left corner of a label of the given size for a box; the inset
  // is the box's border width. Sizes of "W" widen the area of the outside
  // positions.
  Point PlaceLabel(const Rect& box, int inset, Size label, Size letterW) const;
  // Draws the label of box n with the font and colour selected on dc;
  // nothing for an empty label.
  void DrawLabel(CDC* dc, const Rect& box, int inset, const QString& layerName, int n) const;
};

}  // namespace vorrel
