#pragma once

// For the length of a scope, one object is the only selected object of its
// layer, so that a format change applied through the selection reaches it
// alone, as a user's change would; the selection is empty afterwards. A
// layer without a view selection just flags the object.

#include <functional>
#include <vector>

namespace vorrel {

class DiagramModel;
class DiagramObject;
class ObjectFormat;
class ObjectListBase;

// Applies what target changes against the object's own snapshot, as a
// change of the selected objects reaches each of them (the caller has made
// the object the only selected one): one object needs no walk of its list.
void ApplyFormatChanges(DiagramObject& object, const ObjectFormat& target);
// The same with the object's snapshot taken already (ObjectFormat::CopyFrom
// of the object as it still stands), which spares taking it a second time.
void ApplyFormatChanges(DiagramObject& object, const ObjectFormat& target, ObjectFormat snapshot);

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

// Format changes to many objects in turn (an import), each reaching its
// object alone as under a SoleSelection, with the same outcome: the
// selection ends empty, every object of a changed list unselected, each
// changed object redrawn. Only the first change in a list goes through the
// selection; after it the list holds no selected object, so the others are
// applied and redrawn directly instead of making each object the selected
// one and dropping it again, which walks its whole list twice per object.
class SoleSelectionRun {
 public:
  explicit SoleSelectionRun(DiagramModel* model) : m_model(model) {}
  SoleSelectionRun(const SoleSelectionRun&) = delete;
  SoleSelectionRun& operator=(const SoleSelectionRun&) = delete;

  // Runs change with the object as the only selected one, as far as the
  // outcome goes.
  void Change(DiagramObject& object, const std::function<void()>& change);
  // ApplyFormatChanges as such a change.
  void Apply(DiagramObject& object, const ObjectFormat& target);

 private:
  DiagramModel* m_model;
  // The lists whose selected objects a change of this run has dropped.
  std::vector<const ObjectListBase*> m_emptied;
};

}  // namespace vorrel
