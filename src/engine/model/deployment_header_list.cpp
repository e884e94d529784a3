/*
 * Manages the headers of one table axis as a linked list in lane order, together with the style
 * they share. A lane is stored only as its far edge, so its size is the difference from the header
 * before it. Creating lanes takes the list style from the default format, and ApplyListStyle later
 * pushes that style out to the headers. The anchor is a plain pointer into the list and has to be
 * cleared whenever its header leaves.
 */
#include "engine/model/deployment_header_list.h"

#include "engine/model/default_object_formats.h"
#include "engine/model/deployment_versions.h"
#include "engine/model/object_format.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"

namespace vorrel {

namespace {
// The fewest bytes one stored header takes, by form, to bound counts.
constexpr int kMinHeaderSize = 64;
// Comes to 20 bytes, the 8 of the packed style and 12 for the rest.
constexpr int kMinLegacyHeaderSize = LegacyHeaderStyle::kSize + 12;
// The style values the list gives its headers.
constexpr int kFillColourValue = 0;
constexpr int kHatchValue = 1;
constexpr int kLineColourValue = 2;
constexpr int kLineStyleValue = 4;
constexpr int kLineWidthValue = 5;
constexpr int kGradientValue = 13;
}  // namespace

DeploymentHeaderList::~DeploymentHeaderList() { RemoveAll(); }

void DeploymentHeaderList::RemoveAll() {
  m_anchorHeader = nullptr;
  ObjectList::RemoveAll();
}

// The comparison comes before the base call, while the element is still in the list.
void DeploymentHeaderList::Remove(ListElement* element) {
  if (element == m_anchorHeader) m_anchorHeader = nullptr;
  ObjectList::Remove(element);
}

// Walks the links, so the cost grows with the index; an index past the end runs out of headers and
// gives null.
DeploymentHeader* DeploymentHeaderList::GetHeaderAt(int index) const {
  if (index < 0) return nullptr;
  DeploymentHeader* header = GetFirstHeader();
  for (; header && index > 0; --index) header = NextHeader(header);
  return header;
}

DeploymentHeader* DeploymentHeaderList::GetFirstSelectedHeader() const {
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) {
    if (h->IsSelected()) return h;
  }
  return nullptr;
}

void DeploymentHeaderList::ClearSelection() {
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) h->SetSelected(0);
  m_anchorHeader = nullptr;
}

// Offsets add up: count 3 and size 40 give edges at 40, 80 and 120, and 120 is returned. A count
// of zero or less leaves the list empty and returns 0, but the list style is still taken from the
// defaults.
int DeploymentHeaderList::CreateLanes(int count, int size) {
  RemoveAll();
  for (int k = 1; k <= count; ++k) {
    auto* header = new DeploymentHeader;
    Add(header);
    header->SetLaneOffset(k * size);
    header->SetFirstBandText(QString::number(k));
    header->SetSecondBandText(QString::number(k));
    header->ApplyDefaultFormat();
  }
  const ObjectFormat& defaults = DefaultDeploymentHeaderFormat();
  defaults.ApplyStyleTo(m_headerStyle);
  m_headerFill = defaults.fill;
  m_textMargin = defaults.text.margin;
  // The list's text setting is the vertical alignment of the format.
  m_textSetting = defaults.text.verticalAlignment;
  return count > 0 ? count * size : 0;
}

// Builds a partial format: every style value starts as kUnchanged and just the six the list
// governs are filled in, so the headers keep their other settings.
void DeploymentHeaderList::ApplyListStyle() {
  ObjectFormat format;
  format.style.fill(ObjectFormat::kUnchanged);
  // Of the text values only the margin is passed on; fonts, colours and alignment of the headers
  // stay.
  format.text = {ObjectFormat::kUnchanged, ObjectFormat::kUnchanged, ObjectFormat::kUnchanged, ObjectFormat::kUnchanged,
                 m_textMargin};
  format.style[kFillColourValue] = m_headerStyle.fillColor;
  format.style[kHatchValue] = m_headerStyle.fillPattern;
  format.style[kLineColourValue] = m_headerStyle.lineColor;
  format.style[kLineStyleValue] = m_headerStyle.penStyle;
  format.style[kLineWidthValue] = m_headerStyle.lineWidth;
  format.style[kGradientValue] = (m_headerStyle.flags & StyleAttributes::kGradient) ? 1 : 0;
  format.fill = m_headerFill;
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) {
    h->ApplyFormat(format);
    // Vertical text is set directly because it is a member of the header, not part of the format
    // applied above.
    h->SetVerticalText(m_verticalText);
  }
}

void DeploymentHeaderList::Write(Archive& ar) const {
  m_headerStyle.Write(ar);
  m_headerFill.Write(ar);
  ar.WriteInt32(m_textMargin);
  ar.WriteInt32(m_textSetting);
  ar.WriteUInt8(m_firstBandShown);
  ar.WriteUInt8(m_secondBandShown);
  // The count has to precede the headers, as Read checks it before making any.
  int count = 0;
  for (const ListElement* e = GetFirst(); e; e = e->GetNext()) ++count;
  ar.WriteInt32(count);
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) h->Write(ar);
}

void DeploymentHeaderList::Read(Archive& ar) {
  const bool current = GetFileVersion() >= kFirstDeploymentStyleVersion;
  if (current) {
    m_headerStyle.Read(ar);
    m_headerFill.Read(ar);
    m_textMargin = ar.ReadInt32();
    m_textSetting = ar.ReadInt32();
  } else {
    // The packed form carries no fill record or text margin, so both keep the values they had. The
    // text setting comes from the top two bits of its word.
    LegacyHeaderStyle legacy;
    legacy.Read(ar);
    legacy.ApplyTo(m_headerStyle);
    m_textSetting = legacy.GetTextSetting();
  }
  m_firstBandShown = ar.ReadUInt8();
  m_secondBandShown = ar.ReadUInt8();
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, current ? kMinHeaderSize : kMinLegacyHeaderSize);
  // One header at a time, so that a damaged stream ends the read before
  // more headers are made than it holds.
  for (qint32 i = 0; i < count; ++i) {
    // The header joins the list before it is read, so if reading breaks off it can still be
    // reached through the list.
    auto* header = new DeploymentHeader;
    Add(header);
    header->Read(ar);
  }
}

}  // namespace vorrel
