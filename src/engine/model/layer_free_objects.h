#pragma once

// What a layer model does for its free shapes and free lines: the two lists
// in their slots, the stored formatted text of a box's description label,
// the anchor-number option, the clipboard paste of free objects and the
// description labels after a rebuild.

#include <QByteArray>

namespace vorrel {

class DiagramModel;
class FreeLineList;
class FreeShapeList;
class MemoryBlock;

// The lists in the free-shape and free-line slots; null without a model or
// when a slot holds no such list.
FreeShapeList* GetFreeShapes(const DiagramModel* model);
FreeLineList* GetFreeLines(const DiagramModel* model);

// The stored formatted text of an object: the formatted-text block of the
// statement of that kind for the box at position (kind 16, DESCRIPTION,
// for the box's description label); null when there is none.
const MemoryBlock* FindFormattedText(const DiagramModel* model, int kind, int position);

// The layer's anchor-number option: when not 0, glued free shapes and free
// lines show the number of their box beside themselves.
int GetAnchorNumberOption(const DiagramModel* model);
void SetAnchorNumberOption(DiagramModel* model, int option);

// Pastes a private clipboard block of free shapes (kind 3) or free lines
// (4) at the current file version; the pasted objects are marked. Returns
// the block's kind; other kinds read nothing. A damaged block pastes
// nothing and raises ArchiveError.
int PasteFromClipboard(DiagramModel& model, const QByteArray& block);

// After the layer was rebuilt from its script: the labels of boxes that are
// gone or lost their description go, the others follow their boxes' texts
// and stay beside them.
void RefreshDescriptionLabels(DiagramModel& model);

// Clears the remapped flag of every free object's anchor, so that the next
// pass of anchor remapping moves each anchor at most once.
void ClearAnchorRemapFlags(const DiagramModel* model);

}  // namespace vorrel
