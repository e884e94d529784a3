/*
 * Routes both ways of drawing a combo box to the subclass's PaintItem: a delegate calls it for the
 * rows of the open list, and paintEvent calls it for the closed box. Both wrap the Qt painter in a
 * PainterDC first, so a subclass draws with one set of calls. A subclass must accept item -1,
 * since the closed box passes the current index even when nothing is selected.
 */
#include "windows/widgets/owner_drawn_combo.h"

#include "engine/platform/painter_dc.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace vorrel {

namespace {

// Draws the list's items through the combo box's own item drawing.
class OwnerDrawnItemDelegate : public QStyledItemDelegate {
 public:
  explicit OwnerDrawnItemDelegate(OwnerDrawnCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    PainterDC dc(*painter);
    m_combo->PaintItem(dc, Rect::fromQRect(option.rect), index.row(), option.state);
  }

 private:
  const OwnerDrawnCombo* m_combo;
};

}  // namespace

OwnerDrawnCombo::OwnerDrawnCombo(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new OwnerDrawnItemDelegate(this));
}

OwnerDrawnCombo::~OwnerDrawnCombo() = default;

void OwnerDrawnCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // The edit field leaves out the frame and the drop-down button, so the item is not drawn over
  // them.
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  PainterDC dc(painter);
  PaintItem(dc, Rect::fromQRect(field), currentIndex(), hasFocus() ? QStyle::State_HasFocus : QStyle::State_None);
}

}  // namespace vorrel
