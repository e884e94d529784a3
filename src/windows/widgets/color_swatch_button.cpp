/*
 * Keeps a button's colour in step with an integer owned by its page. ClampIndex reads that integer
 * before painting and before the popup opens, so a change made by the page shows at the next
 * paint. The popup writes a choice straight into m_colour and reports it to OnMessage, which turns
 * the colour back into an index and then tells the parent.
 */
#include "windows/widgets/color_swatch_button.h"

#include "engine/util/palette.h"
#include "windows/widgets/colour_grid_popup.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"

#include <QApplication>
#include <QPainter>

namespace vorrel {

namespace {

constexpr int kArrowSize = 8;
constexpr int kBorder = 2;

}  // namespace

// Only the address is kept, so the integer has to outlive the button. A null pointer is accepted:
// the colour then lives in m_colour alone.
COLOR_BUTTON::COLOR_BUTTON(int* boundIndex, QWidget* parent) : QPushButton(parent), m_index(boundIndex) {
  ClampIndex();
  connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

COLOR_BUTTON::~COLOR_BUTTON() { DetachMessages(); }

// The picture holds two arrows side by side, the enabled one in its left 8 columns and the
// disabled one in the next 8.
void COLOR_BUTTON::LoadBitmaps() { m_arrows = LoadControlPicture(kSwatchArrowsId); }

void COLOR_BUTTON::ClampIndex() {
  if (!m_index) return;
  if (*m_index < 0 || *m_index >= kPaletteSize) *m_index = 0;
  m_colour = GetPaletteColor(*m_index);
}

void COLOR_BUTTON::OnClicked() {
  ClampIndex();
  // One popup is made at the first click and reused; as a child of the button it goes with it. It
  // holds the address of m_colour, so ClampIndex must have refreshed that value before ShowUnder
  // looks it up.
  if (!m_popup) m_popup = new ColourGridPopup(&m_colour, this);
  m_popup->ShowUnder(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

LRESULT COLOR_BUTTON::OnMessage(MessageId id, WPARAM, LPARAM) {
  if (id != kMsgPaletteColorPicked) return 0;
  // The bound entry stays when it still holds the colour (a cancelled
  // dialog, or an entry whose colour another one repeats); a colour outside
  // the palette gets a custom entry of its own (or the nearest one) rather
  // than silently turning into entry 0.
  if (m_index && GetPaletteColor(*m_index) != m_colour) *m_index = StorePaletteColor(m_colour);
  update();
  PostToWindow(parentWidget(), kMsgPaletteColorPicked, ControlIdOf(this), 0);
  return 1;
}

void COLOR_BUTTON::paintEvent(QPaintEvent*) {
  ClampIndex();
  QPainter painter(this);
  const QPalette palette = QApplication::palette();
  const bool pushed = isDown();
  const QRect client = rect();
  painter.fillRect(client, palette.color(QPalette::Button));
  const QColor light = palette.color(QPalette::Light);
  const QColor shadow = palette.color(QPalette::Dark);
  for (int i = 0; i < kBorder; ++i) {
    DrawEdge(painter, client.adjusted(i, i, -1 - i, -1 - i), pushed ? shadow : light, pushed ? light : shadow);
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(client.adjusted(kBorder + 1, kBorder + 1, -kBorder - 2, -kBorder - 2));
  }
  // The border and focus frame stay put; the arrow, the etched line and the swatch shift while
  // pushed.
  if (pushed) painter.translate(2, 2);
  const int right = client.right();
  if (!m_arrows.isNull()) {
    const QPoint at(right - kArrowSize - kArrowSize + 1, (client.height() - kArrowSize) / 2);
    if (isEnabled()) {
      painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      painter.drawImage(at, m_arrows, QRect(0, 0, kArrowSize, kArrowSize));
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
      painter.drawImage(at, m_arrows, QRect(kArrowSize, 0, kArrowSize, kArrowSize));
    }
  }
  painter.setPen(shadow);
  painter.drawLine(right - 10, kBorder + 2, right - 10, client.bottom() - kBorder - 2);
  painter.setPen(light);
  painter.drawLine(right - 9, kBorder + 2, right - 9, client.bottom() - kBorder - 2);
  if (isEnabled()) {
    const QRect swatch(QPoint(kBorder + 4, kBorder + 4), QPoint(right - 10 - 4, client.bottom() - kBorder - 4));
    painter.fillRect(swatch, ToQColor(m_colour));
    painter.setPen(Qt::black);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
  }
}

}  // namespace vorrel
