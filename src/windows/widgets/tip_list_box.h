#pragma once

// A list whose entries are often wider than the list: while the pointer is
// over an entry whose text is cut off, the whole text shows exactly over
// the entry. Also the drop-down list of ItemTipCombo.

#include <QListView>

namespace vorrel {

class ItemTipLabel;

class TipListBox : public QListView {
  Q_OBJECT

 public:
  // An entry gets a tip when its text is wider than the entry less this.
  static constexpr int kTextMargin = 3;

  explicit TipListBox(QWidget* parent = nullptr);
  ~TipListBox() override;

  // Whether the entry's text needs a tip at that width.
  static bool NeedsTip(int textWidth, int entryWidth) { return textWidth > entryWidth - kTextMargin; }

  // The pointer is at a point of the viewport: the tip follows it.
  void TrackPoint(QPoint viewportPoint);
  ItemTipLabel& GetTip() { return *m_tip; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void CheckPointer();

  ItemTipLabel* m_tip;
};

}  // namespace vorrel
