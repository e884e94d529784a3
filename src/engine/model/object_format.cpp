/*
 * Holds an object's formatting as flat integer arrays and moves it between objects, records and
 * archives. CopyFrom or Read fills a snapshot, Diff reduces it to the values that differ from
 * another, and the Apply methods write what is left into a target's records. kUnchanged is the
 * marker that links these steps: the diff sets it and the style and size methods skip it. The fill
 * has no such value and relies on fillFlag instead.
 */
#include "engine/model/object_format.h"

#include "engine/model/diagram_object.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/archive.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

// The face name of new objects' fonts.
constexpr char16_t kDefaultFaceName[] = u"Arial";
constexpr Size kDefaultHalfSize{48, 24};

// Style values 7 to 13 are single bits of the flags byte.
constexpr int kFirstFlagValue = 7;
// The index is the style value less 7 and the entry its bit in the flags byte: style value 7 is
// bit 5, value 9 is bit 0.
constexpr int kFlagBits[] = {5, 6, 0, 1, 2, 3, 4};
constexpr int kFrameDepthValue = 6;
constexpr int kRgbByteCount = 18;

// Overwrites mine with the way to theirs, so the old values are gone afterwards: {5, 7} against
// {5, 9} becomes {kUnchanged, 9} and returns true.
template <std::size_t N>
bool DiffValues(std::array<qint32, N>& mine, const std::array<qint32, N>& theirs) {
  bool differed = false;
  for (std::size_t i = 0; i < N; ++i) {
    if (mine[i] == theirs[i]) {
      mine[i] = ObjectFormat::kUnchanged;
    } else {
      mine[i] = theirs[i];
      differed = true;
    }
  }
  return differed;
}

}  // namespace

ObjectFormat::ObjectFormat() { SetDefaults(); }

void ObjectFormat::SetDefaults() {
  // What a new box format and line unpack to, and the default face, are
  // worked out once: an import makes a format for every object it reads.
  static const BoxFormatPart kNewBox = [] {
    BoxFormatPart values{};
    BoxFormat().UnpackTo(values);
    return values;
  }();
  static const LineValues kNewLine = [] {
    LineValues values{};
    LineAttributes().Unpack(values);
    return values;
  }();
  static const QString kFace = QString::fromUtf16(kDefaultFaceName);
  UnpackStyle(StyleAttributes{});
  text.FromTextStyle(TextStyle{});
  InitDefaultLogFont(logFont);
  logFont.faceName = kFace;
  box = kNewBox;
  line = kNewLine;
  halfSize = kDefaultHalfSize;
  fillFlag = 1;
}

// The zeros are real values, not kUnchanged: ApplyStyleTo would write them into a record. Only the
// fill is held back, by its flag.
void ObjectFormat::Reset() {
  style.fill(0);
  text = TextStyleMix{};
  logFont = LogFont{};
  box.fill(0);
  line.fill(0);
  fill = FillInfo{};
  halfSize = {};
  fillFlag = 0;
}

ObjectFormat* ObjectFormat::CopyFrom(DiagramObject* object) {
  if (!object) return nullptr;
  UnpackStyle(object->GetStyle());
  text.FromTextStyle(*object->GetTextFormat());
  logFont = object->GetLogFont(-1);
  // An object without a box or line format returns null here, and the array keeps what it held
  // before the call.
  if (const BoxFormat* format = object->GetBoxFormat()) format->UnpackTo(box);
  if (const LineAttributes* attributes = object->GetLineFormat()) attributes->Unpack(line);
  fill = object->GetFill();
  halfSize = object->GetHalfSize();
  return this;
}

// Takes the target values over from other, so the result applied to an object with the old
// formatting gives it the new one. Equal snapshots return 2, from the box and line parts; a
// differing style and size make it 4.
int ObjectFormat::Diff(const ObjectFormat& other) {
  int changed = DiffStyle(other) ? 1 : 0;
  if (text.Diff(other.text, logFont, other.logFont)) ++changed;
  DiffValues(box, other.box);
  ++changed;
  DiffValues(line, other.line);
  ++changed;
  if (fill == other.fill) {
    fillFlag = 0;
  } else {
    fillFlag = 1;
    fill = other.fill;
  }
  // The size is compared as a pair: when only the width differs, the height is also taken over
  // instead of becoming kUnchanged.
  if (halfSize == other.halfSize) {
    halfSize = {kUnchanged, kUnchanged};
  } else {
    halfSize = other.halfSize;
    ++changed;
  }
  return changed;
}

void ObjectFormat::UnpackStyle(const StyleAttributes& s) {
  style[0] = s.fillColor;
  style[1] = s.fillPattern;
  style[2] = s.lineColor;
  style[3] = s.shadowColor;
  style[4] = s.penStyle;
  style[5] = s.lineWidth;
  // Only the low four bits are the depth; ApplyStyleTo keeps the upper four of the record it
  // writes to.
  style[kFrameDepthValue] = s.frameDepth & 0x0F;
  for (int i = 0; i < static_cast<int>(std::size(kFlagBits)); ++i) style[kFirstFlagValue + i] = (s.flags >> kFlagBits[i]) & 1;
  const auto bytes = s.ToBytes();
  // The RGB copies are taken from byte 8 of the packed record on, three bytes a slot, and fill
  // style values 14 to 31.
  for (int i = 0; i < kRgbByteCount; ++i) style[kFirstRgbValue + i] = bytes[8 + i];
}

void ObjectFormat::ApplyStyleTo(StyleAttributes& s) const {
  auto apply = [this](int value, quint8& target) {
    if (style[value] != kUnchanged) target = static_cast<quint8>(style[value]);
  };
  apply(0, s.fillColor);
  apply(1, s.fillPattern);
  apply(2, s.lineColor);
  apply(3, s.shadowColor);
  apply(4, s.penStyle);
  apply(5, s.lineWidth);
  if (style[kFrameDepthValue] != kUnchanged) {
    // A depth of 3 applied to a byte of 0x52 gives 0x53.
    s.frameDepth = static_cast<quint8>((s.frameDepth & 0xF0) | (style[kFrameDepthValue] & 0x0F));
  }
  for (int i = 0; i < static_cast<int>(std::size(kFlagBits)); ++i) {
    const qint32 v = style[kFirstFlagValue + i];
    if (v == kUnchanged) continue;
    // Each flag changes its own bit only, so a flag left at kUnchanged keeps its state in the
    // record. Style value 8 maps to bit 6, mask 0x40.
    const quint8 bit = static_cast<quint8>(1u << kFlagBits[i]);
    s.flags = static_cast<quint8>((v & 1) ? (s.flags | bit) : (s.flags & ~bit));
  }
  for (int slot = 0; slot < StyleAttributes::kRgbSlotCount; ++slot) {
    // Slot 2, component 1 is style value 14 + 6 + 1 = 21. This layout has to match the byte order
    // UnpackStyle reads.
    for (int c = 0; c < 3; ++c) apply(kFirstRgbValue + slot * 3 + c, s.rgb[slot][c]);
  }
}

bool ObjectFormat::DiffStyle(const ObjectFormat& other) { return DiffValues(style, other.style); }

bool ObjectFormat::ApplyFillTo(FillInfo& target) const {
  if (!fillFlag) return false;
  target = fill;
  return true;
}

// Width and height are applied separately, and the result compares values: setting the size the
// object already has returns false.
bool ObjectFormat::ApplySizeTo(Size& half) const {
  const Size before = half;
  if (halfSize.cx != kUnchanged) half.cx = halfSize.cx;
  if (halfSize.cy != kUnchanged) half.cy = halfSize.cy;
  return !(half == before);
}

// Must run after a palette index or a fill colour of the snapshot changes, or the RGB copies keep
// the old colour. Both fill slots take the index in style value 0.
void ObjectFormat::RecomputeStoredColors() {
  auto setRgb = [this](int slot, int paletteIndex) {
    const COLORREF c = GetPaletteColor(paletteIndex);
    const int v = kFirstRgbValue + slot * 3;
    style[v] = GetRValue(c);
    style[v + 1] = GetGValue(c);
    style[v + 2] = GetBValue(c);
  };
  setRgb(StyleAttributes::kFillRgb, style[0]);
  setRgb(StyleAttributes::kSecondFillRgb, style[0]);
  setRgb(StyleAttributes::kLineRgb, style[2]);
  setRgb(StyleAttributes::kShadowRgb, style[3]);
  setRgb(StyleAttributes::kFillColor1Rgb, fill.colour1);
  setRgb(StyleAttributes::kFillColor2Rgb, fill.colour2);
}

// Packs the values into fresh records first, so a style value at kUnchanged is stored as the new
// record's own value and the marker is lost. The size is written as it stands. Read takes the
// parts in this same order, so the two must change together.
void ObjectFormat::Write(Archive& ar) const {
  StyleAttributes packedStyle;
  ApplyStyleTo(packedStyle);
  packedStyle.Write(ar);
  TextStyle textStyle;
  text.ApplyTo(textStyle);
  textStyle.Write(ar);
  BoxFormat boxFormat;
  boxFormat.ApplyFrom(box);
  boxFormat.Write(ar);
  LineAttributes lineAttributes;
  lineAttributes.Pack(line);
  lineAttributes.WriteLineAttributes(ar);
  fill.Write(ar);
  ar.WriteInt32(halfSize.cx);
  ar.WriteInt32(halfSize.cy);
  ar.WriteInt32(fillFlag);
}

void ObjectFormat::Read(Archive& ar) {
  StyleAttributes packedStyle;
  packedStyle.Read(ar);
  TextStyle textStyle;
  textStyle.Read(ar);
  BoxFormat boxFormat;
  boxFormat.Read(ar);
  LineAttributes lineAttributes;
  lineAttributes.ReadLineAttributes(ar);
  FillInfo readFill;
  readFill.Read(ar);
  const qint32 cx = ar.ReadInt32();
  const qint32 cy = ar.ReadInt32();
  const qint32 flag = ar.ReadInt32();
  // Only a whole record changes the snapshot.
  UnpackStyle(packedStyle);
  text.FromTextStyle(textStyle);
  boxFormat.UnpackTo(box);
  lineAttributes.Unpack(line);
  fill = readFill;
  halfSize = {cx, cy};
  fillFlag = flag;
}

}  // namespace vorrel
