// Drag and drop in the grid: a selected block leaves by the mouse as
// tab-separated text and lands at the cell under the drop, through the same
// path a paste takes, so that fixed and read-only cells are never written
// and every changed cell is announced for its owner to commit.

#include "windows/widgets/grid_ctrl.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

namespace vorrel {

namespace {

GridCtrl::DragRunner& CurrentDragRunner() {
  static GridCtrl::DragRunner runner;
  return runner;
}

}  // namespace

void GridCtrl::SetDragAndDrop(bool enabled) {
  m_dragAndDrop = enabled;
  // The view's own dragging of model rows stays off: the grid moves texts.
  setDragEnabled(false);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setAcceptDrops(enabled);
  viewport()->setAcceptDrops(enabled);
}

void GridCtrl::SetDragRunner(DragRunner runner) { CurrentDragRunner() = std::move(runner); }

bool GridCtrl::StartsDrag(const QMouseEvent& event) const {
  if (!m_dragAndDrop || !m_editable || m_editor || event.button() != Qt::LeftButton ||
      (event.modifiers() & Qt::ShiftModifier))
    return false;
  const QModelIndex index = indexAt(event.position().toPoint());
  if (!index.isValid() || index.row() < m_fixedRows || index.column() < m_fixedCols) return false;
  return GetSelectedCellRange().Contains(index.row(), index.column());
}

void GridCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pendingPress) {
    QTableView::mouseMoveEvent(event);
    return;
  }
  const QPoint moved = event->position().toPoint() - m_pendingPress->position().toPoint();
  if (moved.manhattanLength() < QApplication::startDragDistance()) return;
  m_pendingPress.reset();
  RunDrag();
  event->accept();
}

void GridCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (m_pendingPress) {
    // No drag after all: the press was a click on the cell.
    std::unique_ptr<QMouseEvent> press = std::move(m_pendingPress);
    m_dragAndDrop = false;
    mousePressEvent(press.get());
    m_dragAndDrop = true;
  }
  QTableView::mouseReleaseEvent(event);
}

void GridCtrl::RunDrag() {
  const CellRange source = GetSelectedCellRange();
  if (!source.IsValid()) return;
  auto* mime = new QMimeData;
  mime->setText(BlockText(source));
  QDrag* drag = new QDrag(this);
  drag->setMimeData(mime);
  m_dragSource = source;
  const DragRunner& runner = CurrentDragRunner();
  if (runner)
    runner(*drag);
  else
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  m_dragSource = {};
  drag->deleteLater();
}

bool GridCtrl::AcceptsDrop(const QDropEvent& event) const {
  if (!m_dragAndDrop || !m_editable || !event.mimeData() || !event.mimeData()->hasText()) return false;
  const QModelIndex index = indexAt(event.position().toPoint());
  return index.isValid() && index.row() >= m_fixedRows && index.column() >= m_fixedCols;
}

void GridCtrl::dragEnterEvent(QDragEnterEvent* event) {
  if (m_dragAndDrop && event->mimeData() && event->mimeData()->hasText())
    event->acceptProposedAction();
  else
    event->ignore();
}

void GridCtrl::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrop(*event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void GridCtrl::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(*event)) {
    event->ignore();
    return;
  }
  const QModelIndex target = indexAt(event->position().toPoint());
  const int top = target.row();
  const int left = target.column();
  const CellRange source = m_dragSource;
  const bool fromHere = source.IsValid();
  // Ctrl held at the drop copies, as in every file manager.
  const bool copy = (event->modifiers() & Qt::ControlModifier) != 0;
  if (fromHere && top == source.minRow && left == source.minCol) {
    // Dropped where it came from: nothing moves.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    return;
  }
  const QString text = event->mimeData()->text();
  if (fromHere && !copy) {
    // A move empties each cell whose text lands somewhere; a text that finds
    // no cell to take it (outside the grid, a read-only or calculated cell)
    // stays where it was, and so does a cell the block lands on again.
    const auto landsAt = [&](int r, int c) {
      return IsCellEditable(top + r - source.minRow, left + c - source.minCol);
    };
    const CellRange target{top, left, top + source.GetRowSpan() - 1, left + source.GetColSpan() - 1};
    for (int r = source.minRow; r <= source.maxRow; ++r) {
      for (int c = source.minCol; c <= source.maxCol; ++c) {
        if (!IsCellEditable(r, c) || !landsAt(r, c)) continue;
        // The paste writes this cell again from the block.
        if (target.Contains(r, c)) continue;
        SetItemText(r, c, QString());
        emit EditEnded(r, c);
      }
    }
  }
  const CellRange landed = PasteTextAt(text, top, left);
  if (landed.IsValid()) {
    SetSelectedRange(landed);
    SetFocusCell(landed.minRow, landed.minCol);
  }
  event->setDropAction(fromHere && !copy ? Qt::MoveAction : Qt::CopyAction);
  event->accept();
}

}  // namespace vorrel
