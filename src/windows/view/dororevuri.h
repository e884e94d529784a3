#pragma once

// The Dororevuri: a modeless tool window from which the user drags ready-made
// structures onto a diagram view: single boxes, flows and trees of boxes, IF,
// CASE and tree clusters, loops and fishbones. Six picture tabs choose the
// kind; the spin field sets how many elements the structure gets. A drop on
// a diagram view fills the program's structure request and posts the insert
// command to that view, whose document builds the structure.

#include "windows/widgets/tool_window_dialog.h"

#include <QPixmap>
#include <QPointer>

#include <array>
#include <cstdint>

class QLabel;
class QGridLayout;
class QTabBar;

namespace vorrel {

class DiagramObject;
class SPINER;
class StructureChooser;
class WindowList;

class Dororevuri : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum Tab { kBoxTab, kIfTab, kCaseTab, kTreeTab, kLoopTab, kFishboneTab, kTabCount };
  // A drag starts only when the pointer moves this long after the press.
  static constexpr std::uint32_t kDragDelayMs = 100;
  static constexpr int kCountSpinId = 2308;
  // The command the drop posts to the diagram view under the pointer.
  static constexpr int kInsertStructureCommand = 32786;
  // Key flags of the drop, as the mouse messages give them.
  static constexpr int kShiftKeyFlag = 0x0004;
  static constexpr int kControlKeyFlag = 0x0008;
  // Where the drag picture follows the pointer.
  static constexpr int kDragImageOffsetX = -12;
  static constexpr int kDragImageOffsetY = 16;

  explicit Dororevuri(MessageTarget* owner);
  ~Dororevuri() override;

  // Where the window first opens when no place is remembered: beside the
  // main window, or in the corner of its work area beside the documents.
  static QPoint FirstPlace(const QWidget& main, const QSize& size);
  static constexpr int kFirstPlaceGap = 8;
  // Document windows of the main window's work area that the window at its
  // first place (place, on the screen) would stand over end before it, as
  // long as they keep at least half their width.
  static void MakeRoomBesideDocuments(const QWidget& main, const QRect& place);

  // The counts of the six tabs, kept for the whole run: the box tab 1, the
  // others the default element counts of the five cluster families.
  static void FillCounts();
  static int GetCount(int tab);

  void SelectTab(int index);
  int GetCurrentTab() const { return m_currentTab; }
  QTabBar* GetTabBar() const { return m_tabs; }
  QWidget* GetPage(int tab) const { return m_pages[static_cast<std::size_t>(tab)]; }
  StructureChooser* GetBoxPage() const;
  SPINER* GetSpin() const { return m_spin; }
  QLabel* GetCountLabel() const { return m_countLabel; }

  // Whether the dragged item may be dropped on the window; a window that
  // allows it becomes the drop target.
  bool CanDrop(QWidget* window);
  void EndDrag();
  // Fills the structure request and posts the insert command to the target.
  void Drop(int keyFlags);

  // A click on a choice, without a drag, arms it: the next click on a
  // diagram view drops it there, as a drag released there would; a click
  // anywhere else, or Escape, disarms it.
  bool IsArmed() const { return m_armed; }
  void Disarm();

  bool IsDragging() const { return m_dragging; }
  bool IsDragPrepared() const { return m_dragPrepared; }
  // The picture that follows the pointer: the chosen shape, or the picked
  // style's picture.
  const QPixmap& GetDragPicture() const { return m_dragPicture; }
  int GetDraggedIndex() const { return m_draggedIndex; }
  bool IsDropAllowed() const { return m_dropAllowed; }
  // The cursor table entry shown while dragging; -1 before the first.
  int GetCursorIndex() const { return m_cursorIndex; }
  QWidget* GetDragWindow() const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPages();
  void EnablePages(bool enable);
  // A page offers a drag of item index when offered is set.
  void PrepareDrag(int index, bool offered);
  void StartDrag(const QPoint& globalPos);
  void UpdateCursor(const QPoint& globalPos);
  void SetDragCursor(int index);
  void Arm();
  // The armed choice dropped where the press is; false when it may not
  // be dropped there (the choice is disarmed either way).
  bool DropArmed(QMouseEvent* press);
  int KeyFlags(Qt::KeyboardModifiers modifiers) const;
  // Answers Escape, Enter and Ctrl; true when the key is swallowed.
  bool OnKey(QKeyEvent* event, bool down);
  // The message target that stands for the window under the pointer.
  static MessageTarget* TargetOf(QWidget* window);

  QTabBar* m_tabs;
  // The pages share one cell, one of them shown; they are children of the
  // window itself, which hears their messages.
  QGridLayout* m_pageArea;
  std::array<QWidget*, kTabCount> m_pages{};
  int m_currentTab = kBoxTab;
  int m_count = 10;
  QLabel* m_countLabel;
  SPINER* m_spin;

  // The drag.
  bool m_dragPrepared = false;
  QPixmap m_dragPicture;
  int m_draggedIndex = 0;
  bool m_dragging = false;
  bool m_armed = false;
  std::uint32_t m_pressTime = 0;
  QPoint m_dropPoint;
  bool m_control = false;
  QLabel* m_dragWindow = nullptr;
  int m_cursorIndex = -1;

  // The drop target.
  QPointer<QWidget> m_targetWindow;
  TargetRef m_target;
  int m_targetAnswer = -1;
  DiagramObject* m_targetBox = nullptr;
  bool m_dropAllowed = false;

  bool m_settingUp = true;
  // The main window while it has not been shown: the first place is taken
  // beside it once the window manager has put it where it stays.
  QPointer<QWidget> m_placeAfterShowing;
};

// Makes the Dororevuri the window of its id in the list.
void RegisterDororevuriWindow(WindowList& list);

}  // namespace vorrel
