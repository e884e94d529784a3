#pragma once

// The windows around pictures: the picture file dialog, and reading and
// writing the shared user-shape pictures at start-up and exit with the user
// told when they cannot be saved.

#include <QString>

class QWidget;

namespace vorrel {

class PictureList;

// The dialog's filter: every picture file type, then all files.
QString PictureDialogFilter();

// Asks for a picture file ("Load Picture") and adds it to the list; the id,
// or 0 when the dialog was cancelled or the file does not load.
int LoadPictureFromDialog(PictureList& list, QWidget* parent);

// Start-up: the user-shape file of the user, else of the program folder.
void LoadUserShapePictures();
// Exit: writes the user-shape pictures and tells the user when that fails.
void SaveUserShapePictures(QWidget* parent);

}  // namespace vorrel
