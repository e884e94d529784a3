#pragma once

// The small picture buttons of the list dialogs (Ins, Ch, Del, Up, Dn): a
// tool button named by its control id with a tool tip from the string
// table, showing one bitmap when enabled and the next number when not.

class QString;
class QToolButton;
class QWidget;

namespace vorrel {

QToolButton* MakePictureButton(QWidget* parent, int controlId, const QString& text, int tipId);
// Enables or disables the button and picks its bitmap.
void SetPictureButtonState(QToolButton& button, bool enabled, int enabledBitmap);
int GetPictureButtonBitmap(const QToolButton& button);

}  // namespace vorrel
