// The stored forms of a free shape: its record in the free-shape section,
// with the forms of older documents, and its clipboard form.

#include "engine/model/free_shape.h"

#include "engine/model/box_format_values.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"
#include "engine/model/picture_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/stored_geometry.h"

namespace vorrel {

namespace {

// One set of old values feeds three places: the packed box format, the style and the text format.
void ApplyLegacyValues(FreeShape& shape, const BoxFormatValues& values) {
  shape.GetBoxFormat()->PackFrom(values);
  shape.GetStyle().FromLegacy(values);
  shape.GetTextFormat()->SetFromPackedAttributes(values);
}

// The oldest form of the format values lacks their last byte, which keeps
// the value of new values.
constexpr int kOldestFormatValuesSize = 17;

BoxFormatValues ReadOldestFormatValues(Archive& ar) {
  BoxFormatValues values;
  QByteArray bytes = ar.ReadBytes(kOldestFormatValuesSize);
  // The 17 stored bytes are followed by byte 17 of freshly made values, which completes the full
  // form. Reading that from memory lets the ordinary Read do the decoding, with no second layout
  // to maintain.
  bytes.append(static_cast<char>(values.GetByte(kOldestFormatValuesSize)));
  Archive whole(bytes);
  values.Read(whole);
  return values;
}

}  // namespace

// Writes only the newest form, whatever version was read. The order of the fields must match the
// path in ReadFreeShape for current versions, and a new field needs a version test there.
void WriteFreeShape(Archive& ar, const FreeShape& shape) {
  shape.WriteCommon(ar);
  ar.WritePoint(shape.GetCenter());
  ar.WriteSize(shape.GetHalfSize());
  ar.WriteInt32(shape.GetPictureIndex());
  ar.WriteInt32(shape.m_anchor.boxIndex);
  ar.WriteInt32(shape.m_anchor.offset.x);
  ar.WriteInt32(shape.m_anchor.offset.y);
  ar.WriteInt32(shape.m_anchor.remapped);
  shape.m_format.Write(ar);
  ar.WriteCountedString(shape.m_text);
}

void ReadFreeShape(Archive& ar, FreeShape& shape) {
  // The version is not taken from the archive but from GetFileVersion, so it must be set for this
  // data before the first shape is read.
  const int version = GetFileVersion();
  shape.ReadCommon(ar);
  const Point centre = ReadBoundedPoint(ar);
  const Size half = ReadBoundedSize(ar);
  if (version < kFreeShapeCornerFormVersion) {
    // The point is the top-left corner and the size the whole size.
    const Size halved{half.cx / 2, half.cy / 2};
    // The stored corner and size become centre and half size: corner (10, 20) with size 100 by 40
    // gives half size (50, 20) and centre (60, 40). The rest of this form has its own layout,
    // hence the early return.
    shape.SetHalfSize(halved);
    shape.SetCenter(centre + Point(halved.cx, halved.cy));
    shape.ReadCornerForm(ar);
    return;
  }
  shape.SetCenter(centre);
  shape.SetHalfSize(half);
  shape.SetPictureIndex(ar.ReadInt32());
  shape.m_anchor.boxIndex = ar.ReadInt32();
  shape.m_anchor.offset.x = ar.ReadInt32();
  shape.m_anchor.offset.y = ar.ReadInt32();
  // Documents from before the flag leave it at the value the shape already has.
  if (version >= kFirstVersionWithAnchorFlag) shape.m_anchor.remapped = ar.ReadInt32();
  if (version < kFreeShapePackedFormatVersion) {
    shape.SetLayer(ar.ReadUInt8());
    BoxFormatValues values;
    values.Read(ar);
    // The old values are applied before the fill and text format are read, so that where the
    // version stores these on their own, they replace what was derived from the values.
    ApplyLegacyValues(shape, values);
    if (version >= kFreeShapeFillVersion) shape.GetFill().Read(ar);
    if (version >= kFreeShapeTextFormatVersion) shape.GetTextFormat()->Read(ar);
  } else {
    shape.m_format.Read(ar);
  }
  shape.m_text = ar.ReadCountedString();
  // Runs belong to the former text. Emptying them makes the next DrawShapeText lay out the text
  // just read.
  shape.m_subObjects.RemoveAll();
}

// Reads what follows position and size in the oldest form and derives the type, which is not
// stored directly: a metafile makes a picture, otherwise text makes a text shape, and with neither
// the first format byte decides.
void FreeShape::ReadCornerForm(Archive& ar) {
  ApplyLegacyValues(*this, ReadOldestFormatValues(ar));
  m_text = ar.ReadCountedString();
  SetLayer(ar.ReadUInt8());
  const qint32 metafileSize = ar.ReadInt32();
  if (metafileSize != 0) {
    // The size comes from the document, so it is checked before that many bytes are read.
    ar.CheckCount(metafileSize, 1);
    QByteArray bits = ar.ReadBytes(metafileSize);
    DiagramModel* model = GetModel();
    SetPictureIndex(model ? model->GetPictureList().AddFromBits(std::move(bits), kEnhancedMetafilePicture) : 0);
    SetShapeType(FreeShapeType::Picture);
    return;
  }
  if (m_text.isEmpty()) {
    // The byte is one higher than the type code, so 1 gives 0, and the mask makes 0 wrap to 255
    // instead of going negative.
    SetShapeTypeCode((m_format.GetBytes()[0] - 1) & 0xFF);
    return;
  }
  SetShapeType(FreeShapeType::Text);
  m_style.flags &= static_cast<quint8>(~(StyleAttributes::kShadow | StyleAttributes::kStackedFrames));
}

// The record and the picture must agree: PasteFromArchive reads a picture after each shape whose
// index is positive. If the picture cannot be found, the index is therefore set to 0 before
// writing, which also changes this shape itself.
void FreeShape::Serialize(Archive& ar) {
  DiagramModel* model = GetModel();
  const Picture* picture =
      GetPictureIndex() > 0 && model ? model->GetPictureList().FindById(GetPictureIndex()) : nullptr;
  // A picture that is gone is not promised to the paste.
  if (GetPictureIndex() > 0 && !picture) SetPictureIndex(0);
  WriteFreeShape(ar, *this);
  if (picture) WritePicture(ar, *picture);
}

}  // namespace vorrel
