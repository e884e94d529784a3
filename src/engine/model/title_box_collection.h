#pragma once

// The title box of a layer: none or one TitleBox, kept in line with the
// script's title by Rebuild and stored as the layer's title-box section.

#include "engine/model/box_list.h"
#include "engine/util/drawing_globals.h"

namespace vorrel {

class Archive;
class CDC;
class ScriptLineList;
class TitleBox;

class TitleBoxCollection : public BoxList {
 public:
  // The layout starts the diagram here when the title leaves room.
  static constexpr int kDefaultContentTop = 67;
  static constexpr int kContentGap = 34;
  static constexpr int kDefaultCentreY = 80;

  explicit TitleBoxCollection(DiagramModel* model = nullptr);
  ~TitleBoxCollection() override;

  // The title box, null when there is none.
  TitleBox* GetTitleBox() const;

  // Brings the title box in line with the script's title text; leaves the
  // lines' current position on the first line after the title.
  void Rebuild(ScriptLineList& lines);
  // Where the layout places the head boxes.
  int GetContentTop() const;
  // Draws the title box when its drawing level is the pass's.
  void DrawAll(CDC* dc) override;
  std::uint32_t GetDrawingLevels() override { return kAllDrawingLevels; }
  void Draw(CDC* dc) { DrawAll(dc); }
  void EnsureLayout();
  // Lays out every selected title box again; 1 when a centre moved by it.
  int ApplyFormat();
  void ApplyPropertiesToSelected(const PropertyRecord& record) override;
  // (Half the page width, 80).
  Point GetDefaultCentre() const;

  // Nothing for an empty collection; else int32 count and the boxes.
  void Write(Archive& ar) const;
  // Adds the stored title boxes; a damaged section adds none.
  void Read(Archive& ar);
};

Archive& operator<<(Archive& ar, const TitleBoxCollection& titles);
Archive& operator>>(Archive& ar, TitleBoxCollection& titles);

}  // namespace vorrel
