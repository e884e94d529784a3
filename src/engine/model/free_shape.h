#pragma once

// A drawing object that the user places anywhere on a layer, apart from the
// box tree: a rectangle, rounded rectangle, ellipse, block of text, picture,
// or the label in which a box shows its description. It can hang on a box
// by an anchor, so that it follows the box when the layout moves it.

#include "engine/model/box_format.h"
#include "engine/model/rect_object.h"

#include <QString>

namespace vorrel {

class Archive;
struct PropertyRecord;

// Byte 2 of a free shape's format. Other values draw only the text.
enum class FreeShapeType : int {
  Rectangle = 0,
  RoundedRectangle = 1,
  Ellipse = 2,
  Text = 3,
  Picture = 4,
  DescriptionLabel = 6,
};

// Versions of the stored shape record.
inline constexpr int kFreeShapeCornerFormVersion = 6290;    // before: corner, full size, metafile
inline constexpr int kFreeShapePackedFormatVersion = 6314;  // before: level byte and unpacked values
inline constexpr int kFreeShapeFillVersion = 6311;
inline constexpr int kFreeShapeTextFormatVersion = 6312;

class FreeShape : public RectObject {
 public:
  // The fill colour of a new shape.
  static constexpr int kNewShapeFillColour = 47;
  // The least horizontal length of a description label's connector.
  static constexpr int kLabelConnectorLength = 23;

  FreeShape();
  explicit FreeShape(const Rect& r);
  ~FreeShape() override = default;

  FreeShapeType GetShapeType() const { return static_cast<FreeShapeType>(m_format.GetBoxType()); }
  int GetShapeTypeCode() const { return m_format.GetBoxType(); }
  void SetShapeType(FreeShapeType type) { SetShapeTypeCode(static_cast<int>(type)); }
  void SetShapeTypeCode(int code) { m_format.Set(BoxFormat::Field::BoxType, code); }
  bool IsDescriptionLabel() const { return GetShapeType() == FreeShapeType::DescriptionLabel; }
  // Text and label shapes take the size of their laid-out text.
  bool IsSizedByText() const;

  AnchorInfo GetAnchor() const override { return m_anchor; }
  void GetDefaultFormat(ObjectFormat* format) const override;
  QString GetText() const override { return m_text; }
  BoxFormat* GetBoxFormat() override { return &m_format; }
  const BoxFormat& GetFormat() const { return m_format; }
  // The anchor's offset is the shape's centre less (x, y), the box centre.
  void AttachTo(int boxIndex, int x, int y) override;
  void Detach() override { m_anchor.Reset(AnchorInfo::kDetached); }
  bool IsAnchored() const override { return m_anchor.boxIndex >= 0; }
  bool IsAnchoredTo(int boxIndex) const override { return m_anchor.boxIndex == boxIndex; }
  // An anchored shape carries its offset along.
  void MoveBy(int dx, int dy, int flag) override;
  void UpdateTextLayout() override;
  void RemapAnchor(int oldIndex, int newIndex) override { m_anchor.RemapBoxIndex(oldIndex, newIndex); }
  void ApplyFormat(const ObjectFormat& format) override;
  // Drops the laid-out text, which drawing lays out again.
  void SetText(const QString& text) override;
  void SetAnchor(int boxIndex, int x, int y, int flag) override { m_anchor = {boxIndex, {x, y}, flag}; }
  void SetAnchorRemapped(int value) { m_anchor.remapped = value; }
  void Draw(CDC* dc) override;
  // The clipboard form: the shape record, then its picture when it has one.
  void Serialize(Archive& ar) override;
  // A picture shape keeps its top and width and takes its picture's
  // proportions.
  void FitToPicture() override;

  // The default free-shape format, the half size kept.
  void ApplyDefaultFormat();
  // The font and text colour of a property record; always 1.
  int ApplyProperties(const PropertyRecord& record);

  // The rectangle of the stacked frame or shadow n units away: each side
  // moves out when its frame-side bit is set, in when it is clear.
  Rect GetFrameRect(int n) const;

  friend void WriteFreeShape(Archive& ar, const FreeShape& shape);
  friend void ReadFreeShape(Archive& ar, FreeShape& shape);

 private:
  void Init();
  void DrawBody(CDC* dc, const Rect& r);
  void DrawOutline(CDC* dc, const Rect& r) const;
  void DrawGradient(CDC* dc, const Rect& r) const;
  void DrawShadow(CDC* dc);
  void DrawShapeText(CDC* dc);
  // False when the number's font is missing, which ends the drawing.
  bool DrawAnchorNumber(CDC* dc, const Rect& r);
  void DrawLabelConnector(CDC* dc);
  // The box the anchor names in the layer's box list; null when none.
  class Box* GetAnchorBox() const;
  // The part of the oldest stored form after centre and half size.
  void ReadCornerForm(Archive& ar);

  AnchorInfo m_anchor;
  BoxFormat m_format;
  QString m_text;
  Rect m_spareRect;
};

// The stored shape record of the free-shape section and the clipboard.
void WriteFreeShape(Archive& ar, const FreeShape& shape);
// Reads by the current file version; a damaged record raises ArchiveError.
void ReadFreeShape(Archive& ar, FreeShape& shape);

}  // namespace vorrel
