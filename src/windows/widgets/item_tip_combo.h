#pragma once

// A combo box whose text is often wider than the box: while the pointer is
// over a cut-off text, the whole text shows over it; its drop-down list is
// a TipListBox and shows its entries the same way.

#include <QComboBox>

namespace vorrel {

class ItemTipLabel;
class TipListBox;

class ItemTipCombo : public QComboBox {
  Q_OBJECT

 public:
  // The closed box's text gets a tip when wider than its area less this.
  static constexpr int kTextMargin = 6;

  explicit ItemTipCombo(QWidget* parent = nullptr);
  ~ItemTipCombo() override;

  static bool NeedsTip(int textWidth, int areaWidth) { return textWidth > areaWidth - kTextMargin; }
  // The area of the text: the box without the drop-down button.
  QRect TextArea() const;
  void TrackPoint(QPoint point);
  TipListBox& GetList() { return *m_list; }
  ItemTipLabel& GetTip() { return *m_tip; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void CheckPointer();

  TipListBox* m_list;
  ItemTipLabel* m_tip;
};

}  // namespace vorrel
