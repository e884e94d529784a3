#pragma once

// The free lines of a layer: their section and the section of previous-
// version documents, clipboard paste, XML import and anchors that follow
// the boxes.

#include "engine/model/object_list.h"

#include <vector>

namespace vorrel {

class Archive;
class FreeLine;

class FreeLineList : public ObjectList {
 public:
  using ObjectList::ObjectList;

  FreeLine* FirstLine() const;
  static FreeLine* NextLine(const FreeLine* line);
  // Appends the line, which the list then owns.
  FreeLine* AddLine(FreeLine* line);

  // The lines of a clipboard block, marked. A damaged block pastes nothing
  // and raises ArchiveError.
  void PasteFromArchive(Archive& ar);
  void OffsetAll(int dx, int dy);
  // Moves point n of the first line, the one the mouse tracker is drawing.
  void MoveFirstLinePoint(int n, int dx, int dy);
  // The union of the visible lines' rectangles; empty when there is none.
  Rect GetBounds();
  void SetAnchorRemapped(int value);
  // After boxes moved (flag 0: each line follows its box, keeping its
  // shape) or to take the present distances as the new offsets (flag set).
  // Anchors outside the box list detach their line.
  void UpdateAnchors(int flag);
  // min(0, every left) and min(0, every top) over the anchored lines.
  Point GetAnchoredTopLeft();
  // The free lines of a previous-version document, each read as a
  // connector line of that version and taken over.
  void ReadLegacy(Archive& ar);

  // The section: nothing for an empty list, else the count and the records.
  static void WriteFreeLines(Archive& ar, FreeLineList& list);
  // Appends the section's lines only when the whole section was read.
  static void ReadFreeLines(Archive& ar, FreeLineList& list);

 private:
  template <typename Fn>
  void ForEachLine(Fn fn);
  void TakeLinesFrom(FreeLineList& other);
};

}  // namespace vorrel
