/*
 * Draws the small pictures of the font and colour controls and of the tool bars in code, making a
 * fresh image at each call. LoadControlPicture picks a drawing by picture number, and
 * ToolBarButtonPicture maps a command to one of those numbers or to a drawing of its own. Other
 * commands fall through to an SVG in the program's resources. A number or command without a
 * picture gives a null image, which callers must expect.
 */
#include "windows/widgets/control_pictures.h"

#include "windows/widgets/format_tool_bar.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace vorrel {

namespace {

constexpr QSize kButtonSize(16, 15);
constexpr QSize kColourPictureSize(13, 13);
const QColor kDisabledGrey(128, 128, 128);

// The fill is needed because a new QImage holds uninitialised pixels. It makes these pictures
// opaque white, unlike those of CommandPicture.
QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// A letter in the style it stands for, as the style buttons show it.
QImage StyledLetter(QChar letter, int kind) {
  QImage image = Blank(kButtonSize);
  QPainter painter(&image);
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(12);
  // The kinds exclude one another: 1 is bold, 2 italic, 3 underlined and 4 struck out, so each
  // letter shows just one style.
  font.setBold(kind == 1);
  font.setItalic(kind == 2);
  font.setUnderline(kind == 3);
  font.setStrikeOut(kind == 4);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(QPoint(0, 0), kButtonSize), Qt::AlignCenter, QString(letter));
  return image;
}

// The device glyph is a small printer, the TrueType glyph two overlapping Ts.
QImage FontTypeGlyphs() {
  QImage image = Blank(QSize(32, 15));
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.drawRect(2, 6, 11, 5);
  painter.fillRect(4, 2, 7, 4, Qt::black);
  painter.fillRect(4, 11, 7, 2, QColor(128, 128, 128));
  const auto drawT = [&painter](int x, int y, const QColor& colour) {
    painter.fillRect(x, y, 8, 2, colour);
    painter.fillRect(x + 3, y, 2, 9, colour);
  };
  // The grey T goes first so that the black one, four pixels right and three down, covers it where
  // they cross. Both stay in the right half, from x 16 on, which is the TrueType glyph's cell.
  drawT(17, 2, QColor(128, 128, 128));
  drawT(21, 5, Qt::black);
  return image;
}

// The parity of the id tells the form: even is enabled, odd is disabled. Id 385 gives base 384,
// the text colour picture, drawn in grey. A new picture must therefore have an even base number,
// with the next one left for its disabled form.
QImage ColourPicture(int id) {
  const bool disabled = (id % 2) == 1;
  const int base = disabled ? id - 1 : id;
  QImage image = Blank(kColourPictureSize);
  QPainter painter(&image);
  // Without smoothing the slanted strokes stay whole pixels of the one ink colour, which keeps
  // them crisp at 13 x 13.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor ink = disabled ? kDisabledGrey : QColor(Qt::black);
  painter.setPen(ink);
  if (base == kTextColourPictureId) {
    // A letter A.
    painter.drawLine(2, 10, 6, 1);
    painter.drawLine(6, 1, 10, 10);
    painter.drawLine(4, 7, 8, 7);
  } else if (base == kFillColourPictureId) {
    // A paint bucket tipped to pour.
    QPainterPath bucket;
    bucket.moveTo(2, 6);
    bucket.lineTo(6, 2);
    bucket.lineTo(10, 6);
    bucket.lineTo(6, 10);
    bucket.closeSubpath();
    painter.drawPath(bucket);
    painter.drawLine(11, 7, 11, 10);
  } else {
    // A pen, nib at the bottom left.
    painter.drawLine(2, 10, 10, 2);
    painter.drawLine(3, 11, 11, 3);
    painter.drawLine(1, 11, 3, 11);
  }
  return image;
}

// Two arrows side by side in cells of eight pixels, the enabled one first, so the caller chooses a
// state by its x offset.
QImage SwatchArrows() {
  QImage image = Blank(QSize(16, 8));
  QPainter painter(&image);
  for (int cell = 0; cell < 2; ++cell) {
    const QColor colour = cell == 0 ? QColor(Qt::black) : kDisabledGrey;
    // Each row starts one pixel further in and is two shorter: widths 7, 5, 3 and 1 at y 2 to 5,
    // which makes a triangle pointing down. The second cell's top row starts at x 9.
    for (int row = 0; row < 4; ++row) painter.fillRect(cell * 8 + 1 + row, 2 + row, 7 - 2 * row, 1, colour);
  }
  return image;
}

// Three or four lines placed as the alignment puts them.
QImage AlignmentPicture(int alignment) {
  QImage image = Blank(kButtonSize);
  QPainter painter(&image);
  for (int line = 0; line < 5; ++line) {
    const int width = line % 2 ? 8 : 12;
    // Long lines of 12 and short ones of 8 alternate within a margin of two pixels. The long ones
    // start at x 2 in every alignment, so only the short ones tell them apart: x 2 for left (0), 4
    // for centre (1) and 6 for right.
    const int x = alignment == 0 ? 2 : alignment == 1 ? (16 - width) / 2 : 14 - width;
    painter.fillRect(x, 2 + 2 * line, width, 1, Qt::black);
  }
  return image;
}

QImage BulletsPicture() {
  QImage image = Blank(kButtonSize);
  QPainter painter(&image);
  for (int line = 0; line < 3; ++line) {
    // Bullet and line share their top row, at y 3, 7 and 11.
    painter.fillRect(2, 3 + 4 * line, 2, 2, Qt::black);
    painter.fillRect(6, 3 + 4 * line, 8, 1, Qt::black);
  }
  return image;
}

QImage SpellingPicture() {
  QImage image = Blank(kButtonSize);
  QPainter painter(&image);
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(7);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 16, 8), Qt::AlignCenter, QStringLiteral("ABC"));
  // The tick is drawn after the letters with a pen two pixels wide, as a short stroke down and a
  // longer one up to the right.
  painter.setPen(QPen(QColor(0, 128, 0), 2));
  painter.drawLine(3, 11, 6, 13);
  painter.drawLine(6, 13, 13, 8);
  return image;
}

// The pictures of the main window's bars, drawn as small vector pictures
// kept with the bars' button tables.
QImage CommandPicture(int command) {
  const QString path = QStringLiteral(":/vorrel/toolbars/pictures/%1.svg").arg(command);
  // Checked first so that a command without a picture gives a null image and no renderer is made
  // for a missing file.
  if (!QFile::exists(path)) return {};
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QImage image(kButtonSize, QImage::Format_ARGB32_Premultiplied);
  // Transparent rather than white, so the button's own background shows around the drawing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(kButtonSize)));
  return image;
}

}  // namespace

// The style buttons count up from kBoldPictureId, and each colour picture takes two numbers, the
// second for its disabled form. ColourPicture gets the id unchanged because it reads the state
// from it.
QImage LoadControlPicture(int id) {
  switch (id) {
    case kFontTypeGlyphsId:
      return FontTypeGlyphs();
    case kBoldPictureId:
      return StyledLetter(u'B', 1);
    case kBoldPictureId + 1:
      return StyledLetter(u'I', 2);
    case kBoldPictureId + 2:
      return StyledLetter(u'U', 3);
    case kBoldPictureId + 3:
      return StyledLetter(u'S', 4);
    case kTextColourPictureId:
    case kTextColourPictureId + 1:
    case kFillColourPictureId:
    case kFillColourPictureId + 1:
    case kLineColourPictureId:
    case kLineColourPictureId + 1:
      return ColourPicture(id);
    case kSwatchArrowsId:
      return SwatchArrows();
    default:
      return {};
  }
}

// The second colour is drawn last, so it also takes the bottom left and top right corners, where
// the lines meet. The frame lies on the outermost pixels inside the rectangle. The painter is left
// with the second colour as its pen.
void DrawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
  painter.setPen(topLeft);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

QImage ToolBarButtonPicture(int command) {
  switch (command) {
    case FormatToolBar::kBoldId:
      return LoadControlPicture(kBoldPictureId);
    case FormatToolBar::kItalicId:
      return LoadControlPicture(kBoldPictureId + 1);
    case FormatToolBar::kUnderlineId:
      return LoadControlPicture(kBoldPictureId + 2);
    case FormatToolBar::kBulletsId:
      return BulletsPicture();
    case FormatToolBar::kAlignLeftId:
    case FormatToolBar::kAlignCentreId:
    case FormatToolBar::kAlignRightId:
      // Turns the command into 0, 1 or 2, which needs the three alignment ids to be consecutive in
      // the order left, centre, right.
      return AlignmentPicture(command - FormatToolBar::kAlignLeftId);
    case FormatToolBar::kSpellId:
      return SpellingPicture();
    default:
      return CommandPicture(command);
  }
}

}  // namespace vorrel
