/*
 * Stores, restores, moves and draws an item that is only bytes and a picture. Write and Read must
 * keep the same order of fields, and Read leaves out what older versions lack. The picture is
 * decoded when first drawn and kept until SetPreview replaces it.
 */
#include "engine/document/cs_oleclt_item.h"

#include "engine/platform/archive.h"
#include "engine/platform/cdc.h"
#include "engine/platform/file_version.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/stored_geometry.h"

namespace vorrel {

namespace {
// Items before this version carry no anchor and level, and before the next
// no layer position.
constexpr int kFirstAnchoredItemVersion = 6290;
constexpr int kFirstLayerPositionVersion = 6293;
}  // namespace

CS_OLECLT_ITEM::CS_OLECLT_ITEM() : RectObject(kNewObjectRect) { SetKind(kOleObjectKind); }

void CS_OLECLT_ITEM::AttachTo(int boxIndex, int x, int y) {
  const Point centre = GetCenter();
  // A centre at (120, 80) attached at (100, 50) gives the offset (20, 30).
  m_anchor = {boxIndex, {centre.x - x, centre.y - y}, 0};
}

void CS_OLECLT_ITEM::MoveBy(int dx, int dy, int flag) {
  Offset(dx, dy);
  if (IsAnchored()) m_anchor.offset.Offset(dx, dy);
}

void CS_OLECLT_ITEM::SetPreview(const QByteArray& picture) {
  m_preview = picture;
  m_previewImage.reset();
}

void CS_OLECLT_ITEM::DrawPreview(CDC& dc) const {
  // A failed decoding is kept as a null image, so it is not tried again at each drawing.
  if (!m_previewImage) m_previewImage = QImage::fromData(m_preview);
  if (m_previewImage->isNull()) {
    dc.Rectangle(GetRect());
    return;
  }
  dc.DrawImage(GetRect(), *m_previewImage);
}

void CS_OLECLT_ITEM::Write(Archive& ar, int layerPosition) const {
  MemoryBlock(m_itemData).Write(ar);
  MemoryBlock(m_preview).Write(ar);
  const Rect current = GetRect();
  WriteStoredRect(ar, current == m_readRect ? m_storedRect : current);
  ar.WriteInt32(layerPosition);
  ar.WriteInt32(m_anchor.boxIndex);
  WriteStoredPoint(ar, m_anchor.offset);
  ar.WriteUInt8(GetLayer());
}

std::optional<int> CS_OLECLT_ITEM::Read(Archive& ar) {
  const int version = GetFileVersion();
  MemoryBlock block;
  block.Read(ar);
  m_itemData = block.Bytes();
  block.Read(ar);
  SetPreview(block.Bytes());
  m_storedRect = ReadStoredRect(ar);
  SetRect(m_storedRect);
  // Taken after SetRect, so that Write can tell a moved object from one merely rounded.
  m_readRect = GetRect();
  // An older record ends here; reading on would take bytes that belong to what follows.
  if (version < kFirstAnchoredItemVersion) return std::nullopt;
  // Version 6291, for example, has an anchor but no position, and yields 0.
  const int layerPosition = version >= kFirstLayerPositionVersion ? ar.ReadInt32() : 0;
  m_anchor.boxIndex = ar.ReadInt32();
  m_anchor.offset = ReadStoredPoint(ar);
  SetLayer(ar.ReadUInt8());
  return layerPosition;
}

}  // namespace vorrel
