#pragma once

// How a layer labels its boxes with their numbers: digits or letters after
// a prefix (the layer's name, a work-breakdown prefix or a text of the
// user's), in a font and colour of the layer, at one of 20 places around or
// inside the box. Box drawing draws the label of each box with it. It also
// holds the layer-number texts that the layer list derives from the links
// between layers (the work-breakdown prefixes). One record lives in every
// layer's properties and one program-wide record holds the defaults of new
// layers.

#include "engine/platform/colorref.h"
#include "engine/platform/geometry.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;
class CDC;

struct BoxNumberingFormat {
  enum Style { kDigits = 0, kCapitalLetters = 1, kSmallLetters = 2 };
  enum PrefixKind { kNoPrefix = 0, kLayerNamePrefix = 1, kWbsPrefix = 2, kUserPrefix = 3 };
  // Positions 0 to 13 lie around the box, 14 to 19 inside it.
  static constexpr int kPositionCount = 20;
  static constexpr int kFirstInsidePosition = 14;
  // Forms of a layer number: the box alone, with the linking layer's
  // position, with the linking layer's name.
  static constexpr int kNumberFormCount = 3;
  // File versions from which the full-path flag and the number form are
  // stored; before the first, a legacy prefix came before the user prefix.
  static constexpr int kFullPathVersion = 6321;
  static constexpr int kNumberFormVersion = 6322;
  static constexpr qint32 kDefaultColourIndex = 40;

  qint32 position = 0;
  qint32 style = kDigits;
  qint32 prefixKind = kNoPrefix;
  qint32 fontIndex = 0;
  qint32 colourIndex = kDefaultColourIndex;
  // The layer's number text as the linking layer gives it, and its number
  // path along the whole chain of linking layers.
  QString immediateWbsPrefix;
  QString fullWbsPrefix;
  QString userPrefix;
  // 1: the labels use the number path; the layer list builds it only then.
  qint32 fullPath = 0;
  // Which of the number forms is the layer's number text.
  qint32 numberForm = 0;
  // The list position of the layer that links to this one; -1 when none.
  qint32 linkNumber = -1;
  std::array<QString, kNumberFormCount> numberForms;

  // Back to the values of a new record; the full prefix stays.
  void Reset();
  // Position, style, prefix kind, colour, font, immediate prefix, user
  // prefix, full-path flag and number form.
  void CopyFrom(const BoxNumberingFormat& other);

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

  // Position, style, prefix kind, colour index, font index, user prefix,
  // full-path flag, number form.
  void Write(Archive& ar) const;
  // The fields the current file version holds; the others keep their values.
  void Read(Archive& ar);

  friend bool operator==(const BoxNumberingFormat&, const BoxNumberingFormat&) = default;
};

// The name the layer model's Parts use for the same record.
using BoxNumberingSettings = BoxNumberingFormat;

}  // namespace vorrel
