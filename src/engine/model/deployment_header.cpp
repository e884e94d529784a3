/*
 * Holds the state of one lane header with two text bands, and its stored form. The active band
 * decides which text, rich text and format the generic getters return, so code written for a
 * single text can work on either band. Formatting reaches both bands at once, and reading chooses
 * between a packed older form and the current one by file version.
 */
#include "engine/model/deployment_header.h"

#include "engine/model/default_object_formats.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_versions.h"
#include "engine/model/object_format.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/file_version.h"
#include "engine/platform/stored_geometry.h"

namespace vorrel {

void LegacyHeaderStyle::Read(Archive& ar) { ar.ReadRaw(bytes.data(), kSize); }

// With bytes 4 and 5 as 0x32 and 0x5A the word is 0x5A32: hatch 10, line style 3, line width 2.
// The style flags are not touched.
void LegacyHeaderStyle::ApplyTo(StyleAttributes& style) const {
  const quint16 w = Word();
  style.fillColor = bytes[0];
  style.fillPattern = static_cast<quint8>((w >> 8) & 15);
  style.lineColor = bytes[2];
  style.penStyle = static_cast<quint8>((w >> 4) & 15);
  style.lineWidth = static_cast<quint8>(w & 15);
}

// Bits 12 and 13 hold the alignment, so 0x5A32 gives 1; the two bits above them belong to
// GetTextSetting.
void LegacyHeaderStyle::ApplyTo(TextStyle& format) const {
  format.fontIndex = bytes[3];
  format.colourIndex = bytes[1];
  format.alignment = static_cast<quint8>((Word() >> 12) & 3);
}

QString DeploymentHeader::GetText() const { return m_activeBand == kFirstBand ? m_firstText : m_secondText; }

MemoryBlock* DeploymentHeader::GetRichText() { return m_activeBand == kFirstBand ? &m_richText : &m_secondRichText; }

TextStyle* DeploymentHeader::GetTextFormat() {
  return m_activeBand == kFirstBand ? &m_textFormat : &m_secondTextFormat;
}

void DeploymentHeader::ApplyFormat(const ObjectFormat& format) {
  format.ApplyStyleTo(m_style);
  // A difference snapshot carries the fill only when it changed.
  format.ApplyFillTo(m_fill);
  format.ApplyTextTo(m_textFormat);
  format.ApplyTextTo(m_secondTextFormat);
}

void DeploymentHeader::ApplyDefaultFormat() { ApplyFormat(DefaultDeploymentHeaderFormat()); }

// The defaults must come first, since they would overwrite the copied values. The second band
// keeps the default text format.
void DeploymentHeader::CopyStyleFrom(const StyleAttributes& style, const TextStyle& format) {
  ApplyDefaultFormat();
  m_style = style;
  m_textFormat = format;
}

// Null when the header has no owner or its owner is another kind of object.
DeploymentHeaderList* DeploymentHeader::GetHeaderList() const {
  return dynamic_cast<DeploymentHeaderList*>(GetOwner());
}

void DeploymentHeader::Write(Archive& ar) const {
  WriteCommon(ar);
  m_secondRichText.Write(ar);
  m_secondTextFormat.Write(ar);
  ar.WriteUInt8(m_verticalText);
  WriteStoredCoordinate(ar, m_laneOffset);
  WriteArchiveString(ar, m_firstText);
  WriteArchiveString(ar, m_secondText);
}

// The older form has one style for both bands and no second rich text or vertical setting, so
// those members keep their values. The lane offset and the two texts follow in either form.
void DeploymentHeader::Read(Archive& ar) {
  if (GetFileVersion() >= kFirstDeploymentStyleVersion) {
    ReadCommon(ar);
    m_secondRichText.Read(ar);
    m_secondTextFormat.Read(ar);
    m_verticalText = ar.ReadUInt8();
  } else {
    LegacyHeaderStyle legacy;
    legacy.Read(ar);
    legacy.ApplyTo(m_style);
    legacy.ApplyTo(m_textFormat);
    legacy.ApplyTo(m_secondTextFormat);
  }
  m_laneOffset = ReadStoredCoordinate(ar);
  m_firstText = ReadArchiveString(ar);
  m_secondText = ReadArchiveString(ar);
}

}  // namespace vorrel
