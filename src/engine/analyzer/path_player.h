#pragma once

// What a path being played asks of the windows: the diagram shows each
// step or, for a replayed run, each turn of its tokens. The engine lights
// the boxes itself and waits through the observer's pauses; every call
// does nothing by default, which is what tests want.

#include "engine/analyzer/analyzer_observer.h"
#include "engine/model/box_array.h"

namespace vorrel {

class Box;

class PathPlayer : public AnalyzerObserver {
 public:
  // Before the first step: the old path marks go, the selection empties,
  // the command states refresh.
  virtual void BeginPlay() {}
  // A lit step of a played path: its layer becomes current, it is scrolled
  // into view and selected, and the line from the previous step (null for
  // none) is lit.
  virtual void ShowStep(Box* /*box*/, Box* /*previous*/) {}
  // A turn of a replayed run: the boxes of the turn were lit; the lines
  // from every box of the turn before to them are lit and the last is
  // scrolled into view.
  virtual void ShowTurn(const BoxArray& /*previous*/, const BoxArray& /*active*/) {}
  // The play ended; last is the box played last, null after a stop.
  virtual void EndPlay(Box* /*last*/) {}
};

}  // namespace vorrel
