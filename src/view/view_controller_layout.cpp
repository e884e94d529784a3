#include "document/diagram_model.h"
#include "model/box_list.h"
#include "view/view_controller.h"
#include "view/view_window.h"

#include <climits>

namespace vorrel {

namespace {
// Larger than any view; the window clips it to what it shows.
constexpr Rect kWholeView(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);

ViewController::LayoutRunner& Runner() {
  static ViewController::LayoutRunner runner;
  return runner;
}
}  // namespace

void ViewController::SetLayoutRunner(LayoutRunner runner) { Runner() = std::move(runner); }

void ViewController::RelayoutAndRedraw(Box* startBox) {
  if (!m_model) return;
  BoxList* boxes = m_model->GetBoxList();
  if (boxes && boxes->GetCount() > 0 && Runner()) Runner()(*m_model, startBox);
  if (m_viewWnd) m_viewWnd->InvalidateRect(kWholeView, true);
}

}  // namespace vorrel
