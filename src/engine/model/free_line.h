#pragma once

// A line or polygon that the user draws point by point on a layer, joined
// to no boxes: a polyline, straight line, polygon with its text inside,
// curve or closed outline with arrow heads. It can hang on a box by its
// first point, so that it follows the box when the layout moves it.

#include "engine/model/line_base.h"

namespace vorrel {

class Archive;
class ObjectRefList;

// Versions of the stored line record.
inline constexpr int kFreeLinePackedAttributesVersion = 6314;  // before: 12-byte record, level byte
inline constexpr int kFreeLineFillVersion = 6311;

class FreeLine : public LineBase {
 public:
  // How far the grip squares of the points reach beyond them when the line
  // is invalidated; the first point's square reaches further.
  static constexpr int kInvalidateMargin = 2;
  static constexpr int kFirstPointExtraMargin = 10;

  FreeLine();
  // The points of the list, as the mouse tracker collected them.
  explicit FreeLine(ObjectRefList& points);

  AnchorInfo GetAnchor() const override { return m_anchor; }
  // The anchor's offset is the first point less (x, y), the box centre.
  void AttachTo(int boxIndex, int x, int y) override;
  void Detach() override { m_anchor.Reset(AnchorInfo::kDetached); }
  // The grip squares of the points, scaled and scrolled as the view shows them.
  void Invalidate(ViewWindow* view) override;
  bool IsAnchored() const override { return m_anchor.boxIndex >= 0; }
  bool IsAnchoredTo(int boxIndex) const override { return m_anchor.boxIndex == boxIndex; }
  void MoveBy(int dx, int dy, int flag) override;
  void RemapAnchor(int oldIndex, int newIndex) override { m_anchor.RemapBoxIndex(oldIndex, newIndex); }
  // Neither the size nor the laid-out text is touched.
  void ApplyFormat(const ObjectFormat& format) override;
  void SetAnchor(int boxIndex, int x, int y, int flag) override { m_anchor = {boxIndex, {x, y}, flag}; }
  void SetAnchorRemapped(int value) { m_anchor.remapped = value; }
  void Draw(CDC* dc) override;
  void Serialize(Archive& ar) override;
  void OnFirstPointMoved(int dx, int dy) override;

  // The polygon defaults for a polygon, the line defaults for every other
  // kind; the line keeps its kind.
  void ApplyDefaultFormat();

  friend void WriteFreeLine(Archive& ar, const FreeLine& line);
  friend void ReadFreeLine(Archive& ar, FreeLine& line);

 private:
  void DrawPolygonText(CDC* dc);
  void DrawAnchorNumber(CDC* dc);

  AnchorInfo m_anchor;
};

// The stored line record of the free-line section, also its clipboard form.
void WriteFreeLine(Archive& ar, const FreeLine& line);
// Reads by the current file version; a damaged record raises ArchiveError.
void ReadFreeLine(Archive& ar, FreeLine& line);

}  // namespace vorrel
