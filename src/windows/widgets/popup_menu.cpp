/*
 * Fills a menu with one action per bullet style and paints the rows itself instead of leaving them
 * to the widget style. An action's position in the menu is its bullet number, which gives its
 * command id, its character and, compared with the file-wide bullet in use, its red colour.
 * Painting reads that number afresh, so a change shows at the next repaint.
 */
#include "windows/widgets/popup_menu.h"

#include "engine/platform/colorref.h"
#include "engine/platform/font.h"
#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/util/font_table.h"
#include "windows/widgets/display_dc.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>

namespace vorrel {

namespace {

int g_bulletInUse = 0;

// Negative as in a Windows LOGFONT: the height of the characters, not of the line cell.
constexpr int kBulletHeight = -12;

LogFont BulletLogFont() {
  LogFont font;
  InitDefaultLogFont(font);
  font.height = kBulletHeight;
  font.charSet = 2;  // symbol
  font.faceName.clear();
  return font;
}

}  // namespace

int GetBulletInUse() { return g_bulletInUse; }

void SetBulletInUse(int n) {
  // A number out of range is ignored and the earlier bullet stays in use.
  if (n >= 0 && n < PopupMenu::kBulletCount) g_bulletInUse = n;
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {
  for (int n = 0; n < kBulletCount; ++n) {
    QAction* action = addAction(QString(BulletCharacter(n)));
    // The ids run on from the first: style 3 has 33207.
    action->setData(kFirstBulletId + n);
    action->setObjectName(QStringLiteral("command%1").arg(kFirstBulletId + n));
  }
  setFont(BulletFont());
}

QChar PopupMenu::BulletCharacter(int n) {
  return n >= 0 && n < kBulletCount ? GetBulletGlyph(GetBulletSymbolCode(n)) : QChar(u' ');
}

QFont PopupMenu::BulletFont() {
  QFont font = Font::FromLogFont(BulletLogFont()).toQFont();
  // DejaVu Sans is asked for first; the font record's own family is the fallback.
  font.setFamilies({QStringLiteral("DejaVu Sans"), font.family()});
  return font;
}

QSize PopupMenu::MeasureItem(int n) const {
  DisplayDC dc;
  const Size extent = dc.GetTextExtent(QString(BulletCharacter(n)));
  return QSize(extent.cx, extent.cy);
}

void PopupMenu::PaintItem(QPainter& painter, int n, const QRect& rect, bool highlighted, bool focused) const {
  painter.save();
  const QPalette& colours = palette();
  painter.fillRect(rect, highlighted ? colours.highlight() : colours.base());
  QColor text = colours.text().color();
  // The highlight goes first: the bullet in use is red only while its row is not highlighted.
  if (highlighted) {
    text = colours.highlightedText().color();
  } else if (n == GetBulletInUse()) {
    text = QColor(255, 0, 0);
  }
  painter.setPen(text);
  painter.setFont(BulletFont());
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, QString(BulletCharacter(n)));
  if (focused) {
    painter.setPen(QPen(colours.text().color(), 1, Qt::DotLine));
    // With a pen 1 wide, drawRect reaches one pixel past the width and height, so both are cut by
    // 1 to stay inside the row.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void PopupMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  const QList<QAction*> items = actions();
  for (int n = 0; n < items.size(); ++n) {
    const bool highlighted = items[n] == activeAction();
    PaintItem(painter, n, actionGeometry(items[n]), highlighted, highlighted);
  }
}

}  // namespace vorrel
