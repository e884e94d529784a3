#pragma once

// For the length of a scope, one object is the only selected object of its
// layer, so that a format change applied through the selection reaches it
// alone, as a user's change would; the selection is empty afterwards. A
// layer without a view selection just flags the object.

namespace vorrel {

class DiagramModel;
class DiagramObject;
class ObjectFormat;

// Applies what target changes against the object's own snapshot, as a
// change of the selected objects reaches each of them (the caller has made
// the object the only selected one): one object needs no walk of its list.
void ApplyFormatChanges(DiagramObject& object, const ObjectFormat& target);

class SoleSelection {
 public:
  SoleSelection(DiagramModel* model, DiagramObject* object);
  ~SoleSelection();
  SoleSelection(const SoleSelection&) = delete;
  SoleSelection& operator=(const SoleSelection&) = delete;

 private:
  DiagramModel* m_model;
  DiagramObject* m_object;
};

}  // namespace vorrel
