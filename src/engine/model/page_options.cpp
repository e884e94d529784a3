/*
 * Stores and loads the page options record, whose layout depends on the file version. Store writes
 * one layout, the current one; Load picks its branches by GetFileVersion, which has to give the
 * document's version before Load runs. For older documents LegacyHeaderFooter::Read takes in a
 * flag word and a text, and ConvertLegacy turns them into the slots, location and colour of a
 * HeaderFooter.
 */
#include "engine/model/page_options.h"

#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/file_version.h"
#include "engine/util/font_table.h"

namespace vorrel {

namespace {
// Documents up to this version keep a font in place of the connector font
// index and carry the legacy header and footer.
constexpr int kLastLegacyOptionsVersion = 6325;
// Versions 6318 to 6325 hold both forms, the legacy records first and the current ones after them,
// so both tests in Load are true there.
constexpr int kFirstHeaderFooterVersion = 6318;

// The slot and text each legacy flag sets.
struct LegacyField {
  qint32 bit;
  int slot;
  const char16_t* text;
};
constexpr LegacyField kLegacyFields[] = {
    {LegacyHeaderFooter::kUserName, 0, u"&[UserName]"},        {LegacyHeaderFooter::kCompanyName, 1, u"&[CompanyName]"},
    {LegacyHeaderFooter::kPageNumber, 2, u"&[Page]"},          {LegacyHeaderFooter::kDocumentName, 3, u"&[DocName]"},
    {LegacyHeaderFooter::kDateAndTime, 4, u"&[Date] &[Time]"}, {LegacyHeaderFooter::kPageMap, 5, u"&[Map]"},
};
}  // namespace

LegacyHeaderFooter::LegacyHeaderFooter() { InitDefaultLogFont(font); }

void LegacyHeaderFooter::Read(Archive& ar) {
  flags = ar.ReadInt32();
  ReadLogFont(ar, font);
  const quint32 length = ar.ReadUInt32();
  text.clear();
  if (length == 0) return;
  // The characters and their closing zero byte.
  const qint64 stored = static_cast<qint64>(length) + 1;
  // The 64-bit sum keeps a length of 0xFFFFFFFF from wrapping to 0.
  ar.CheckCount(stored, 1);
  QByteArray bytes = ar.ReadBytes(stored);
  // The text ends at the first zero even when the length says more; the stored bytes are consumed
  // by then, so the archive stands at the next record.
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  Archive chars(bytes);
  text = ReadArchiveBytesAsString(chars, static_cast<qint32>(bytes.size()));
}

void PageOptions::CopyFrom(const PageOptions& other) {
  flags = other.flags;
  connectorStyle = other.connectorStyle;
  connectorFont = other.connectorFont;
  border = other.border;
  header.CopyFrom(other.header);
  footer.CopyFrom(other.footer);
}

// The default flags 0x23F9 set all six slots, give location 1 and, shifted right by 10, colour 8.
void PageOptions::ConvertLegacy(const LegacyHeaderFooter& legacy, HeaderFooter& target) {
  for (const LegacyField& field : kLegacyFields) {
    if (legacy.flags & field.bit) target.SetText(field.slot, QString::fromUtf16(field.text));
  }
  target.location = legacy.flags & LegacyHeaderFooter::kPositionMask;
  target.textColour = (legacy.flags >> LegacyHeaderFooter::kColourShift) & 0xFF;
  target.fontIndex = legacy.fontIndex;
  // Has to follow the loop, which replaces slot 0: with the user name flag set, "Draft" gives
  // "&[UserName]Draft".
  if (!legacy.text.isEmpty()) target.SetText(0, target.GetText(0) + legacy.text);
}

void PageOptions::Store(Archive& ar) const {
  ar.WriteInt32(flags);
  ar.WriteInt32(connectorStyle);
  ar.WriteUInt16(connectorFont);
  ar.WriteInt32(border);
  header.Store(ar);
  footer.Store(ar);
}

void PageOptions::Load(Archive& ar) {
  const int version = GetFileVersion();
  flags = ar.ReadInt32();
  connectorStyle = ar.ReadInt32();
  if (version <= kLastLegacyOptionsVersion) {
    LogFont dropped;
    // Read to step over its bytes; connectorFont keeps its value.
    ReadLogFont(ar, dropped);
  } else {
    connectorFont = ar.ReadUInt16();
  }
  border = ar.ReadInt32();
  if (version <= kLastLegacyOptionsVersion) {
    legacyHeader.Read(ar);
    ConvertLegacyHeader();
    legacyFooter.Read(ar);
    ConvertLegacyFooter();
  }
  if (version >= kFirstHeaderFooterVersion) {
    header.Load(ar);
    footer.Load(ar);
  }
}

}  // namespace vorrel
