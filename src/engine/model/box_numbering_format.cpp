/*
 * Builds, places, draws and stores the number label of a box. DrawLabel gets the text from
 * FormatLabel, which joins the prefix to digits or letters, and then asks PlaceLabel for the
 * corner. Write and Read must keep the same field order, with Read also following older layouts by
 * file version.
 */
#include "engine/model/box_numbering_format.h"

#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/cdc.h"
#include "engine/platform/file_version.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {
constexpr int kLettersPerRound = 26;
// Distance of the side positions from the box.
constexpr int kSideGap = 5;
}  // namespace

void BoxNumberingFormat::Reset() {
  position = 0;
  style = kDigits;
  prefixKind = kNoPrefix;
  fontIndex = 0;
  colourIndex = kDefaultColourIndex;
  immediateWbsPrefix.clear();
  userPrefix.clear();
  fullPath = 0;
  numberForm = 0;
  linkNumber = -1;
  for (QString& form : numberForms) form.clear();
}

// The full prefix, link number and number texts stay the target's own, so a copy need not compare
// equal to its source.
void BoxNumberingFormat::CopyFrom(const BoxNumberingFormat& other) {
  position = other.position;
  style = other.style;
  prefixKind = other.prefixKind;
  colourIndex = other.colourIndex;
  fontIndex = other.fontIndex;
  immediateWbsPrefix = other.immediateWbsPrefix;
  userPrefix = other.userPrefix;
  fullPath = other.fullPath;
  numberForm = other.numberForm;
}

QString BoxNumberingFormat::ToLetters(int n) const {
  if ((style != kCapitalLetters && style != kSmallLetters) || n < 1) return {};
  const QChar first = style == kCapitalLetters ? u'A' : u'a';
  // For 28 this gives one "A" and then "B", so "AB"; 53 gives "AAA", not "BA" as in spreadsheet
  // columns.
  QString letters((n - 1) / kLettersPerRound, first);
  letters += QChar(first.unicode() + (n - 1) % kLettersPerRound);
  return letters;
}

QString BoxNumberingFormat::GetPrefix(const QString& layerName) const {
  QString prefix;
  switch (prefixKind) {
    case kLayerNamePrefix: prefix = layerName; break;
    // An empty number path falls back to the immediate prefix, even with the full-path flag set.
    case kWbsPrefix: return fullPath && !fullWbsPrefix.isEmpty() ? fullWbsPrefix : immediateWbsPrefix;
    case kUserPrefix: prefix = userPrefix; break;
    default: return {};
  }
  if (!prefix.isEmpty()) prefix += u'.';
  return prefix;
}

// Letters exist only from 1 up, so for n below 1 a letter style leaves the bare prefix, which may
// be empty.
QString BoxNumberingFormat::FormatLabel(const QString& layerName, int n) const {
  const QString prefix = GetPrefix(layerName);
  if (style == kCapitalLetters || style == kSmallLetters) return prefix + ToLetters(n);
  return prefix + QString::number(n);
}

COLORREF BoxNumberingFormat::GetTextColor() const { return GetPaletteColor(colourIndex); }

Point BoxNumberingFormat::PlaceLabel(const Rect& box, int inset, Size label, Size letterW) const {
  const int where = position >= 0 && position < kPositionCount ? position : 0;
  Rect r = box;
  // Widening the area lets outside and inside positions share the formulas below. For a box from
  // 100 to 200 across with its top at 50, a "W" of 10 by 16 and a label 30 wide, position 2 gives
  // (135, 34).
  if (where < kFirstInsidePosition) r.InflateRect(letterW.cx, letterW.cy);
  const int centre = (r.left + r.right) / 2;
  const int quarter = r.Width() / 4;
  const int above = r.top;
  const int below = r.bottom - label.cy;
  const int left = r.left + inset + 1;
  const int right = r.right - label.cx;
  const int middle = centre - label.cx / 2;
  switch (where) {
    case 1: return {centre - quarter, above};
    case 2: case 15: return {middle, above};
    case 3: return {centre + quarter, above};
    case 4: case 16: return {right, above};
    // The side positions measure from the box itself, not from the widened area.
    case 5: return {box.right + kSideGap, box.top + box.Height() / 4};
    case 6: return {box.right + kSideGap, box.bottom - box.Height() / 3};
    case 7: case 17: return {right, below};
    case 8: return {centre + quarter, below};
    case 9: case 18: return {middle, below};
    case 10: return {centre - quarter, below};
    case 11: case 19: return {left, below};
    case 12: return {box.left - label.cx - kSideGap, box.bottom - box.Height() / 3};
    case 13: return {box.left - label.cx - kSideGap, box.top + box.Height() / 4};
    // Positions 0 and 14 end here, as does any number out of range, which was turned into 0 above.
    default: return {left, above};
  }
}

void BoxNumberingFormat::DrawLabel(CDC* dc, const Rect& box, int inset, const QString& layerName, int n) const {
  const QString label = FormatLabel(layerName, n);
  if (!dc || label.isEmpty()) return;
  const Point at = PlaceLabel(box, inset, dc->GetTextExtent(label), dc->GetTextExtent(QStringLiteral("W")));
  dc->TextOut(at.x, at.y, label);
}

void BoxNumberingFormat::Write(Archive& ar) const {
  ar.WriteInt32(position);
  ar.WriteInt32(style);
  ar.WriteInt32(prefixKind);
  // The colour comes before the font in the stored form.
  ar.WriteInt32(colourIndex);
  ar.WriteInt32(fontIndex);
  WriteArchiveString(ar, userPrefix);
  ar.WriteInt32(fullPath);
  ar.WriteInt32(numberForm);
}

// Fields missing from an older version keep their present values, so a record that should have
// defaults there needs Reset first.
void BoxNumberingFormat::Read(Archive& ar) {
  const int version = GetFileVersion();
  position = ar.ReadInt32();
  style = ar.ReadInt32();
  prefixKind = ar.ReadInt32();
  colourIndex = ar.ReadInt32();
  fontIndex = ar.ReadInt32();
  // Older files hold this string before the user prefix; it must be read to keep the following
  // fields aligned.
  if (version < kFullPathVersion) immediateWbsPrefix = ReadArchiveString(ar);
  userPrefix = ReadArchiveString(ar);
  if (version >= kFullPathVersion) fullPath = ar.ReadInt32();
  if (version >= kNumberFormVersion) numberForm = ar.ReadInt32();
}

}  // namespace vorrel
