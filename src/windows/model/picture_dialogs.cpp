/*
 * Asks the user for a picture file and adds it to a list, and reads and writes the shared
 * user-shape pictures. LoadPictureFromDialog offers the patterns gathered by PictureDialogFilter
 * and hands the chosen path to the list. The user-shape pair works on the same list and the same
 * standard folders.
 */
#include "windows/model/picture_dialogs.h"

#include "engine/model/picture_list.h"
#include "engine/model/user_shape_file.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_filter_list.h"
#include "windows/widgets/message_box_notice.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>

namespace vorrel {

namespace {

constexpr int kLoadPictureStringId = 6015;
constexpr int kPictureFilesStringId = 6994;
constexpr int kAllFilesStringId = 6995;

}  // namespace

QString PictureDialogFilter() {
  QStringList patterns;
  // The table carries no length; the row with id kFileTypeNone ends it.
  for (const FileFilterList::FileType* row = FileFilterList::GetTypeTable(FileFilterList::kPictures);
       row->id != kFileTypeNone; ++row) {
    patterns << QStringLiteral("*.") + QString::fromLatin1(row->extension).toLower();
  }
  // Image files the readers take beyond the listed types.
  for (const char* extra : {"png", "gif", "jpeg"}) {
    if (QImageReader::supportedImageFormats().contains(extra)) patterns << QStringLiteral("*.") + QLatin1String(extra);
  }
  // An extra such as jpeg may also be a listed type, and each pattern is to appear once.
  patterns.removeDuplicates();
  // One arg call fills all three markers, so a percent sign inside a text is not taken for a
  // marker.
  return QStringLiteral("%1 (%2);;%3 (*)")
      .arg(LoadResourceString(kPictureFilesStringId), patterns.join(u' '), LoadResourceString(kAllFilesStringId));
}

int LoadPictureFromDialog(PictureList& list, QWidget* parent) {
  const QString path =
      QFileDialog::getOpenFileName(parent, LoadResourceString(kLoadPictureStringId), QString(), PictureDialogFilter());
  if (path.isEmpty()) return 0;
  MessageBoxNotice notice(parent);
  return list.LoadFromFile(path, &notice);
}

void LoadUserShapePictures() { ReadUserShapeFile(UserShapePictures(), UserShapeFolders::Standard()); }

void SaveUserShapePictures(QWidget* parent) {
  const QString message = WriteUserShapeFile(UserShapePictures(), UserShapeFolders::Standard());
  if (!message.isEmpty()) QMessageBox::warning(parent, QString(), message);
}

}  // namespace vorrel
