#include "model/box_format_values.h"

#include "platform/archive.h"

namespace vorrel {

void BoxFormatValues::SetDefaults() {
  m_bytes.fill(0);
  Set(Field::FillColor, 1);
  Set(Field::LineColor, 40);
  Set(Field::ShadowColor, 43);
  Set(Field::TextColor, 40);
  Set(Field::BoxType, 1);
  // Line width 1, shadow, frame sides 12 and 13, visible.
  SetWord(10, 0x7101);
  SetWord(12, 0);
  // Frame depth 1, both text alignments centred.
  SetWord(14, 0x0141);
  SetWord(16, 0);
}

void BoxFormatValues::Write(Archive& ar) const { ar.WriteRaw(m_bytes.data(), kSize); }

void BoxFormatValues::Read(Archive& ar) {
  ar.ReadRaw(m_bytes.data(), kSize);
  if (Get(Field::FrameDepth) == 0) Set(Field::FrameDepth, 1);
}

}  // namespace vorrel
