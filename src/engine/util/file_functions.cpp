/*
 * Small independent helpers that test paths, take names apart and write whole files. The name
 * functions work on the text alone and never touch the disk, while the existence and drive tests
 * ask the file system. Picture and openable-file tests go through FileFilterList, which in turn
 * uses GetFileNamePart from here, so the two sources depend on each other.
 */
#include "engine/util/file_functions.h"

#include "engine/platform/whole_file_write.h"
#include "engine/util/file_filter_list.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace vorrel {

namespace {

// Gives -1 when there is no separator; callers add 1, which then makes the file name the whole
// path and the directory part empty.
qsizetype LastSeparator(const QString& path) { return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }

bool EndsWithNoCase(const QString& path, QLatin1StringView suffix) {
  return path.endsWith(suffix, Qt::CaseInsensitive);
}

}  // namespace

int PumpMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return 0;
}

int FileExists(const QString& path) {
  if (path.isEmpty()) return 0;
  const QFileInfo info(path);
  const QString pattern = info.fileName();
  // Without wildcards one query is enough. The link test is needed because exists() follows links
  // and is false for one whose target is gone.
  if (!pattern.contains(u'*') && !pattern.contains(u'?')) return info.exists() || info.isSymLink() ? 1 : 0;
  const QDir dir = info.dir();
  const QStringList matches =
      dir.entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::CaseSensitive);
  return matches.isEmpty() ? 0 : 1;
}

QString FindFileIgnoringCase(const QString& folder, const QString& name) {
  if (folder.isEmpty() || name.isEmpty()) return {};
  const QDir dir(folder);
  // An exact match is preferred, so where "A.txt" and "a.txt" both exist the spelling asked for
  // wins; only then is the folder scanned, and the first entry that matches is taken.
  if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
  for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

int IsDriveRoot(const QString& path) {
  if (path == QLatin1StringView("/")) return 1;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid()) continue;
    const QString root = volume.rootPath();
    // For a volume at "/mnt/x" both "/mnt/x" and "/mnt/x/" match; a path below it doesn't.
    if (path == root || (!root.endsWith(u'/') && path == root + u'/')) return 1;
  }
  return 0;
}

int IsDocumentFileName(const QString& path) { return EndsWithNoCase(path, QLatin1StringView(".vrd")) ? 1 : 0; }

int IsWordDocFileName(const QString& path) { return EndsWithNoCase(path, QLatin1StringView(".doc")) ? 1 : 0; }

int IsPictureFile(const QString& path) {
  return FileFilterList(FileFilterList::kPictures).GetFileType(path) != kFileTypeNone ? 1 : 0;
}

int IsOpenableFile(const QString& path) {
  return FileFilterList(FileFilterList::kOpenAnyDocument).GetFileType(path) != kFileTypeNone ? 1 : 0;
}

QString GetFileNamePart(const QString& path) { return path.mid(LastSeparator(path) + 1); }

QString GetDirectoryPart(const QString& path) { return path.left(LastSeparator(path) + 1); }

QString MakePathInDirectory(const QString& path, const QString& directory) {
  return directory + u'/' + GetFileNamePart(path);
}

QString RemoveFileExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  // Without a dot the result is empty, whereas ReplaceFileExtension keeps such a name; the two
  // aren't interchangeable.
  return dot < 0 ? QString() : name.left(dot);
}

QString ReplaceFileExtension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf(u'.');
  QString result = dot < 0 ? name : name.left(dot);
  if (!extension.isEmpty()) result += u'.' + extension.toLower();
  return result;
}

void SplitFileExtension(const QString& name1, const QString& name2, QString& ext1, QString& ext2) {
  const auto extensionOf = [](const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot);
  };
  ext1 = extensionOf(name1);
  ext2 = extensionOf(name2);
}

QString MakeTempSiblingName(const QString& path) {
  // The clamp covers names shorter than four characters: "a.c" gives "_TEMPa.c". An extension that
  // isn't three letters long is split elsewhere than at its dot.
  return path.left(qMax<qsizetype>(0, path.size() - 4)) + QStringLiteral("_TEMP") + path.right(4);
}

void DeleteFileQuietly(const QString& path) { QFile::remove(path); }

void WriteLogFile(const QString& path, const QString& text) {
  QString body = text.isEmpty() ? QStringLiteral("Empty log") : text;
  // Expects bare LF line ends; a CR LF already in the text would come out as CR CR LF.
  body.replace(u'\n', QStringLiteral("\r\n"));
  WriteWholeFile(path, body.toLocal8Bit());
}

int ExtractResourceToFile(int id, const QString& type, const QString& path) {
  QFile resource(QStringLiteral(":/vorrel/%1/%2").arg(type).arg(id));
  // Leaves before the target is touched, so a missing resource doesn't disturb an existing file.
  if (!resource.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = resource.readAll();
  return WriteWholeFile(path, bytes).Written() ? 1 : 0;
}

QString FormatCurrentDateTime() {
  return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

}  // namespace vorrel
