#pragma once

// The file of the shared user-shape pictures. It is written to the user's
// own data folder, since the program folder is read-only for users, and read
// from there first; a program folder that ships one serves as a fallback.

#include <QString>

namespace vorrel {

class PictureList;

inline constexpr char kUserShapeFileName[] = "user_shapes.shp";

struct UserShapeFolders {
  QString userData;
  QString program;

  // The per-user application data folder and the folder of the program.
  static UserShapeFolders Standard();
};

// Appends the file's pictures to the list and renumbers it. False when there
// is no file, it cannot be read or it is damaged; nothing of a damaged file
// is kept.
bool ReadUserShapeFile(PictureList& list, const UserShapeFolders& folders);

// Marks every picture and writes the list to the user's file; an empty list
// writes nothing. Gives an empty text on success, else the message for the
// user.
QString WriteUserShapeFile(PictureList& list, const UserShapeFolders& folders);

}  // namespace vorrel
