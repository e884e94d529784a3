#pragma once

// An embedded or linked object of the document, as an object of its layer.
// Objects cannot be embedded or activated on this platform, so an item
// keeps the bytes it was stored with and the picture it showed: it is drawn
// from that picture, can be moved, sized and anchored like a free shape,
// and is written back unchanged.

#include "engine/model/rect_object.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace vorrel {

class CDC;

class CS_OLECLT_ITEM : public RectObject {
 public:
  static constexpr Rect kNewObjectRect{10, 10, 200, 200};

  CS_OLECLT_ITEM();

  AnchorInfo GetAnchor() const override { return m_anchor; }
  // Offset = the object's centre less (x, y).
  void AttachTo(int boxIndex, int x, int y) override;
  void Detach() override { m_anchor.Reset(AnchorInfo::kDetached); }
  bool IsAnchored() const override { return m_anchor.boxIndex >= 0; }
  bool IsAnchoredTo(int boxIndex) const override { return m_anchor.boxIndex == boxIndex; }
  // An anchored object carries its offset along.
  void MoveBy(int dx, int dy, int flag) override;
  void RemapAnchor(int oldIndex, int newIndex) override { m_anchor.RemapBoxIndex(oldIndex, newIndex); }
  void SetAnchor(int boxIndex, int x, int y, int flag) override { m_anchor = {boxIndex, {x, y}, flag}; }

  // The stored picture stretched over the object's rectangle; a frame
  // where there is none.
  void DrawPreview(CDC& dc) const;
  void Draw(CDC* dc) override {
    if (dc) DrawPreview(*dc);
  }

  // The item's own stored bytes and its picture (any image format).
  const QByteArray& GetItemData() const { return m_itemData; }
  void SetItemData(const QByteArray& data) { m_itemData = data; }
  const QByteArray& GetPreview() const { return m_preview; }
  void SetPreview(const QByteArray& picture);

  // Item bytes, picture, rectangle, layer position, anchor box index and
  // offset, drawing level.
  void Write(Archive& ar, int layerPosition) const;
  // The stored layer position; none for documents that put every object
  // into the current layer.
  std::optional<int> Read(Archive& ar);

 private:
  // The rectangle as read, which may have an odd width or height that the
  // object's centre and half size cannot hold, and what the object made of
  // it: while the object is where it was read, the stored one is written.
  Rect m_storedRect;
  Rect m_readRect;
  AnchorInfo m_anchor;
  QByteArray m_itemData;
  QByteArray m_preview;
  mutable std::optional<QImage> m_previewImage;
};

}  // namespace vorrel
