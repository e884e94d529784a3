#pragma once

// The label in which a box shows its description: a free shape of the
// description-label type, glued to the box on its left or right. The box
// keeps the side in its format (byte 6, bits 2-3: 0 none, 1 left, 2 right).

namespace vorrel {

class Box;
class FreeShape;
class MemoryBlock;

int GetDescriptionSide(const Box& box);
// Side 1 puts the label left of the box, 2 right, 0 removes it; nothing
// for an empty description or the side the box already has. A label
// deleted by hand is made again. The label takes the stored format of the
// box's DESCRIPTION statement.
void ShowDescriptionLabel(Box& box, int side);
// After a rebuild: the label takes the description and its stored format
// again and moves out of the gap beside the box; a label further away
// stays where it is.
void RefreshDescriptionLabel(Box& box);
// The same with the label and the stored format already looked up.
void RefreshDescriptionLabel(Box& box, FreeShape* label, const MemoryBlock* format);

}  // namespace vorrel
