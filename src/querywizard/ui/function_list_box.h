#pragma once

// The list of SQL functions of the limits step: the functions the data
// source offers, each showing its whole text as a tool tip and dragged
// into the criteria grid as its template.

#include "querywizard/criteria_text.h"
#include "querywizard/ui/wizard_drag_controller.h"

#include <QListWidget>

namespace vorrel {

class CFunctionListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CFunctionListBox(QWidget* parent = nullptr);
  // Lists the functions a data source with these masks offers.
  void Fill(const unsigned (&masks)[CriteriaFunction::kAlways]);
  // The template of a row, empty for none.
  QString TemplateOf(int row) const;
  // The steps of a drag, in screen points.
  void BeginDrag(int row, QPoint screenPoint);
  void Dragging(QPoint screenCursor);
  void Dropped(QPoint screenCursor);
  const WizardDragController& GetDragController() const { return m_drag; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WizardDragController m_drag;
  int m_dragRow = -1;
};

}  // namespace vorrel
