#pragma once

// A page of style pictures in cells of 3 columns and a few rows, with a
// vertical scroll bar beside them for the rows that do not fit. The
// structure tool window shows one per structure family; its bitmap chooses
// the family and the number of pictures.

#include "engine/platform/message_target.h"

#include <QWidget>

class QScrollBar;

namespace vorrel {

class StylePickerBar;

class StylePickerScrollPage : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 3;
  static constexpr int kDefaultRows = 4;

  // The bitmaps and what they hold: twelve If pictures, fourteen Case, nine
  // Tree, six Loop, six Fishbone. Another id gives an empty page.
  enum Strip { kIfStrip = 154, kCaseStrip = 155, kTreeStrip = 156, kLoopStrip = 274, kFishboneStrip = 285 };

  StylePickerScrollPage(QWidget* parent, int bitmapId);
  ~StylePickerScrollPage() override;

  static int GetFamilyOf(int bitmapId);
  static int GetCountOf(int bitmapId);
  // The rows beyond those shown: count / 3 - rows + count % 3, 0 at least.
  static int GetScrollRange(int count, int rows = kDefaultRows);

  void SetVisibleRows(int rows);
  int GetVisibleRows() const { return m_rows; }
  // Shows the buttons from row * 3 on; the picked index becomes that of a
  // shown pressed button, -1 when none.
  void SetRow(int row);
  int GetRow() const { return m_row; }
  int GetPickedIndex() const { return m_picked; }
  StylePickerBar& GetBar() { return *m_bar; }
  QScrollBar& GetScrollBar() { return *m_scrollBar; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdateScrollRange();

  int m_bitmapId;
  int m_rows = kDefaultRows;
  int m_row = 0;
  int m_picked = -1;
  StylePickerBar* m_bar;
  QScrollBar* m_scrollBar;
};

}  // namespace vorrel
