/*
 * Lets the user pick a colour from a palette grid with optional Automatic and custom boxes, by
 * mouse or keyboard, and reports to the receiver window. Open builds the popup, lays it out and
 * shows it; mouse moves and arrow keys then go through ChangeHot, which previews a newly hot cell.
 * End closes the popup and sends one final message, chosen or cancelled. m_initial is what a
 * cancel restores, m_current is what a choice sends, and m_chosen marks the cell that matched at
 * the start.
 */
#include "windows/widgets/colour_palette_popup.h"

#include "engine/util/palette.h"
#include "windows/widgets/colour_dialog.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"
#include "windows/widgets/last_chosen_color.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kPopupColourCount = 48;

void DrawBoxEdge(QPainter& painter, const QRect& rect, bool raised) {
  const QPalette palette = QApplication::palette();
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  DrawEdge(painter, rect, raised ? light : dark, raised ? dark : light);
}

}  // namespace

// Layout has to run before the popup is shown, since painting and hit testing use the rectangles
// it sets. The receiver is the Qt parent, but End deletes the popup on its own, so a plain copy of
// the returned pointer goes stale after that.
ColourPalettePopup* ColourPalettePopup::Open(QPoint screenPos, COLORREF initial, QWidget* receiver,
                                             const QString& automaticText, const QString& customText) {
  auto* popup = new ColourPalettePopup(initial, receiver, automaticText, customText);
  popup->Layout(screenPos);
  popup->show();
  popup->setFocus(Qt::PopupFocusReason);
  return popup;
}

ColourPalettePopup::ColourPalettePopup(COLORREF initial, QWidget* receiver, const QString& automaticText,
                                       const QString& customText)
    : QWidget(receiver, Qt::Popup),
      m_receiver(receiver),
      m_initial(initial),
      m_current(initial),
      m_automaticText(automaticText),
      m_customText(customText) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The list is read from the palette each time: the document's colours
  // may have changed since the last popup.
  for (int i = 0; i < kPopupColourCount; ++i) m_colours.push_back(GetPaletteColor(i));
  // Rounds up so that a partly filled last row counts: 50 cells in 8 columns would give 57 / 8 = 7
  // rows.
  m_rows = (GetCellCount() + kColumns - 1) / kColumns;
  // Automatic is matched first, and only when its box is shown. Otherwise the first palette entry
  // with the same value is marked, so the earlier of two equal entries wins; a colour not in the
  // list marks the custom box, or nothing without one.
  if (initial == kAutomaticColor && !automaticText.isEmpty()) {
    m_chosen = kAutomaticBox;
  } else {
    const auto it = std::find(m_colours.begin(), m_colours.end(), initial);
    m_chosen = it != m_colours.end() ? static_cast<int>(it - m_colours.begin())
                                     : (customText.isEmpty() ? kNoCell : kCustomBox);
  }
  m_hot = m_chosen;
}

// Sideways the popup is pushed back in, and the left edge wins if it is wider than the screen. At
// the bottom it flips above the receiver: at y 1000 on a screen 1080 high, a popup of 200 under a
// receiver of 22 moves to 1000 - 222 = 778 and ends where the receiver begins.
QPoint ColourPalettePopup::KeepOnScreen(const QRect& window, const QRect& screen, int receiverHeight) {
  QPoint place = window.topLeft();
  if (place.x() + window.width() > screen.right() + 1) place.rx() = screen.right() + 1 - window.width();
  if (place.x() < screen.left()) place.rx() = screen.left();
  if (place.y() + window.height() > screen.bottom() + 1) place.ry() -= receiverHeight + window.height();
  return place;
}

// Each box shown adds its text height and two margins. The custom box starts two margins below the
// grid, which leaves room for the separator line, and one margin remains beneath it.
void ColourPalettePopup::Layout(QPoint screenPos) {
  const QFontMetrics metrics(font());
  int textHeight = 0;
  for (const QString* text : {&m_automaticText, &m_customText}) {
    if (!text->isEmpty()) textHeight = std::max(textHeight, metrics.height() + 2 * kMargin);
  }
  const int gridWidth = kColumns * kBoxSize;
  int height = m_rows * kBoxSize + 2 * kMargin;
  int gridTop = kMargin;
  if (!m_automaticText.isEmpty()) {
    m_automaticRect = QRect(kMargin, kMargin, gridWidth, textHeight);
    gridTop += textHeight + 2 * kMargin;
    height += textHeight + 2 * kMargin;
  }
  if (!m_customText.isEmpty()) {
    m_customRect = QRect(kMargin, gridTop + m_rows * kBoxSize + 2 * kMargin, gridWidth, textHeight);
    height += textHeight + 2 * kMargin;
  }
  const QSize size(gridWidth + 2 * kMargin, height);
  const QScreen* screen = m_receiver && m_receiver->screen() ? m_receiver->screen() : QGuiApplication::primaryScreen();
  const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
  const int receiverHeight = m_receiver ? m_receiver->height() : 0;
  setGeometry(QRect(KeepOnScreen(QRect(screenPos, size), screenRect, receiverHeight), size));
}

QRect ColourPalettePopup::CellRect(int cell) const {
  // Has to give the same shift as gridTop in Layout: the Automatic box and two margins.
  const int top = m_automaticText.isEmpty() ? 0 : m_automaticRect.height() + 2 * kMargin;
  return QRect((cell % kColumns) * kBoxSize + kMargin, (cell / kColumns) * kBoxSize + kMargin + top, kBoxSize,
               kBoxSize);
}

int ColourPalettePopup::CellAt(QPoint point) const {
  if (!m_customText.isEmpty() && m_customRect.contains(point)) return kCustomBox;
  if (!m_automaticText.isEmpty() && m_automaticRect.contains(point)) return kAutomaticBox;
  for (int cell = 0; cell < GetCellCount(); ++cell) {
    if (CellRect(cell).contains(point)) return cell;
  }
  return kNoCell;
}

// kNoCell must not get here, as it would index the list; ChangeHot turns it away first. The custom
// box has no colour of its own until the dialog has run, so it previews the initial one.
COLORREF ColourPalettePopup::ColourOf(int cell) const {
  if (cell == kCustomBox) return m_initial;
  if (cell == kAutomaticBox) return kAutomaticColor;
  return m_colours[static_cast<std::size_t>(cell)];
}

void ColourPalettePopup::ChangeHot(int cell) {
  // Moving into a gap keeps the last hot cell, and staying in a cell sends no second preview.
  if (cell == m_hot || cell == kNoCell) return;
  m_hot = cell;
  update();
  const COLORREF colour = ColourOf(cell);
  if (cell != kCustomBox) m_current = colour;
  SendToWindow(m_receiver, kMsgColorHot, colour, 0);
}

// The keys walk a ring: Automatic, the grid cells, the custom box and back to Automatic, with
// absent boxes skipped. If the grid had 8 columns and 48 cells, Down from 39 would give 47, while
// Down from 42 would give 50, past the last cell, and go to the custom box.
int ColourPalettePopup::Next(int key, int from) const {
  const bool hasAutomatic = !m_automaticText.isEmpty();
  const bool hasCustom = !m_customText.isEmpty();
  const int last = GetCellCount() - 1;
  const int pastEnd = hasCustom ? kCustomBox : hasAutomatic ? kAutomaticBox : 0;
  const int beforeStart = hasAutomatic ? kAutomaticBox : hasCustom ? kCustomBox : last;
  const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
  if (from == kAutomaticBox) return forward ? 0 : (hasCustom ? kCustomBox : last);
  if (from == kCustomBox) return forward ? (hasAutomatic ? kAutomaticBox : 0) : last;
  if (from < 0) return forward ? 0 : last;
  switch (key) {
    case Qt::Key_Down:
      return from + kColumns <= last ? from + kColumns : pastEnd;
    case Qt::Key_Up:
      return from - kColumns >= 0 ? from - kColumns : beforeStart;
    case Qt::Key_Right:
      return from < last ? from + 1 : pastEnd;
    default:
      return from > 0 ? from - 1 : beforeStart;
  }
}

void ColourPalettePopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Left:
      ChangeHot(Next(event->key(), m_hot));
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      End(true);
      break;
    case Qt::Key_Escape:
      End(false);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ColourPalettePopup::mouseMoveEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (cell != kNoCell) ChangeHot(cell);
}

void ColourPalettePopup::mouseReleaseEvent(QMouseEvent* event) {
  // The release counts where it happens, even without a move before it.
  const int cell = CellAt(event->position().toPoint());
  if (cell != kNoCell) ChangeHot(cell);
  // A release in a gap inside the popup takes whatever is hot; one outside cancels.
  End(rect().contains(event->position().toPoint()));
}

void ColourPalettePopup::closeEvent(QCloseEvent* event) {
  // Closed from outside: a click elsewhere, or the program lost the focus.
  if (!m_ended && !m_dialogOpen) End(false);
  if (m_dialogOpen) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void ColourPalettePopup::End(bool ok) {
  // closeEvent can lead back here, so the first call to finish wins and the receiver hears of one
  // outcome. While the dialog runs, m_dialogOpen holds off further calls and makes closeEvent
  // refuse.
  if (m_ended || m_dialogOpen) return;
  if (ok && m_hot == kCustomBox) {
    m_dialogOpen = true;
    hide();
    const std::optional<COLORREF> chosen = ChooseColourWithCustomColours(m_receiver, m_initial);
    m_dialogOpen = false;
    if (chosen) {
      m_current = *chosen;
    } else {
      ok = false;
    }
  }
  m_ended = true;
  if (!ok) m_current = m_initial;
  SendToWindow(m_receiver, ok ? kMsgColorChosen : kMsgColorCancelled, m_current, 0);
  hide();
  // Deletion waits for the event loop, because End runs inside the popup's own event handlers.
  deleteLater();
}

void ColourPalettePopup::PaintCell(QPainter& painter, const QRect& rect, int cell) const {
  const QPalette palette = QApplication::palette();
  const bool hot = cell == m_hot;
  const bool chosen = cell == m_chosen;
  // The highlight fill marks the chosen cell only while it is not hot; when both fall together,
  // the two edges show it.
  painter.fillRect(rect, chosen && !hot ? palette.color(QPalette::Highlight) : palette.color(QPalette::Button));
  if (hot) DrawBoxEdge(painter, rect.adjusted(1, 1, -2, -2), true);
  if (chosen) DrawBoxEdge(painter, rect.adjusted(0, 0, -1, -1), false);
  const QRect inner = rect.adjusted(kMargin + 1, kMargin + 1, -kMargin - 1, -kMargin - 1);
  painter.fillRect(inner, ToQColor(m_colours[static_cast<std::size_t>(cell)]));
  painter.setPen(palette.color(QPalette::Dark));
  painter.drawRect(inner.adjusted(0, 0, -1, -1));
}

void ColourPalettePopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette palette = QApplication::palette();
  painter.fillRect(rect(), palette.color(QPalette::Button));
  if (!m_automaticText.isEmpty()) {
    const QRect box = m_automaticRect;
    const bool hot = m_hot == kAutomaticBox;
    const bool chosen = m_chosen == kAutomaticBox;
    painter.fillRect(box, chosen && !hot ? palette.color(QPalette::Highlight) : palette.color(QPalette::Button));
    if (hot) DrawBoxEdge(painter, box.adjusted(1, 1, -2, -2), true);
    if (chosen) DrawBoxEdge(painter, box.adjusted(0, 0, -1, -1), false);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(box.adjusted(2 * kMargin, 2 * kMargin, -2 * kMargin - 1, -2 * kMargin - 1));
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_automaticText);
  }
  for (int cell = 0; cell < GetCellCount(); ++cell) PaintCell(painter, CellRect(cell), cell);
  if (!m_customText.isEmpty()) {
    const QRect box = m_customRect;
    const bool hot = m_hot == kCustomBox;
    painter.fillRect(box, palette.color(QPalette::Button));
    if (hot) DrawBoxEdge(painter, box.adjusted(1, 1, -2, -2), true);
    if (m_chosen == kCustomBox) DrawBoxEdge(painter, box.adjusted(0, 0, -1, -1), false);
    const int left = box.left() + 2 * kMargin;
    const int right = box.right() - 2 * kMargin;
    painter.setPen(palette.color(QPalette::Dark));
    // The line sits one margin above the box, in the middle of the gap that Layout left.
    painter.drawLine(left, box.top() - kMargin, right, box.top() - kMargin);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(left, box.top() - kMargin + 1, right, box.top() - kMargin + 1);
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_customText);
  }
  DrawBoxEdge(painter, rect().adjusted(0, 0, -1, -1), true);
}

}  // namespace vorrel
