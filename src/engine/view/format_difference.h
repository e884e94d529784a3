#pragma once

// Apply by difference, as the property tool windows do it: a fresh snapshot
// of the object is compared with the edited one, and only the values that
// differ go to every selected object of the object's list, after one undo
// step on that list; the view is then repainted.

namespace vorrel {

class DiagramObject;
class ObjectFormat;

// Nothing for an object outside a list. The step is recorded even when
// nothing differs: the objects then keep every value.
void ApplyFormatDifference(DiagramObject& object, const ObjectFormat& edited, int undoAction);

}  // namespace vorrel
