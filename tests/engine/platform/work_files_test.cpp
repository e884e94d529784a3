/*
 * Tests the per-user folder for temporary files, the fresh names made in it and the object that
 * owns one such file. MakeTempFileName creates the file and leaves its removal to the caller,
 * while WorkFile removes its own when it is destroyed. A refused extension shows as an empty path
 * from the first and as an invalid object from the second.
 */
#include "engine/platform/work_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

using vorrel::MakeTempFileName;
using vorrel::WorkFile;
using vorrel::WorkFolderPath;

TEST(WorkFiles, FolderIsPrivateToTheUserAndUnderTheTemporaryLocation) {
  const QString folder = WorkFolderPath();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("vorrel-"));
  struct stat info {};
  // lstat does not follow links, so a symbolic link to a directory would fail the S_ISDIR check
  // below.
  ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, getuid());
  EXPECT_EQ(WorkFolderPath(), folder);
}

TEST(WorkFiles, NamesAreFreshEmptyFilesInThePrivateFolder) {
  QSet<QString> names;
  for (int i = 0; i < 200; ++i) {
    const QString path = MakeTempFileName("UND");
    ASSERT_FALSE(path.isEmpty());
    const QFileInfo info(path);
    EXPECT_EQ(info.absolutePath(), WorkFolderPath());
    EXPECT_TRUE(info.fileName().startsWith('~'));
    EXPECT_EQ(info.suffix(), "UND");
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(info.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
    EXPECT_FALSE(names.contains(path));
    names.insert(path);
  }
  // Removed only after the loop, so each name is made while the earlier files still exist.
  for (const QString& path : names) QFile::remove(path);
}

TEST(WorkFiles, RefusesExtensionsThatCouldLeaveTheFolder) {
  for (const char* ext : {"../x", "a/b", "x y", "bmp.", "\xc3\xa9"}) {
    EXPECT_TRUE(MakeTempFileName(QString::fromUtf8(ext)).isEmpty()) << ext;
  }
  // No extension at all is allowed, unlike the malformed ones above.
  const QString bare = MakeTempFileName(QString());
  EXPECT_FALSE(bare.isEmpty());
  QFile::remove(bare);
}

TEST(WorkFiles, WorkFileIsRemovedWhenItGoes) {
  // Declared outside the block so the path can still be checked once the WorkFile is gone.
  QString path;
  {
    WorkFile file("bmp");
    ASSERT_TRUE(file.IsValid());
    path = file.Path();
    EXPECT_TRUE(QFileInfo::exists(path));
  }
  EXPECT_FALSE(QFileInfo::exists(path));
  WorkFile refused("a/b");
  EXPECT_FALSE(refused.IsValid());
}
