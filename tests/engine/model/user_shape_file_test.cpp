/*
 * Checks saving a list of user shapes to a file and reading it back, with a user folder that takes
 * precedence over a program folder. The fixture places both folders under a temporary root, so the
 * tests touch no real user data. Writing answers with an empty string on success and with a
 * message otherwise, while reading answers with a bool. The later tests cover missing, damaged and
 * unwritable files, and a write that runs into a size limit.
 */
#include "engine/model/picture_list.h"
#include "engine/model/user_shape_file.h"
#include "support/child_process.h"
#include "support/file_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

class UserShapeFile : public ::testing::Test {
 protected:
  UserShapeFile() {
    m_folders.userData = m_root.filePath("data/vorrel");
    m_folders.program = m_root.filePath("program");
    // Only the program folder is made. The user folder stays missing, so the first write has to
    // create it, and a later test can put a file in its place.
    QDir().mkpath(m_folders.program);
  }

  // Writes a list of the given pictures into a folder as its user-shape file.
  void WriteFileInto(const QString& folder, std::initializer_list<const char*> pictures) {
    PictureList list;
    for (const char* bytes : pictures) list.AddFromBits(bytes, kImageFilePicture);
    // The writer saves to the userData folder, so naming another folder there is what lets this
    // helper fill the program folder too.
    UserShapeFolders where;
    where.userData = folder;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(WriteUserShapeFile(list, where), QString());
  }

  static std::vector<QByteArray> Contents(PictureList& list) {
    std::vector<QByteArray> out;
    // First and Next move a position kept in the list, which is why the list is not const.
    for (Picture* p = list.First(); p; p = list.Next()) out.push_back(p->GetData());
    return out;
  }

  QTemporaryDir m_root;
  UserShapeFolders m_folders;
};

}  // namespace

TEST_F(UserShapeFile, WrittenToTheUserFolderAndReadBackRenumbered) {
  PictureList list;
  list.AddFromBits("a", kImageFilePicture);
  list.AddFromBits("b", kEnhancedMetafilePicture);
  list.SetMarkAll(0);
  ASSERT_EQ(WriteUserShapeFile(list, m_folders), QString());
  EXPECT_TRUE(QFile::exists(QDir(m_folders.userData).filePath("user_shapes.shp")));

  PictureList read;
  ASSERT_TRUE(ReadUserShapeFile(read, m_folders));
  EXPECT_EQ(Contents(read), (std::vector<QByteArray>{"a", "b"}));
  // The ids follow the position in the list that was read, so the second picture has id 1.
  EXPECT_EQ(read.SetPosition(1)->GetId(), 1);
  EXPECT_EQ(read.SetPosition(1)->GetKind(), kEnhancedMetafilePicture);
}

TEST_F(UserShapeFile, TheUserFileComesBeforeTheProgramFolder) {
  WriteFileInto(m_folders.program, {"shipped"});
  PictureList fallback;
  ASSERT_TRUE(ReadUserShapeFile(fallback, m_folders));
  EXPECT_EQ(Contents(fallback), (std::vector<QByteArray>{"shipped"}));

  WriteFileInto(m_folders.userData, {"mine"});
  PictureList own;
  ASSERT_TRUE(ReadUserShapeFile(own, m_folders));
  // The program folder still holds "shipped", so this also shows that the two files are not
  // merged: the first one found is the whole result.
  EXPECT_EQ(Contents(own), (std::vector<QByteArray>{"mine"}));
}

TEST_F(UserShapeFile, MissingOrDamagedFilesAddNothing) {
  PictureList list;
  EXPECT_FALSE(ReadUserShapeFile(list, m_folders));

  QFile damaged(QDir(m_folders.program).filePath("user_shapes.shp"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(
      QByteArray::fromHex("02000000"
                          "05000000"
                          "01000000"
                          "41"));  // the second record is missing
  damaged.close();
  EXPECT_FALSE(ReadUserShapeFile(list, m_folders));
  // The first record is complete, yet it must not be kept: a file counts as a whole or not at all.
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(UserShapeFile, AnEmptyListWritesNothing) {
  PictureList empty;
  // Having nothing to save is a success, so no message is returned even though no file appears.
  EXPECT_EQ(WriteUserShapeFile(empty, m_folders), QString());
  EXPECT_FALSE(QFile::exists(QDir(m_folders.userData).filePath("user_shapes.shp")));
}

TEST_F(UserShapeFile, AFailedWriteIsReportedWithThePath) {
  // A file where the folder should be: nothing can be written there.
  QFile blocker(m_folders.userData);
  // The parent folder has to exist before the blocking file can be created in it.
  QDir().mkpath(QFileInfo(m_folders.userData).path());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  PictureList list;
  list.AddFromBits("a", kImageFilePicture);
  const QString message = WriteUserShapeFile(list, m_folders);
  EXPECT_TRUE(message.contains(QDir::toNativeSeparators(m_folders.userData))) << message.toStdString();
  EXPECT_TRUE(message.contains("could not be saved")) << message.toStdString();
}

TEST_F(UserShapeFile, AWriteBeyondTheFileSizeLimitIsReportedAndKeepsTheOldFile) {
  PictureList list;
  list.AddFromBits("old shape", kImageFilePicture);
  ASSERT_EQ(WriteUserShapeFile(list, m_folders), QString());
  const QString path = QDir(m_folders.userData).filePath("user_shapes.shp");
  // Kept from before the failing write, to compare byte for byte afterwards.
  const QByteArray before = test::FileBytes(path);

  PictureList larger;
  // 8192 bytes of picture data are well past the 1024 allowed in the child, so the write has to
  // fail partway.
  larger.AddFromBits(QByteArray(8192, 'p'), kImageFilePicture);
  // The limit applies to a whole process, so it is set in a child and this process can go on
  // writing files.
  const test::ChildOutcome child =
      test::RunInChild([] { return test::LimitFileSize(1024); }, [&] { return WriteUserShapeFile(larger, m_folders); });
  // If the limit could not be set or the child ended early, the checks below would say nothing
  // about the writer.
  ASSERT_TRUE(child.limited && child.finished);
  EXPECT_TRUE(child.text.contains("the file is too large for this file system")) << child.text.toStdString();
  EXPECT_TRUE(child.text.contains(QDir::toNativeSeparators(path))) << child.text.toStdString();
  EXPECT_EQ(test::FileBytes(path), before);
  // The old file must be the only entry, so a failed write leaves no partial or temporary file
  // behind.
  EXPECT_EQ(test::FolderEntries(m_folders.userData), QStringList{"user_shapes.shp"});
}
