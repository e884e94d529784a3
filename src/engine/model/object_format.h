#pragma once

// A snapshot of every formatting attribute of a diagram object, one integer
// per attribute, where 32000 leaves an attribute unchanged. Dialogs, tool
// bars, automation and undo take a snapshot, change values, reduce it to the
// differences and apply it to the selection.

#include "engine/model/box_format.h"
#include "engine/model/fill_info.h"
#include "engine/model/line_attributes.h"
#include "engine/model/text_style.h"
#include "engine/model/unchanged_value.h"
#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"

#include <array>

namespace vorrel {

class Archive;
class DiagramObject;
struct StyleAttributes;

class ObjectFormat {
 public:
  static constexpr qint32 kUnchanged = kUnchangedValue;
  static constexpr int kStyleValueCount = 32;
  static constexpr int kBoxValueCount = kBoxPartCount;
  static constexpr int kLineValueCount = vorrel::kLineValueCount;
  // The first style value of the six RGB copies, three values each.
  static constexpr int kFirstRgbValue = 14;

  ObjectFormat();

  // The values of a new object.
  void SetDefaults();
  // Every value part 0, the default fill, no size and no fill.
  void Reset();
  // Takes the attributes the object has; parts it lacks keep their values.
  // Null for a null object.
  ObjectFormat* CopyFrom(DiagramObject* object);
  // Turns this snapshot into the changes that reach other: equal values
  // become 32000. Never below 2, since the box and line parts always count.
  int Diff(const ObjectFormat& other);

  void Write(Archive& ar) const;
  void Read(Archive& ar);

  void UnpackStyle(const StyleAttributes& style);
  // Writes every style value that is not 32000 into the record.
  void ApplyStyleTo(StyleAttributes& style) const;
  // Equal style values become 32000; true when any differed.
  bool DiffStyle(const ObjectFormat& other);
  // True when the text needs a new layout.
  bool ApplyTextTo(TextStyle& style) const { return text.ApplyTo(style); }
  void ApplyBoxTo(BoxFormat& format) const { format.ApplyFrom(box); }
  void ApplyLineTo(LineAttributes& attributes) const { attributes.Pack(line); }
  // Copies the fill when the fill flag is set; true when it did.
  bool ApplyFillTo(FillInfo& target) const;
  // Each half size value that is not 32000; true when the size changed.
  bool ApplySizeTo(Size& half) const;
  // The six RGB copies recomputed from the palette indexes they copy.
  void RecomputeStoredColors();

  std::array<qint32, kStyleValueCount> style{};
  TextStyleMix text;
  LogFont logFont;
  BoxFormatPart box{};
  LineValues line{};
  FillInfo fill;
  Size halfSize;
  qint32 fillFlag = 0;
};

}  // namespace vorrel
