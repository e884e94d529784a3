/*
 * Implements a box's text and format changes, its "(label)" prefix handling, the markers beside it
 * and the property exchange. Text set whole, by prefix or after the prefix goes through SetText,
 * which calls OnTextChanged to drop the cached layout and flag the owning list; ApplyFormat calls
 * OnTextChanged only for some changes. The prefix methods share PrefixEnd, so they agree on where
 * a label ends. The draw methods take their places from GetMarkerRect and put back the device
 * context state they replace.
 */
#include "engine/model/box_base.h"

#include "engine/model/box_list.h"
#include "engine/model/object_format.h"
#include "engine/model/property_record.h"
#include "engine/platform/brush.h"
#include "engine/platform/cdc.h"
#include "engine/platform/font.h"
#include "engine/util/text_drawing.h"

#include <array>

namespace vorrel {

namespace {
constexpr QChar kPrefixOpen = u'(';
constexpr QChar kPrefixClose = u')';
// Gap between a box and its markers.
constexpr int kMarkerGap = 2;
// The lock icon is centred on the box's right edge with this half height.
constexpr int kLockIconHalfHeight = 8;

constexpr COLORREF kAttachmentMarkerColor = RGB(255, 0, 0);
constexpr COLORREF kNotesMarkerColor = RGB(0, 0, 255);
constexpr COLORREF kLinkMarkerColor = RGB(0, 255, 0);

// Position of the first ")" of a text that starts with "(", else -1.
qsizetype PrefixEnd(const QString& text) {
  // An unclosed "(A" also yields -1, because indexOf finds no ")". A found position is at least 1:
  // "()" gives 1 and "(A)" gives 2.
  if (!text.startsWith(kPrefixOpen)) return -1;
  return text.indexOf(kPrefixClose);
}
}  // namespace

// One shared empty record lets boxes without extras be read without an allocation. It is static,
// so the references that getters return into it stay valid.
const BoxExtras& BoxExtras::None() {
  static const BoxExtras none;
  return none;
}

BoxBase::BoxBase() { SetKind(kBoxKind); }

BoxBase::~BoxBase() = default;

void BoxBase::ApplyFormat(const ObjectFormat& format) {
  format.ApplyBoxTo(m_format);
  format.ApplyStyleTo(m_style);
  format.ApplyFillTo(m_fill);
  bool changed = format.ApplyTextTo(m_textFormat);
  if (format.halfSize.cx != ObjectFormat::kUnchanged || format.halfSize.cy != ObjectFormat::kUnchanged) {
    // Starts from the current size, so an axis left at kUnchanged keeps its value when only the
    // other one is set.
    Size half = GetHalfSize();
    format.ApplySizeTo(half);
    SetHalfSize(half);
    changed = true;
  }
  // Box, style and fill values do not by themselves make the layout stale; a new shape code or
  // switching grow-to-text on does.
  const bool newShape = format.box[kBoxPartShapeCode] != ObjectFormat::kUnchanged;
  const bool growsToText = format.box[kBoxPartGrowToText] == 1;
  if (changed || newShape || growsToText) OnTextChanged();
}

void BoxBase::SetText(const QString& text) {
  m_text = text;
  OnTextChanged();
}

void BoxBase::OnTextChanged() {
  m_subObjects.RemoveAll();
  // The cached layout is dropped for every kind, but only a kBoxKind object whose owner is a
  // BoxList asks for a new list layout.
  if (GetKind() != kBoxKind) return;
  if (auto* list = dynamic_cast<BoxList*>(GetOwner())) list->SetLayoutPending(1);
}

QString BoxBase::GetTextWithoutPrefix() const {
  QString text = m_text;
  if (const qsizetype end = PrefixEnd(text); end >= 0) text.remove(0, end + 1);
  return text.trimmed();
}

QString BoxBase::GetTextPrefix() const {
  const qsizetype end = PrefixEnd(m_text);
  // For "(AB) x" the end is 3, so two characters from index 1 give "AB". An end of 1 is "()",
  // which has no label.
  return end > 1 ? m_text.mid(1, end - 1) : QString();
}

bool BoxBase::HasTextBesidePrefix() const {
  const qsizetype end = PrefixEnd(m_text);
  // The view avoids copying the text. The end is the index of an existing character, so end + 1 is
  // at most the length, as sliced requires.
  return !QStringView(m_text).sliced(end >= 0 ? end + 1 : 0).trimmed().isEmpty();
}

bool BoxBase::HasTextPrefix() const { return PrefixEnd(m_text) > 1; }

void BoxBase::SetTextKeepPrefix(const QString& text) {
  const qsizetype end = PrefixEnd(m_text);
  // Blanks after the ")" count as replaced text: "(A) Start" given "Stop" becomes "(A)Stop".
  SetText(end > 0 ? m_text.left(end + 1) + text : text);
}

void BoxBase::SetTextPrefix(const QString& label) {
  // The old text is appended after arg() has run, so a "%1" inside it is not substituted.
  SetText(QStringLiteral("(%1)").arg(label) + GetTextWithoutPrefix());
}

Rect BoxBase::GetMarkerRect(int position, const Rect& given) const {
  // For a box at (100, 50, 200, 90) the attachment marker is (202, 50, 214, 62) and the lock
  // icon's corner is (200, 62).
  const Rect r = given.IsRectEmpty() ? GetRect() : given;
  switch (position) {
    case kAttachmentMarker:
      return {r.right + kMarkerGap, r.top, r.right + kMarkerGap + kMarkerSize, r.top + kMarkerSize};
    case kLinkToMarker:
      return {r.right + kMarkerGap, r.bottom - kMarkerSize, r.right + kMarkerGap + kMarkerSize, r.bottom};
    case kLinkLabelMarker:
      return {r.left - kMarkerGap - kMarkerSize, r.top, r.left - kMarkerGap, r.top + kMarkerSize};
    case kNotesMarker:
      return {r.left - kMarkerGap - kMarkerSize, r.bottom - kMarkerSize - 1, r.left - kMarkerGap, r.bottom - 1};
    case kLockIconMarker:
      return {0, r.top + (r.bottom - r.top) / 2 - kLockIconHalfHeight, r.right, kMarkerSize};
    default:
      return {0, 0, kMarkerSize, kMarkerSize};
  }
}

void BoxBase::DrawAttachmentMarker(CDC* dc) const {
  // In a const method GetAttachments is the read-only overload, so drawing does not create an
  // extras record.
  if (!dc || GetAttachments().IsEmpty()) return;
  const Brush old = dc->SelectObject(Brush::Solid(kAttachmentMarkerColor));
  dc->Ellipse(GetAttachmentMarkerRect());
  dc->SelectObject(old);
}

void BoxBase::DrawNotesMarker(CDC* dc) const {
  if (!dc || GetNotes().isEmpty()) return;
  const Rect r = GetMarkerRect(kNotesMarker);
  const std::array<Point, 3> corners = {Point(r.CenterPoint().x, r.top), Point(r.right, r.bottom),
                                        Point(r.left, r.bottom)};
  const Brush old = dc->SelectObject(Brush::Solid(kNotesMarkerColor));
  dc->Polygon(corners);
  dc->SelectObject(old);
}

void BoxBase::DrawLinkMarkers(CDC* dc) const {
  const bool linkTo = m_format.Get(BoxFormat::Field::LinkTo) != 0;
  const bool linkLabel = m_format.Get(BoxFormat::Field::LinkLabel) != 0;
  if (!dc || (!linkTo && !linkLabel)) return;
  const Brush oldBrush = dc->SelectObject(Brush::Solid(kLinkMarkerColor));
  // Without a font of its own the box draws with the current one, which is also what gets selected
  // again at the end.
  const Font oldFont = GetFont(0) ? dc->SelectObject(Font::FromLogFont(*GetFont(0))) : dc->GetCurrentFont();
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  auto* list = dynamic_cast<BoxList*>(GetOwner());
  const auto drawMarker = [&](int position, LinkArray* links) {
    Rect r = GetMarkerRect(position);
    dc->Rectangle(r);
    r.OffsetRect(0, -1);
    // With no owning list or an empty label the square is still drawn, just without a letter.
    const QString label = links ? links->GetLabel(GetPosition()) : QString();
    if (!label.isEmpty()) DrawTextInRect(dc, label.left(1), r, kTextCentredInRect);
  };
  if (linkTo) drawMarker(kLinkToMarker, list ? &list->GetLinkToEntries() : nullptr);
  if (linkLabel) drawMarker(kLinkLabelMarker, list ? &list->GetLinkLabels() : nullptr);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  dc->SelectObject(oldBrush);
}

void BoxBase::GetProperties(PropertyRecord& record) const {
  record.fontIndex = m_textFormat.fontIndex;
  record.textColor = m_textFormat.colourIndex;
  record.alignment = m_textFormat.alignment;
  record.halfSize = GetHalfSize();
  record.logFont = GetLogFont(-1);
}

// The half size and font that GetProperties reports are not read back here.
int BoxBase::ApplyProperties(const PropertyRecord& record) {
  if (record.fontIndex != PropertyRecord::kUnchanged) m_textFormat.fontIndex = record.fontIndex;
  if (record.textColor != PropertyRecord::kUnchanged) m_textFormat.colourIndex = static_cast<quint8>(record.textColor);
  if (record.alignment != PropertyRecord::kUnchanged) m_textFormat.alignment = static_cast<quint8>(record.alignment);
  return 1;
}

}  // namespace vorrel
