/*
 * Shows a grid of colours in a popup that is hidden and shown again rather than rebuilt. ShowUnder
 * looks up the colour behind m_colour, decides whether the extra swatch is needed and places the
 * window. A mouse release on a cell or the dialog writes through m_colour first, and Choose then
 * posts a message without a colour, so the button has to read its own variable. m_hot drives the
 * highlight only; a choice goes by the mouse position.
 */
#include "windows/widgets/colour_grid_popup.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/colour_dialog.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kGridInset = 2;
constexpr int kSeparatorGap = 4;

}  // namespace

ColourGridPopup::ColourGridPopup(COLORREF* colour, QWidget* button)
    : QWidget(button, Qt::Popup), m_colour(colour), m_button(button) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Four columns of 18 and 4 more give 76, and 4 for the border makes 80; the height comes to 90 +
  // 28 + 4 = 122. The extra swatch starts at (56, 98), below the five rows.
  const int width = kColumns * kCellSize + 4;
  const int height = kRows * kCellSize + 28;
  setFixedSize(width + 4 * kBorder, height + 4 * kBorder);
  m_extraRect = QRect(kColumns * kCellSize - 16, kRows * kCellSize + 8, kCellSize, kCellSize);
  m_other = new QPushButton(LoadResourceString(kOtherTextId), this);
  SetControlId(m_other, kOtherId);
  m_other->setFont(button ? button->font() : font());
  connect(m_other, &QPushButton::clicked, this, [this] { OnOther(); });
}

// Cells are numbered row by row: cell 6 is column 2 of row 1, so its corner is at (38, 20).
QRect ColourGridPopup::CellRect(int cell) const {
  return QRect(kGridInset + (cell % kColumns) * kCellSize, kGridInset + (cell / kColumns) * kCellSize, kCellSize,
               kCellSize);
}

void ColourGridPopup::PlaceOther() {
  // With the extra swatch the button ends at x 54, just short of it; without it the button runs on
  // to 73.
  const int right = m_extraSwatch ? m_extraRect.left() - 2 : m_extraRect.right();
  m_other->setGeometry(QRect(QPoint(2, m_extraRect.top()), QPoint(right, m_extraRect.bottom())));
}

void ColourGridPopup::ShowUnder(const QRect& buttonRect) {
  // The table holds plain RGB values, so the top byte is dropped before the search.
  const COLORREF current = *m_colour & 0xFFFFFF;
  const auto it = std::find(kGridColours.begin(), kGridColours.end(), current);
  m_extraSwatch = it == kGridColours.end();
  m_hot = m_extraSwatch ? kExtraSwatch : static_cast<int>(it - kGridColours.begin());
  m_erase = true;
  PlaceOther();
  const QScreen* screen = m_button && m_button->screen() ? m_button->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
  QPoint place(buttonRect.left(), buttonRect.bottom() + 1);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow, when the popup is larger than the screen. On a screen 1920 wide starting at 0, the
  // left edge stops at 1840.
  place.rx() = std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width()));
  place.ry() = std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height()));
  move(place);
  show();
  setFocus(Qt::PopupFocusReason);
  update();
}

int ColourGridPopup::CellAt(QPoint point) const {
  for (int cell = 0; cell < kRows * kColumns; ++cell) {
    if (CellRect(cell).contains(point)) return cell;
  }
  if (m_extraSwatch && m_extraRect.contains(point)) return kExtraSwatch;
  // -1 already means the extra swatch, so a miss needs a value of its own.
  return -2;
}

void ColourGridPopup::mouseMoveEvent(QMouseEvent* event) {
  if (!rect().contains(event->position().toPoint())) return;
  m_erase = false;
  const int cell = CellAt(event->position().toPoint());
  if (cell != -2 && cell != m_hot) {
    m_hot = cell;
    update();
  }
}

void ColourGridPopup::mouseReleaseEvent(QMouseEvent* event) {
  hide();
  const int cell = CellAt(event->position().toPoint());
  // A release on the extra swatch or off the cells only closes the popup: no colour is written and
  // no message goes out.
  if (cell >= 0) {
    *m_colour = kGridColours[static_cast<std::size_t>(cell)];
    Choose();
  }
}

void ColourGridPopup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
  } else if (!event->text().isEmpty()) {
    m_other->setFocus();
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ColourGridPopup::Choose() { PostToWindow(m_button, kMsgPaletteColorPicked, 0, 0); }

void ColourGridPopup::OnOther() {
  hide();
  if (const std::optional<COLORREF> chosen = ChooseColourWithCustomColours(m_button, *m_colour)) *m_colour = *chosen;
  // Even a cancelled dialog reports, so that the index is read again.
  Choose();
}

void ColourGridPopup::PaintSwatch(QPainter& painter, const QRect& rect, COLORREF colour, bool hot) const {
  const QPalette palette = QApplication::palette();
  if (hot) {
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
  } else {
    painter.fillRect(rect, palette.color(QPalette::Button));
  }
  // An 18 pixel cell leaves 12 by 12 for the colour.
  const QRect inner = rect.adjusted(3, 3, -3, -3);
  painter.fillRect(inner, ToQColor(colour));
  // A sunken border in two steps.
  DrawEdge(painter, inner.adjusted(-1, -1, 0, 0), palette.color(QPalette::Dark), palette.color(QPalette::Light));
  DrawEdge(painter, inner.adjusted(0, 0, -1, -1), palette.color(QPalette::Shadow), palette.color(QPalette::Button));
}

void ColourGridPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette palette = QApplication::palette();
  if (m_erase) {
    painter.fillRect(rect(), palette.color(QPalette::Button));
    const int y = kRows * kCellSize + kGridInset + kSeparatorGap;
    painter.setPen(palette.color(QPalette::Shadow));
    painter.drawLine(2, y, width() - 3, y);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(2, y + 1, width() - 3, y + 1);
  }
  for (int cell = 0; cell < kRows * kColumns; ++cell) {
    PaintSwatch(painter, CellRect(cell), kGridColours[static_cast<std::size_t>(cell)], cell == m_hot);
  }
  if (m_extraSwatch) PaintSwatch(painter, m_extraRect, *m_colour, m_hot == kExtraSwatch);
}

}  // namespace vorrel
