/*
 * Draws a push button split into a colour part and an arrow part, and turns clicks and popup
 * answers into messages to the parent window. mouseReleaseEvent notes where the mouse went up;
 * OnClicked compares that point with SwatchRect and either posts a command or opens the popup. The
 * popup answers through OnMessage, which hands a choice, a cancel or a preview to its handler.
 * m_popupOpen lasts from the click to the choice or cancel and keeps the button drawn pushed and
 * focused.
 */
#include "windows/widgets/color_button.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/colour_palette_popup.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace vorrel {

namespace {

constexpr int kAutomaticTextId = 40620;
constexpr int kMoreColorsTextId = 40600;
constexpr int kArrowWidth = 4;
constexpr int kBarHeight = 4;

// The application workspace's colour: what Automatic draws until a caller
// names its own default.
COLORREF WorkspaceColour() { return FromQColor(QApplication::palette().color(QPalette::Dark)); }

// Where the drawn parts go, before the pushed shift.
struct ButtonLayout {
  QRect area;  // left of the arrow and its edge
  int arrowLeft;
  int etchX;
};

// Measures from the right edge inwards, so the colour part takes what is left. A client 60 wide
// has right() 59, which puts the arrow at 53, the etched line at 50 and the last column of the
// area at 45.
ButtonLayout LayOut(const QRect& client) {
  ButtonLayout layout;
  layout.arrowLeft = client.right() - CColorButton::kEdge - kArrowWidth;
  layout.etchX = layout.arrowLeft - CColorButton::kEdge - 1;
  layout.area =
      QRect(QPoint(client.left(), client.top()), QPoint(layout.etchX - (2 * CColorButton::kEdge + 1), client.bottom()));
  return layout;
}

}  // namespace

CColorButton::CColorButton(QWidget* parent)
    : QPushButton(parent),
      m_defaultColour(WorkspaceColour()),
      m_automaticText(LoadResourceString(kAutomaticTextId)),
      m_customText(LoadResourceString(kMoreColorsTextId)) {
  connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

CColorButton::~CColorButton() { DetachMessages(); }

ColourPalettePopup* CColorButton::GetPopup() const { return m_popup; }

// A failed load returns before any member changes, so the picture in use stays. The disabled
// picture may be null; paintEvent then draws the normal one instead.
bool CColorButton::LoadBitmaps(int id) {
  QImage picture = LoadControlPicture(id);
  if (picture.isNull()) return false;
  m_picture = std::move(picture);
  m_pictureId = id;
  m_disabledPicture = LoadControlPicture(id + 1);
  update();
  return true;
}

void CColorButton::SetColor(COLORREF colour) {
  m_colour = colour;
  repaint();
}

void CColorButton::SetTexts(const QString& automaticText, const QString& customText) {
  m_automaticText = automaticText;
  m_customText = customText;
}

// Serves both paintEvent and the hit test in OnClicked, so under a picture only the thin bar
// counts as the swatch. At 60 by 22 the plain swatch spans x 2 to 45 and y 2 to 19, while the bar
// starts at (4, 15) and is 40 wide.
QRect CColorButton::SwatchRect() const {
  const QRect area = LayOut(rect()).area;
  if (m_pictureId < 0) return area.adjusted(kEdge, kEdge, 0, -kEdge);
  return QRect(area.left() + 4, area.bottom() - kEdge - kBarHeight, std::max(0, area.width() - 6), kBarHeight);
}

// The base class emits clicked() while it handles the release, so the point has to be stored
// before that call. It is cleared afterwards, so a later click from the keyboard falls back to the
// cursor position.
void CColorButton::mouseReleaseEvent(QMouseEvent* event) {
  m_releasedAt = event->position().toPoint();
  QPushButton::mouseReleaseEvent(event);
  m_releasedAt.reset();
}

void CColorButton::OnClicked() {
  m_popupOpen = true;
  const QPoint pointer = m_releasedAt ? *m_releasedAt : mapFromGlobal(QCursor::pos());
  if (SwatchRect().contains(pointer)) {
    m_popupOpen = false;
    PostToWindow(parentWidget(), kMsgCommand, ControlIdOf(this), 0);
    return;
  }
  OpenPopup();
}

void CColorButton::OpenPopup() {
  update();
  // The popup deletes itself when it ends, and the QPointer then turns null.
  m_popup = ColourPalettePopup::Open(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)), m_colour, this, m_automaticText,
                                     m_customText);
}

void CColorButton::RememberChoice(COLORREF colour) {
  if (m_kind >= kTextColorKind && m_kind <= kLineColorKind) SetLastChosenColor(m_kind, colour);
}

void CColorButton::SendToParent(MessageId id, COLORREF colour) {
  SendToWindow(parentWidget(), id, colour, ControlIdOf(this));
}

void CColorButton::OnSelEndOK(COLORREF colour) {
  m_popupOpen = false;
  SetColor(colour);
  RememberChoice(colour);
  PostToWindow(parentWidget(), kMsgCommand, ControlIdOf(this), 0);
}

// The popup passes back the colour it was opened with. The parent gets two messages in order, the
// end of the choice and then the cancel.
void CColorButton::OnSelEndCancel(COLORREF colour) {
  m_popupOpen = false;
  SetColor(colour);
  SendToParent(kMsgColorChoiceEnded, colour);
  SendToParent(kMsgColorCancelled, colour);
}

void CColorButton::OnPreview(COLORREF colour) { SendToParent(kMsgColorHot, colour); }

LRESULT CColorButton::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  const auto colour = static_cast<COLORREF>(wParam);
  switch (id) {
    case kMsgColorChosen:
      OnSelEndOK(colour);
      return 1;
    case kMsgColorCancelled:
      OnSelEndCancel(colour);
      return 1;
    case kMsgColorHot:
      OnPreview(colour);
      return 1;
    default:
      return 0;
  }
}

void CColorButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette palette = QApplication::palette();
  const bool enabled = isEnabled();
  const bool pushed = isDown() || m_popupOpen;
  const bool focused = hasFocus() || m_popupOpen;
  painter.fillRect(rect(), palette.color(QPalette::Button));
  if (pushed) painter.translate(1, 1);

  const ButtonLayout layout = LayOut(rect());
  // The arrow, centred by height, and the etched edge beside it.
  const int middle = rect().height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(enabled ? QColor(Qt::black) : palette.color(QPalette::Disabled, QPalette::WindowText));
  const QPointF arrow[] = {QPointF(layout.arrowLeft, middle - 1), QPointF(layout.arrowLeft + kArrowWidth, middle - 1),
                           QPointF(layout.arrowLeft + kArrowWidth / 2.0, middle + 1)};
  painter.drawPolygon(arrow, 3);
  painter.setPen(palette.color(QPalette::Dark));
  painter.drawLine(layout.etchX, kEdge + 1, layout.etchX, rect().height() - kEdge - 2);
  painter.setPen(palette.color(QPalette::Light));
  painter.drawLine(layout.etchX + 1, kEdge + 1, layout.etchX + 1, rect().height() - kEdge - 2);

  const QRect swatch = SwatchRect();
  const QColor colour = ToQColor(GetEffectiveColor());
  if (m_pictureId < 0) {
    if (enabled) {
      painter.fillRect(swatch, colour);
      painter.setPen(Qt::black);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
  } else {
    painter.fillRect(swatch, enabled ? colour : palette.color(QPalette::Disabled, QPalette::WindowText));
    const QImage& picture = enabled || m_disabledPicture.isNull() ? m_picture : m_disabledPicture;
    // ANDing the pixels lets white parts of the picture show the background and keeps black parts
    // black. The mode must go back to SourceOver before the focus frame is drawn.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(QPoint((layout.area.width() - kPictureSize) / 2 + 1, 2), picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (focused) {
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -3, -2));
  }
}

}  // namespace vorrel
