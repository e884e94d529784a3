#pragma once

// A list whose order the user changes by dragging an item with the left
// button: a black line shows where it will land, and the list scrolls by
// itself while the pointer is held above or below it. The first four items
// are fixed: they are neither dragged nor displaced. After each drop the
// owner hears SelectionChangeNotice and reads the new order from the list.

#include <QListWidget>

#include <memory>

namespace vorrel {

class ControlTimers;

class CDragAndDropListBox : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kFixedItemCount = 4;
  static constexpr int kScrollDownTimer = 100;
  static constexpr int kScrollUpTimer = 101;
  // The marker stands after the last item.
  static constexpr int kAfterLastItem = -1;

  explicit CDragAndDropListBox(QWidget* parent = nullptr);
  ~CDragAndDropListBox() override;

  // Where the last drop took its item from and the position it was inserted
  // before (-1 before the first drop).
  int GetMovedFrom() const { return m_movedFrom; }
  int GetMovedTo() const { return m_movedTo; }
  int GetDraggedItem() const { return m_draggedItem; }
  // The item before which the marker line stands, or kAfterLastItem.
  int GetInsertionPosition() const { return m_insertionPosition; }
  bool IsDragging() const { return m_dragging; }
  // The interval of the running scroll timer; 0 when none runs.
  int GetScrollInterval() const { return m_scrollInterval; }

  // The scroll interval for a pointer distance from the list: 250 ms within
  // the first item height, then 125, 83, 62 and so on.
  static int ScrollIntervalFor(int distance, int itemHeight);

  // The clock of the scroll timers; the list owns it.
  void SetTimers(std::unique_ptr<ControlTimers> timers);
  ControlTimers& GetTimers() { return *m_timers; }
  void OnTimer(int id);

 signals:
  // After every completed drop, also one that left the order as it was.
  void SelectionChangeNotice();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int ItemHeight() const;
  void StopScrolling();
  void AutoScroll(const QPoint& point);
  void MoveMarker(int position);
  void MoveItem(int from, int to);
  // Where the marker line of a position runs, in viewport coordinates; an
  // empty line when it is not drawn.
  QLine MarkerLine(int position) const;

  std::unique_ptr<ControlTimers> m_timers;
  int m_movedFrom = -1;
  int m_movedTo = -1;
  int m_draggedItem = -1;
  int m_insertionPosition = kAfterLastItem;
  bool m_dragging = false;
  int m_scrollInterval = 0;
};

}  // namespace vorrel
