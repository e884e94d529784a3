#pragma once

// A page of the Dororevuri that offers the pictures of one family of
// cluster styles, three across, in a few visible rows with a scroll bar.
// Pressing a picture starts a drag of it (0x806 to the Dororevuri with the
// index and the picture); the Dororevuri asks the picked index with 0x810
// and enables the page with 0x818.

#include "platform/message_target.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

class QScrollBar;
class QToolButton;

namespace vorrel {

class DororevuriPickerPage : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  // The strips of the five families of styles.
  enum Strip { kIfStrip = 154, kCaseStrip = 155, kTreeStrip = 156, kLoopStrip = 274, kFishboneStrip = 285 };
  static constexpr int kColumns = 3;
  static constexpr int kCellSize = 42;
  static constexpr int kDefaultVisibleRows = 4;

  DororevuriPickerPage(QWidget* parent, int strip);
  ~DororevuriPickerPage() override;

  // The number of pictures of a strip; 0 for an unknown strip.
  static int PictureCount(int strip);
  // Picture index of a strip; null for an unknown strip.
  static QPixmap Picture(int strip, int index);

  void SetVisibleRows(int rows);
  int GetVisibleRows() const { return m_visibleRows; }
  int GetPickedIndex() const { return m_picked; }
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  QToolButton* GetButton(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
  QScrollBar* GetScrollBar() const { return m_scrollBar; }
  // The first row shown.
  void SetScrollRow(int row);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPressed(int index);
  void LayOutButtons();

  int m_strip;
  int m_visibleRows = kDefaultVisibleRows;
  int m_scrollRow = 0;
  int m_picked = -1;
  std::vector<QToolButton*> m_buttons;
  QScrollBar* m_scrollBar;
  QPixmap m_dragImage;
};

}  // namespace vorrel
