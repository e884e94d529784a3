#pragma once

// An object's laid-out text, held only once the object has some: most lines
// of a large diagram carry no text, and an empty list costs more than a
// hundred bytes on every one of them. Reading an object that has none
// reads an empty list.

#include "engine/model/sub_object_list.h"

#include <memory>
#include <vector>

namespace vorrel {

class LaidOutText {
 public:
  // The list, made on first use.
  SubObjectList& Get();
  // The list, or an empty one while the object has none.
  const SubObjectList& Get() const;

  bool IsEmpty() const { return !m_runs || m_runs->IsEmpty(); }
  // The list, once made, is kept: callers may hold it across a new layout.
  void RemoveAll() {
    if (m_runs) m_runs->RemoveAll();
  }
  void CopyFrom(const PlacedRunList& layout) { Get().CopyFrom(layout); }
  int GetTotalHeight() const { return Get().GetTotalHeight(); }
  int GetWidestLine() const { return Get().GetWidestLine(); }
  const std::vector<PlacedRun>& GetRuns() const { return Get().GetRuns(); }
  void Draw(CDC* dc, const Rect& rect, const DiagramObject& object) const { Get().Draw(dc, rect, object); }
  void DrawBoxText(CDC* dc, const Rect& rect, const DiagramObject& object) const {
    Get().DrawBoxText(dc, rect, object);
  }

 private:
  std::unique_ptr<SubObjectList> m_runs;
};

}  // namespace vorrel
