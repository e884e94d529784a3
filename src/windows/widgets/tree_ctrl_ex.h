#pragma once

// A tree in which several items are selected as in a list: a plain click
// selects one item, Ctrl-click toggles one, Shift-click and Shift with the
// arrow and page keys select a range. The tree keeps one caret item (its
// current item); the selection is the selected state of every item, kept by
// this control itself. The multi-step changes of one click or key reach the
// owner as one SelectionChanged; the steps in between stay hidden. The
// Analyzer's dialogs read their path and group trees through it.

#include <QTreeWidget>

#include <memory>

namespace vorrel {

class ControlTimers;

class CTreeCtrlEx : public QTreeWidget {
  Q_OBJECT

 public:
  // Codes of GetNextItem, as the tree's own next-item query numbers them.
  enum NextItemCode : unsigned {
    kRoot = 0x0,
    kNextSibling = 0x1,
    kPreviousSibling = 0x2,
    kParent = 0x3,
    kChild = 0x4,
    kFirstVisible = 0x5,
    kNextVisible = 0x6,
    kPreviousVisible = 0x7,
    kCaret = 0x9,
    kLastVisible = 0xA,
    // The next item of the whole tree in pre-order, visible or not.
    kNextInTree = 0xF,
  };
  static constexpr int kEditTimer = 1;

  explicit CTreeCtrlEx(QWidget* parent = nullptr);
  ~CTreeCtrlEx() override;

  // Counted and walked over the visible items only: items under collapsed
  // parents are never selected.
  unsigned GetSelectedCount() const;
  QTreeWidgetItem* GetFirstSelectedItem() const;
  QTreeWidgetItem* GetNextSelectedItem(QTreeWidgetItem* item) const;
  QTreeWidgetItem* GetNextItem(QTreeWidgetItem* item, unsigned code) const;

  void DeselectAll();
  // Selects the visible items from one end to the other, whichever comes
  // first, and deselects all others; "to" becomes the caret. A missing end in
  // a collapsed branch extends the range to the last visible item. False,
  // with nothing changed, when neither end is visible.
  bool SelectRange(QTreeWidgetItem* from, QTreeWidgetItem* to);
  // The selection rule of one click with the given keys held.
  void SelectByClick(QTreeWidgetItem* item, Qt::KeyboardModifiers keys, const QPoint& point);

  // The edit-labels style: a click on the caret's label edits it once the
  // double-click time has passed without a second click.
  void SetEditLabels(bool editLabels);
  bool HasEditLabels() const { return m_editLabels; }
  // The disable-drag style: a press that moves away starts no drag.
  void SetDragDisabled(bool disabled) { m_dragDisabled = disabled; }

  QTreeWidgetItem* GetAnchor() const { return m_anchor; }
  bool IsEditPending() const { return m_editPending; }

  // The clock of the label-edit timer; the tree owns it.
  void SetTimers(std::unique_ptr<ControlTimers> timers);
  ControlTimers& GetTimers() { return *m_timers; }
  void OnTimer(int id);

 signals:
  // Before a Ctrl-click changes the selection.
  void SelectionChanging(QTreeWidgetItem* newItem, const QPoint& point);
  // After every change made by a click or by Shift with a navigation key,
  // and after the caret moved by the tree's own keys. oldItem is the caret
  // before a click, null after a key.
  void SelectionChanged(QTreeWidgetItem* oldItem, QTreeWidgetItem* newItem);
  // A press on an item turned into a drag (of the whole selection).
  void BeginDrag(QTreeWidgetItem* item, const QPoint& point);
  // Up or Down with Shift held, which the tree's own handling never sees.
  void KeyDown(int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QTreeWidgetItem* FirstVisible() const;
  // The item whose icon or label lies under the point, or null.
  QTreeWidgetItem* ItemOnLabel(const QPoint& point) const;
  void OnCaretChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void OnCollapsed(QTreeWidgetItem* item);
  void ToggleExpansion(QTreeWidgetItem* item);
  void NavigateByKey(QKeyEvent* event);

  std::unique_ptr<ControlTimers> m_timers;
  bool m_selectPending = false;
  QPoint m_clickPoint;
  QTreeWidgetItem* m_clickedItem = nullptr;
  QTreeWidgetItem* m_anchor = nullptr;
  bool m_selectionComplete = true;
  bool m_editPending = false;
  bool m_editLabels = false;
  bool m_dragDisabled = false;
};

}  // namespace vorrel
