#pragma once

// The free shapes of a layer: their section, clipboard paste, search,
// anchors that follow the boxes, the boxes' description labels and the
// pictures the shapes show.

#include "engine/model/shape_list.h"

#include <QString>

#include <vector>

namespace vorrel {

class Archive;
class FreeShape;
struct PropertyRecord;

class FreeShapeList : public ShapeList {
 public:
  using ShapeList::ShapeList;

  FreeShape* FirstShape() const;
  static FreeShape* NextShape(const FreeShape* shape);
  // Appends the shape, which the list then owns.
  FreeShape* AddShape(FreeShape* shape);

  // The first shape after start (from the first without one) whose text
  // holds text; upper-cased on both sides without matchCase. Null for an
  // empty text or when none does.
  using ShapeList::FindText;
  FreeShape* FindText(const QString& text, const FreeShape* start, bool matchCase);
  // The shapes of a clipboard block, marked; their pictures join the
  // layer's pictures once. A damaged block pastes nothing and raises
  // ArchiveError.
  void PasteFromArchive(Archive& ar);
  // 1 when any selected shape was given the record's half size.
  int ApplyPropertiesToSelected(const PropertyRecord& record);

  // After boxes moved (flag 0: each shape follows its box) or to take the
  // present distances as the new offsets (flag set). Anchors outside the
  // box list detach their shape.
  void UpdateAnchors(int flag);
  void SetAnchorRemapped(int value);
  // After the layer was rebuilt from its script: labels of boxes that are
  // gone or have no description go; the others take the description and
  // its stored format again.
  void RefreshDescriptionLabels();
  FreeShape* FindDescriptionLabel(int boxIndex);
  // Every box with a label side refreshes its label (Box::
  // RefreshDescriptionLabel), each label and stored format looked up once.
  void RefreshBoxLabels();
  // min(0, every left) and min(0, every top) over the anchored shapes.
  Point GetAnchoredTopLeft();
  // A picture offered on the clipboard as a new picture shape fitted to
  // the page; 1 when one was made.
  int PasteClipboardPicture();
  void MarkUsedPictures();
  bool IsPictureUsed(int id) const;

  // The layer's anchor-number option, kept with its free shapes: when not
  // 0, glued free shapes and free lines show their box's number.
  int GetAnchorNumberOption() const { return m_anchorNumbers; }
  void SetAnchorNumberOption(int option) { m_anchorNumbers = option; }

  // The section: nothing for an empty list, else the count and the records.
  static void WriteFreeShapes(Archive& ar, FreeShapeList& list);
  // Appends the section's shapes only when the whole section was read.
  static void ReadFreeShapes(Archive& ar, FreeShapeList& list);

 private:
  template <typename Fn>
  void ForEachShape(Fn fn);
  // Takes over every shape of other, in order, at the end of this list.
  void TakeShapesFrom(FreeShapeList& other);

  int m_anchorNumbers = 0;
};

}  // namespace vorrel
