/*
 * Computes a grid of places from the first window's size and moves the editor's windows there in
 * list order.
 */
#include "querywizard/ui/join_layout_manager.h"

#include "querywizard/ui/join_editor.h"
#include "querywizard/ui/table_wnd.h"

namespace vorrel {

QList<QPoint> CJoinLayoutManager::RowPositions(int count, QSize first, int clientWidth) {
  QList<QPoint> positions;
  QPoint place(0, 0);
  for (int i = 0; i < count; ++i) {
    positions.append(place);
    place.rx() += first.width() + kColumnGap;
    // With a client width of 400 the limit is 500. Windows 134 wide stand at 0, 154 and 308
    // (ending at 442); the next would end at 596 and starts a new row.
    if (place.x() + first.width() > clientWidth + clientWidth / 4) place = QPoint(0, place.y() + first.height() + kRowGap);
  }
  return positions;
}

bool CJoinLayoutManager::Layout() {
  // The first window supplies the size, so an empty list must end here.
  if (!m_pEditor || m_pEditor->GetTableWnds().isEmpty()) return true;
  const QList<CTableWnd*>& windows = m_pEditor->GetTableWnds();
  const QList<QPoint> positions =
      RowPositions(int(windows.size()), windows.first()->size(), m_pEditor->viewport()->width());
  for (qsizetype i = 0; i < windows.size(); ++i) windows.at(i)->move(positions.at(i));
  m_pEditor->viewport()->update();
  return true;
}

}  // namespace vorrel
