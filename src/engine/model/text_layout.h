#pragma once

// The layout of the texts of connector lines, free shapes, free lines,
// deployment headers and title boxes: the lines stay as they were written
// (no word wrap) and are stacked. Made on the stack for one layout; its
// users align the lines and copy the runs into the object.

#include "engine/model/sub_object_list.h"
#include "engine/platform/critical_section.h"

#include <memory>

namespace vorrel {

class CDC;
class DiagramObject;
class TEXT_PLACER_DLG;

class TextLayout {
 public:
  // Lays the object's text out on a memory context with the layer's text
  // placer; without a placer, one of its own. A null object only sets the
  // members up.
  TextLayout(DiagramObject* object, TEXT_PLACER_DLG* placer);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Moves the runs of each line left by the line's width, none, half or
  // all of it by the alignment of its first run, so that they stand left
  // of, around or right of their anchor.
  void AlignLines();

  PlacedRunList& GetRuns() { return m_runs; }

 private:
  void Measure(CDC& dc);
  void BuildLines();

  DiagramObject* m_object;
  std::unique_ptr<TEXT_PLACER_DLG> m_ownPlacer;
  PlacedRunList m_runs;
  CriticalSection m_lock;
};

}  // namespace vorrel
