#pragma once

// The picture buttons of the line property pages: checkable tool buttons
// that show a small drawing of the choice (the line types, the corner
// forms, the text alignments) and keep their caption as the tip, grouped
// so that one of a group is checked at a time.

#include <QIcon>

class QAbstractButton;
class QButtonGroup;
class QToolButton;
class QWidget;

namespace vorrel {

// The drawings by their picture number.
enum LinePagePicture {
  kPictureRightAngled = 142,
  kPictureCurved = 143,
  kPictureSlanted = 144,
  kPictureSquareCorner = 145,
  kPictureArchedCorner = 146,
  kPictureSlantedCorner = 147,
  kPictureAlignLeft = 127,
  kPictureAlignRight = 128,
  kPictureAlignCenter = 129,
  kPictureReversedCurve = 270,
};

QIcon LinePageIcon(int picture);
// A checkable picture button with the caption of textId (0 for none) as its
// tip, the control id and the picture; added to group under index.
QToolButton* AddLinePictureButton(QWidget* page, QButtonGroup* group, int index, int textId, int id, int picture);
// Checks the button of index, or none when index has no button.
void CheckGroupButton(QButtonGroup* group, int index);

}  // namespace vorrel
