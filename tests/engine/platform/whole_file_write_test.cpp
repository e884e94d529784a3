#include "engine/platform/whole_file_write.h"

#include "support/child_process.h"
#include "support/file_state.h"
#include "support/temp_config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <memory>

namespace vorrel {
namespace {

using test::FileBytes;
using test::FolderEntries;
using test::RunInChild;

// Qt keeps writes below this size in its buffer until the flush.
constexpr qsizetype kQtWriteBuffer = 16 * 1024;
constexpr rlim_t kFileSizeLimit = 4096;

class WholeFileWrite : public ::testing::Test {
 protected:
  WholeFileWrite() {
    folder = test::IsolatedRoot() + "/write-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(folder);
  }

  QString folder;
  const QByteArray oldBytes = QByteArray("the old file, which must survive\n").repeated(8);
};

TEST_F(WholeFileWrite, ReplacesTheFileAndLeavesNothingElse) {
  const QString path = folder + "/out.bin";
  ASSERT_TRUE(test::WriteFileBytes(path, oldBytes));
  const QByteArray bytes(3 * kQtWriteBuffer + 5, 'x');
  const FileWriteResult result = WriteWholeFile(path, bytes);
  EXPECT_TRUE(result.Written());
  EXPECT_TRUE(result.reason.isEmpty());
  EXPECT_EQ(FileBytes(path), bytes);
  EXPECT_EQ(FolderEntries(folder), QStringList{"out.bin"});
}

// A file written as it is made may replace bytes it wrote before (on both
// sides of Qt's buffer); until the commit the old file stays, and a writer
// dropped without one leaves it as it was.
TEST_F(WholeFileWrite, AFileWrittenAsItIsMadeReplacesEarlierBytesAndCommitsOnce) {
  const QString path = folder + "/out.bin";
  ASSERT_TRUE(test::WriteFileBytes(path, oldBytes));
  {
    WholeFileWriter dropped(path);
    dropped.Append(QByteArray(100, 'd'));
  }
  EXPECT_EQ(FileBytes(path), oldBytes);
  EXPECT_EQ(FolderEntries(folder), QStringList{"out.bin"});

  WholeFileWriter file(path);
  file.Append(QByteArray(8, '-'));
  file.Append(QByteArray(3 * kQtWriteBuffer, 'x'));
  file.Overwrite(0, "head");
  file.Append("tail");
  file.Overwrite(8 + 3 * kQtWriteBuffer - 2, "ab");
  EXPECT_EQ(FileBytes(path), oldBytes);
  ASSERT_TRUE(file.Commit().Written());
  EXPECT_EQ(FileBytes(path), "head----" + QByteArray(3 * kQtWriteBuffer - 2, 'x') + "abtail");
  EXPECT_EQ(FolderEntries(folder), QStringList{"out.bin"});
}

// Smaller than Qt's buffer, the bytes only reach the disk at the flush;
// larger, they are written at once. Either way the file-size limit stops
// them, and the old file stays as it was.
TEST_F(WholeFileWrite, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  const QString path = folder + "/out.bin";
  for (const qsizetype size : {qsizetype(kFileSizeLimit + 100), 4 * kQtWriteBuffer}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(test::WriteFileBytes(path, oldBytes));
    const test::ChildOutcome child =
        RunInChild([] { return test::LimitFileSize(kFileSizeLimit); },
                   [&] {
                     const FileWriteResult result = WriteWholeFile(path, QByteArray(size, 'n'));
                     return result.Written() ? QStringLiteral("written") : DescribeWriteFailure(result, path);
                   });
    ASSERT_TRUE(child.limited && child.finished);
    EXPECT_EQ(child.text, "the file is too large for this file system (" + path + ")");
    EXPECT_EQ(FileBytes(path), oldBytes);
    EXPECT_EQ(FolderEntries(folder), QStringList{"out.bin"});
  }
}

// A folder where an unprivileged user may look but not write. Run as root,
// the tests work in a folder under /tmp that such a user can reach, and the
// write itself runs as that user.
class WholeFileWritePermissions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0) {
      m_reachable = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vorrel-permissions-XXXXXX"));
      if (!m_reachable->isValid() ||
          !QFile::setPermissions(m_reachable->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                          QFile::ExeGroup))
        GTEST_SKIP() << "no folder under /tmp that an unprivileged user can reach";
      folder = m_reachable->path();
    } else {
      folder = test::IsolatedRoot() + "/permissions-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
      ASSERT_TRUE(QDir().mkpath(folder));
    }
  }

  // Gives the folder (or file) to the user the child writes as.
  static void HandToWriter(const QString& path) {
    if (geteuid() != 0) return;
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), test::kUnprivilegedId, test::kUnprivilegedId), 0);
  }

  // The write, as the unprivileged user; its reason with the path.
  static QString FailedWrite(const QString& path) {
    const test::ChildOutcome child = RunInChild(test::DropPrivileges, [&] {
      const FileWriteResult result = WriteWholeFile(path, QByteArray("new bytes"));
      return result.Written() ? QStringLiteral("written") : DescribeWriteFailure(result, path);
    });
    if (!child.limited) return QStringLiteral("not limited");
    return child.text;
  }

  QString folder;
  const QByteArray oldBytes = QByteArray("the old file\n");

 private:
  std::unique_ptr<QTemporaryDir> m_reachable;
};

TEST_F(WholeFileWritePermissions, AReadOnlyFolderKeepsTheOldFile) {
  const QString locked = folder + "/locked";
  ASSERT_TRUE(QDir().mkpath(locked));
  HandToWriter(locked);
  const QString path = locked + "/out.bin";
  ASSERT_TRUE(test::WriteFileBytes(path, oldBytes));
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                                QFile::ReadGroup | QFile::ExeGroup));
  const QString reason = FailedWrite(path);
  if (reason == "not limited") GTEST_SKIP() << "cannot run the write as an unprivileged user";
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(reason, "permission denied (" + path + ")");
  EXPECT_EQ(FileBytes(path), oldBytes);
  EXPECT_EQ(FolderEntries(locked), QStringList{"out.bin"});
}

TEST_F(WholeFileWritePermissions, AReadOnlyFileIsNotReplaced) {
  const QString open = folder + "/open";
  ASSERT_TRUE(QDir().mkpath(open));
  HandToWriter(open);
  const QString path = open + "/out.bin";
  ASSERT_TRUE(test::WriteFileBytes(path, oldBytes));
  HandToWriter(path);
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const QString reason = FailedWrite(path);
  if (reason == "not limited") GTEST_SKIP() << "cannot run the write as an unprivileged user";
  EXPECT_EQ(reason, "permission denied (" + path + ")");
  EXPECT_EQ(FileBytes(path), oldBytes);
  EXPECT_EQ(FolderEntries(open), QStringList{"out.bin"});
}

TEST_F(WholeFileWritePermissions, APathBelowAFileIsRefused) {
  const QString plain = folder + "/plain.txt";
  ASSERT_TRUE(test::WriteFileBytes(plain, oldBytes));
  const QString path = plain + "/out.bin";
  EXPECT_EQ(FailedWrite(path), "the folder does not exist (" + path + ")");
  EXPECT_EQ(FileBytes(plain), oldBytes);
}

}  // namespace
}  // namespace vorrel
