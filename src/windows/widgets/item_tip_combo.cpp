/*
 * Checks at each pointer move over the closed box whether the current text is cut off, and shows
 * or hides the tip to match. The tip's timer adds a second check against the real cursor position,
 * so the tip also goes when no leave event arrives.
 */
#include "windows/widgets/item_tip_combo.h"

#include "windows/widgets/item_tip_label.h"
#include "windows/widgets/tip_list_box.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace vorrel {

namespace {
// Where the tip's text stands in the closed box.
constexpr int kTipLeft = 1;
constexpr int kTipTop = 3;
}  // namespace

ItemTipCombo::ItemTipCombo(QWidget* parent)
    : QComboBox(parent), m_list(new TipListBox(this)), m_tip(new ItemTipLabel(this)) {
  setView(m_list);
  // Without tracking, moves arrive only while a mouse button is held, and no tip would show on
  // hovering.
  setMouseTracking(true);
  connect(&m_tip->GetCheckTimer(), &QTimer::timeout, this, &ItemTipCombo::CheckPointer);
}

ItemTipCombo::~ItemTipCombo() = default;

QRect ItemTipCombo::TextArea() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // With a scroll bar extent of 17, a box 120 wide has a text area of 101, and a text wider than
  // 95 gets a tip.
  const int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, this) + 2;
  return QRect(0, 0, std::max(0, width() - button), height());
}

void ItemTipCombo::TrackPoint(QPoint point) {
  const QRect area = TextArea();
  const int textWidth = QFontMetrics(font()).horizontalAdvance(currentText());
  if (!area.contains(point) || !NeedsTip(textWidth, area.width())) {
    m_tip->Untrack();
    return;
  }
  const bool focused = hasFocus();
  // The colours follow the focus, so that the tip blends with the box beneath it.
  m_tip->Track(currentText(), mapToGlobal(QPoint(area.left() + kTipLeft, area.top() + kTipTop)), font(),
               palette().color(focused ? QPalette::Highlight : QPalette::Base),
               palette().color(focused ? QPalette::HighlightedText : QPalette::Text));
}

void ItemTipCombo::mouseMoveEvent(QMouseEvent* event) {
  TrackPoint(event->position().toPoint());
  QComboBox::mouseMoveEvent(event);
}

void ItemTipCombo::leaveEvent(QEvent* event) {
  m_tip->Untrack();
  QComboBox::leaveEvent(event);
}

void ItemTipCombo::CheckPointer() {
  if (TextArea().contains(mapFromGlobal(QCursor::pos()))) return;
  m_tip->Untrack();
}

}  // namespace vorrel
