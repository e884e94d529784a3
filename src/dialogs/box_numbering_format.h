#pragma once

// The box-numbering settings of a layer: where and how the number labels of
// its boxes appear, and the layer-number texts that the layer list derives
// from the links between layers. One record lives in every layer's
// properties and one program-wide record holds the defaults of new layers.
// The drawing of the labels and the dialogs that edit the record come later;
// this is the record, its letter form and its stored form.

#include <QString>
#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;

class BoxNumberingFormat {
 public:
  // Number styles.
  enum Style : qint32 { kDigits = 0, kCapitalLetters = 1, kSmallLetters = 2 };
  // Forms of a layer number: the box alone, with the linking layer's
  // position, with the linking layer's name.
  static constexpr int kNumberFormCount = 3;
  // File versions from which the full-path flag and the number form are
  // stored; before the first, a legacy prefix came before the user prefix.
  static constexpr int kFullPathVersion = 6321;
  static constexpr int kNumberFormVersion = 6322;
  static constexpr qint32 kDefaultColourIndex = 40;

  BoxNumberingFormat() { Reset(); }

  // Back to the values of a new record; the full prefix stays.
  void Reset();
  // Position, style, prefix kind, colour, font, immediate prefix, user
  // prefix, full-path flag and number form.
  void CopyFrom(const BoxNumberingFormat& other);

  // The letter form of n for this record's style: empty for digits; else
  // (n - 1) / 26 letters "A" (or "a") followed by "A" + (n - 1) mod 26.
  QString ToLetters(int n) const;

  // Position, style, prefix kind, colour index, font index, user prefix,
  // full-path flag, number form.
  void Write(Archive& ar) const;
  // The fields the current file version holds; the others keep their values.
  void Read(Archive& ar);

  friend bool operator==(const BoxNumberingFormat&, const BoxNumberingFormat&) = default;

  // Where the label goes, 0 to 19.
  qint32 position = 0;
  qint32 style = kDigits;
  // 0 none, 1 the layer name, 2 the layer number (WBS), 3 the user prefix.
  qint32 prefixKind = 0;
  qint32 fontIndex = 0;
  qint32 colourIndex = kDefaultColourIndex;
  // The layer's number text as the linking layer gives it, and its number
  // path along the whole chain of linking layers.
  QString immediatePrefix;
  QString fullPrefix;
  QString userPrefix;
  // 1: the labels use the number path; the layer list builds it only then.
  qint32 fullPath = 0;
  // Which of the number forms is the layer's number text.
  qint32 numberForm = 0;
  // The list position of the layer that links to this one; -1 when none.
  qint32 linkNumber = -1;
  std::array<QString, kNumberFormCount> numberForms;
};

// The name the layer model's Parts use for the same record.
using BoxNumberingSettings = BoxNumberingFormat;

}  // namespace vorrel
