#pragma once

// The Data view of a document window (the fourth view, in the right pane).
// Its grid of the boxes' data is not built yet: it stands in its place,
// keeps the controller the document links it to and records what the
// document asks of it.

#include "controls/stand_in_view.h"
#include "data/data_view_base.h"

namespace vorrel {

class DataView : public StandInView<DataViewBase> {
 public:
  using StandInView::StandInView;

  void SetController(ViewController* controller) override { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }

 private:
  ViewController* m_controller = nullptr;
};

}  // namespace vorrel
