/*
 * Keeps a stack of views in each of two panes and tracks numbered views in three maps: the view of
 * an id, the pane it was made for, and the id each pane shows. Creating or switching a view first
 * hides the one the pane shows, then ShowInPane records the new id, gives the view the pane's
 * control id and raises it. Turning the panes moves the second pane's entry to its new position.
 * The handle reports a released bar back to the splitter, which tells its parent window.
 */
#include "windows/widgets/view_switch_splitter.h"

#include "engine/platform/message_bus.h"
#include "windows/widgets/control_messages.h"

#include <QMouseEvent>
#include <QStackedWidget>

#include <algorithm>

namespace vorrel {

// The bar between the panes: after the splitter's own handling of the
// release, the window holding the splitter learns that the bar moved.
class ViewSwitchHandle : public QSplitterHandle {
 public:
  ViewSwitchHandle(Qt::Orientation orientation, ViewSwitchSplitter* splitter)
      : QSplitterHandle(orientation, splitter), m_splitter(splitter) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QSplitterHandle::mouseReleaseEvent(event);
    // The base class has finished the drag by now, so a receiver that asks for the pane sizes gets
    // the final ones.
    if (event->button() == Qt::LeftButton) m_splitter->NotifyBarReleased();
  }

 private:
  ViewSwitchSplitter* m_splitter;
};

ViewSwitchSplitter::ViewSwitchSplitter(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_first(new QStackedWidget(this)), m_second(new QStackedWidget(this)) {
  addWidget(m_first);
  addWidget(m_second);
  setChildrenCollapsible(true);
  setOpaqueResize(true);
}

ViewSwitchSplitter::~ViewSwitchSplitter() {
  // The maps only refer to the views. The stacks are their parents, and the widget tree deletes
  // them.
  m_homePanes.clear();
  m_shownViews.clear();
  m_views.clear();
}

// QSplitter calls this for the widgets it takes in, which is how its bar becomes one that reports
// its release.
QSplitterHandle* ViewSwitchSplitter::createHandle() { return new ViewSwitchHandle(orientation(), this); }

QStackedWidget* ViewSwitchSplitter::StackOf(int row, int column) const {
  if (row == 0 && column == 0) return m_first;
  if ((!m_stacked && row == 0 && column == 1) || (m_stacked && row == 1 && column == 0)) return m_second;
  return nullptr;
}

void ViewSwitchSplitter::ShowInPane(int row, int column, int viewId) {
  // The id has to be in m_views already, since at() throws for an unknown one.
  QWidget* view = m_views.at(viewId);
  m_shownViews[PackPane(row, column)] = viewId;
  // Pane (0, 1) gives 0xE901 and pane (1, 0) gives 0xE910.
  SetControlId(view, kFirstPaneId + 16 * row + column);
  if (QStackedWidget* stack = StackOf(row, column)) stack->setCurrentWidget(view);
  // Needed even after setCurrentWidget: a view that was hidden while current is still the stack's
  // current widget, so raising it again changes nothing.
  view->show();
}

int ViewSwitchSplitter::HideViewOfPane(int row, int column) {
  const auto shown = m_shownViews.find(PackPane(row, column));
  if (shown == m_shownViews.end()) return -1;
  const auto view = m_views.find(shown->second);
  if (view == m_views.end()) return -1;
  // The control id is given up so that the hidden view and its successor do not both carry the
  // pane's id. The entry in m_shownViews stays until ShowInPane overwrites it.
  SetControlId(view->second, 0);
  view->second->hide();
  return shown->second;
}

int ViewSwitchSplitter::CreatePaneView(int row, int column, const ViewFactory& create) {
  QStackedWidget* stack = StackOf(row, column);
  if (!stack) return -1;
  // The earlier view is hidden before the factory runs; its id is kept to bring it back when no
  // view comes out. A failed attempt uses up no number.
  const int hiddenId = HideViewOfPane(row, column);
  QWidget* view = create ? create(stack) : nullptr;
  if (!view) {
    if (hiddenId != -1) ShowInPane(row, column, hiddenId);
    return -1;
  }
  stack->addWidget(view);
  const int id = m_nextViewId++;
  m_homePanes[id] = PackPane(row, column);
  m_views[id] = view;
  ShowInPane(row, column, id);
  repaint();
  return id;
}

// The view enters none of the maps, so GetShownView does not report it and HideViewOfPane does not
// find it.
QWidget* ViewSwitchSplitter::CreateView(int row, int column, const ViewFactory& create) {
  QStackedWidget* stack = StackOf(row, column);
  QWidget* view = stack && create ? create(stack) : nullptr;
  if (!view) return nullptr;
  stack->addWidget(view);
  stack->setCurrentWidget(view);
  SetControlId(view, kFirstPaneId + 16 * row + column);
  return view;
}

QWidget* ViewSwitchSplitter::GetPaneWidget(int row, int column) const {
  const QStackedWidget* stack = StackOf(row, column);
  return stack ? stack->currentWidget() : nullptr;
}

void ViewSwitchSplitter::SetActivePane(int row, int column) {
  if (QWidget* view = GetPaneWidget(row, column)) view->setFocus();
}

void ViewSwitchSplitter::SwitchView(int viewId) {
  const auto home = m_homePanes.find(viewId);
  if (home == m_homePanes.end()) return;
  // Undoes PackPane: pane (0, 1) is stored as 65536, whose low 16 bits give row 0 and whose upper
  // bits give column 1.
  const int row = home->second & 0xFFFF;
  const int column = home->second >> 16;
  // Has to come before ShowInPane, which overwrites the entry that tells which view to hide.
  HideViewOfPane(row, column);
  ShowInPane(row, column, viewId);
}

QWidget* ViewSwitchSplitter::GetPaneView(int viewId) const {
  const auto view = m_views.find(viewId);
  return view == m_views.end() ? nullptr : view->second;
}

int ViewSwitchSplitter::GetShownView(int row, int column) const {
  const auto shown = m_shownViews.find(PackPane(row, column));
  return shown == m_shownViews.end() ? -1 : shown->second;
}

int ViewSwitchSplitter::ToggleOrientation() {
  // Read before the turn and set again after it, so that widths of 300 and 500 become heights in
  // the same proportion.
  const QList<int> sizes = this->sizes();
  // The second pane's view keeps showing under the pane position of the new
  // orientation.
  const int from = m_stacked ? PackPane(1, 0) : PackPane(0, 1);
  // Only the second pane changes its key, from 65536 to 1 when the panes become stacked; the first
  // is (0, 0) either way.
  const int to = m_stacked ? PackPane(0, 1) : PackPane(1, 0);
  const auto shown = m_shownViews.find(from);
  if (shown != m_shownViews.end()) {
    const int viewId = shown->second;
    m_shownViews.erase(shown);
    m_shownViews[to] = viewId;
    SetControlId(m_views.at(viewId), kFirstPaneId + 16 * (to & 0xFFFF) + (to >> 16));
  }
  m_stacked = !m_stacked;
  setOrientation(m_stacked ? Qt::Vertical : Qt::Horizontal);
  setSizes(sizes);
  return m_stacked ? 2 : 1;
}

std::pair<int, int> ViewSwitchSplitter::GetPaneSizes() const {
  const QList<int> sizes = this->sizes();
  // value() gives 0 for an index the list does not have, where operator[] would need the entry to
  // exist.
  return {sizes.value(0), sizes.value(1)};
}

// QSplitter fits the sizes to the room it has, so they act as proportions. A size of 0 collapses
// its pane.
void ViewSwitchSplitter::SetPaneSizes(int first, int second) { setSizes({std::max(first, 0), std::max(second, 0)}); }

void ViewSwitchSplitter::NotifyBarReleased() { SendToWindow(parentWidget(), kMsgSplitterMoved); }

}  // namespace vorrel
