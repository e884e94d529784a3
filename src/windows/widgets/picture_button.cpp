/*
 * Builds tool buttons and keeps the number of the bitmap for each in a dynamic property, which the
 * setter writes and the getter reads.
 */
#include "windows/widgets/picture_button.h"

#include "engine/platform/string_table.h"

#include <QToolButton>

namespace vorrel {

namespace {

constexpr char kBitmapProperty[] = "bitmap";

}  // namespace

QToolButton* MakePictureButton(QWidget* parent, int controlId, const QString& text, int tipId) {
  auto* button = new QToolButton(parent);
  // Id 2203 gives the name control2203, by which findChild can reach the button.
  button->setObjectName(QStringLiteral("control%1").arg(controlId));
  button->setText(text);
  button->setToolTip(LoadResourceString(tipId));
  return button;
}

void SetPictureButtonState(QToolButton& button, bool enabled, int enabledBitmap) {
  button.setEnabled(enabled);
  button.setProperty(kBitmapProperty, enabled ? enabledBitmap : enabledBitmap + 1);
}

// Gives 0 for a button whose state was not set yet.
int GetPictureButtonBitmap(const QToolButton& button) { return button.property(kBitmapProperty).toInt(); }

}  // namespace vorrel
