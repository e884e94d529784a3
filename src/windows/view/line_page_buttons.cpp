/*
 * Draws the small line pictures, puts them on checkable tool buttons and keeps a button group's
 * check marks in step with a stored index. AddLinePictureButton registers each button under its
 * index, and CheckGroupButton later finds it by that same number, so the index links a page's
 * value to the picture shown as checked.
 */
#include "windows/view/line_page_buttons.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace vorrel {

namespace {
constexpr int kLinePictureSide = 24;
}  // namespace

QIcon LinePageIcon(int picture) {
  QPixmap pixmap(kLinePictureSide, kLinePictureSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::NoBrush);
  QPainterPath path;
  switch (picture) {
    case kPictureRightAngled:
      path.moveTo(4, 4);
      path.lineTo(4, 12);
      path.lineTo(20, 12);
      path.lineTo(20, 20);
      break;
    case kPictureSlanted:
      path.moveTo(4, 4);
      path.lineTo(20, 20);
      break;
    case kPictureCurved:
      path.moveTo(4, 4);
      // The control points lie straight below the start and straight above the end, so the curve
      // leaves and arrives vertically; the reversed curve below does both horizontally.
      path.cubicTo(4, 16, 20, 8, 20, 20);
      break;
    case kPictureReversedCurve:
      path.moveTo(4, 4);
      path.cubicTo(16, 4, 8, 20, 20, 20);
      break;
    case kPictureSquareCorner:
      path.moveTo(4, 4);
      path.lineTo(4, 20);
      path.lineTo(20, 20);
      break;
    case kPictureArchedCorner:
      path.moveTo(4, 4);
      path.lineTo(4, 12);
      path.quadTo(4, 20, 12, 20);
      path.lineTo(20, 20);
      break;
    case kPictureSlantedCorner:
      path.moveTo(4, 4);
      path.lineTo(4, 13);
      path.lineTo(11, 20);
      path.lineTo(20, 20);
      break;
    default: {
      // Text lines aligned left, centred or right.
      const int widths[3] = {16, 10, 14};
      for (int i = 0; i < 3; ++i) {
        const int w = widths[i];
        // With a width of 10 the line starts at x 4 when aligned left, at 10 when aligned right
        // and at 7 when centred; a picture number without a case of its own is drawn centred.
        const int left = picture == kPictureAlignLeft ? 4 : (picture == kPictureAlignRight ? 20 - w : 12 - w / 2);
        path.moveTo(left, 6 + i * 6);
        path.lineTo(left + w, 6 + i * 6);
      }
      break;
    }
  }
  painter.drawPath(path);
  return QIcon(pixmap);
}

QToolButton* AddLinePictureButton(QWidget* page, QButtonGroup* group, int index, int textId, int id, int picture) {
  auto* button = new QToolButton(page);
  if (textId != 0) {
    button->setText(LoadResourceString(textId));
    button->setToolTip(button->text());
  }
  button->setIcon(LinePageIcon(picture));
  button->setIconSize(QSize(kLinePictureSide, kLinePictureSide));
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SetControlId(button, id);
  group->addButton(button, index);
  return button;
}

void CheckGroupButton(QButtonGroup* group, int index) {
  // An exclusive group cannot uncheck its last button by itself.
  group->setExclusive(false);
  // setChecked does not raise the group's idClicked signal, so a page can show loaded values
  // without running its click handlers.
  for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == index);
  group->setExclusive(true);
}

}  // namespace vorrel
