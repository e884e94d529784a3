/*
 * Loads and saves the shared user-shape pictures through an Archive held in memory. Reading looks
 * in the user's folder first and then in the program's, while writing goes to the user's folder
 * alone. Failures come back as false from reading and as a message text from writing.
 */
#include "engine/model/user_shape_file.h"

#include "engine/model/picture_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/string_table.h"
#include "engine/platform/whole_file_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kUserShapeSaveFailedStringId = 6992;
constexpr int kFolderNotCreatedStringId = 6993;

QString FileIn(const QString& folder) {
  // An empty folder has to give an empty path, since QDir takes an empty name as the current
  // directory.
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kUserShapeFileName));
}

}  // namespace

UserShapeFolders UserShapeFolders::Standard() {
  return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), QCoreApplication::applicationDirPath()};
}

bool ReadUserShapeFile(PictureList& list, const UserShapeFolders& folders) {
  QString path = FileIn(folders.userData);
  // Only a missing user file leads to the program's copy; one that exists but cannot be opened
  // makes the read fail.
  if (path.isEmpty() || !QFile::exists(path)) path = FileIn(folders.program);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  Archive ar(file.readAll());
  // Read into a list of its own, so that an error halfway leaves the caller's list untouched.
  PictureList read;
  try {
    ReadPictures(ar, read);
  } catch (const ArchiveError&) {
    return false;
  }
  while (ListElement* e = read.GetFirst()) list.Add(read.Unlink(e));
  // The counter never goes back: 5 in the list and 12 in the file give 12.
  list.SetNextId(std::max(list.GetNextId(), read.GetNextId()));
  list.RenumberObjects();
  return true;
}

QString WriteUserShapeFile(PictureList& list, const UserShapeFolders& folders) {
  if (list.GetCount() == 0) return {};
  list.SetMarkAll(1);
  Archive ar;
  WritePictures(ar, list);

  const QString path = FileIn(folders.userData);
  QString error;
  if (path.isEmpty() || !QDir().mkpath(folders.userData)) {
    error = LoadResourceString(kFolderNotCreatedStringId);
  } else {
    error = WriteWholeFile(path, ar.Data()).reason;
  }
  if (error.isEmpty()) return {};
  return LoadResourceString(kUserShapeSaveFailedStringId).arg(QDir::toNativeSeparators(path), error);
}

}  // namespace vorrel
