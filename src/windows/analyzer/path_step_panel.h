#pragma once

// The walk panel at the bottom of the Analyzer view: for the selected box,
// its text and data values on the row "This Step", then the boxes its lines
// lead to and its LINKTO references on the rows below. A double click on a
// following box extends the walk by it; one on a link row follows that
// link in the diagram view.

#include "engine/platform/message_target.h"

#include <QWidget>

#include <vector>

namespace vorrel {

class Box;
class GridCtrl;
class ViewController;

class PathStepPanel : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  explicit PathStepPanel(QWidget* parent = nullptr);
  ~PathStepPanel() override;

  void SetController(ViewController* controller) { m_controller = controller; }
  GridCtrl* GetGrid() const { return m_grid; }
  // The selected box first, then the boxes that can follow it.
  const std::vector<Box*>& GetBoxes() const { return m_boxes; }

  // Rebuilds the rows for the controller's selected object.
  void Refresh();
  // Hidden data fields keep their columns at width 0.
  void AdjustFieldColumns();
  void OnRowDoubleClicked(int row);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void RebuildColumns();
  int DefaultColumnWidth() const;

  ViewController* m_controller = nullptr;
  GridCtrl* m_grid;
  std::vector<Box*> m_boxes;
};

}  // namespace vorrel
