/*
 * Checks the helpers that take path names apart and those that work on files, resources, events
 * and the date. The path name tests use plain strings and touch no disk. The file tests share a
 * fixture with a temporary directory of its own, which is removed after each test. Many of the
 * helpers report with 1 and 0 or an empty string, so the tests compare values and expect no
 * exceptions.
 */
#include "engine/util/file_functions.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces existing contents. A partial write counts as a failure, so a test does not go on with a
// damaged input.
bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class FileFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString Path(const QString& name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

}  // namespace

// Both slash styles separate, even mixed in one path, and the last of either kind decides. The
// directory keeps its final separator, so the two parts joined give the path again: "docs\sub/"
// and "b".
TEST(PathNames, TakeNamesApartAtEitherSeparator) {
  const struct {
    const char* path;
    const char* fileName;
    const char* directory;
  } cases[] = {
      {"C:\\a\\b.txt", "b.txt", "C:\\a\\"},
      {"/home/a/b.txt", "b.txt", "/home/a/"},
      {"b.txt", "b.txt", ""},
      {"/home/a\\b.txt", "b.txt", "/home/a\\"},
      {"docs\\sub/b", "b", "docs\\sub/"},
      {"/home/a/", "", "/home/a/"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromLatin1(c.path);
    EXPECT_EQ(vorrel::GetFileNamePart(path), QString::fromLatin1(c.fileName)) << c.path;
    EXPECT_EQ(vorrel::GetDirectoryPart(path), QString::fromLatin1(c.directory)) << c.path;
  }
  // The old directory is dropped and a slash is put between the new one and the name.
  EXPECT_EQ(vorrel::MakePathInDirectory(QStringLiteral("C:\\pics\\a.png"), QStringLiteral("/out")),
            QStringLiteral("/out/a.png"));
  EXPECT_EQ(vorrel::MakePathInDirectory(QStringLiteral("a.png"), QStringLiteral("/out")), QStringLiteral("/out/a.png"));
}

TEST(PathNames, CutAndReplaceExtensionsAtTheLastDot) {
  EXPECT_EQ(vorrel::RemoveFileExtension(QStringLiteral("name.ext")), QStringLiteral("name"));
  EXPECT_EQ(vorrel::RemoveFileExtension(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
  // Without a dot the result is empty and not the name itself, so a caller must handle that case.
  EXPECT_EQ(vorrel::RemoveFileExtension(QStringLiteral("name")), QString());

  // The new extension is given without a dot and written in lower case.
  EXPECT_EQ(vorrel::ReplaceFileExtension(QStringLiteral("C:\\d\\pic.emf"), QStringLiteral("JPG")),
            QStringLiteral("C:\\d\\pic.jpg"));
  EXPECT_EQ(vorrel::ReplaceFileExtension(QStringLiteral("/d/Pic.EMF"), QStringLiteral("png")),
            QStringLiteral("/d/Pic.png"));  // the name keeps its case
  // An empty extension removes the old one together with its dot, and a name without one stays
  // unchanged.
  EXPECT_EQ(vorrel::ReplaceFileExtension(QStringLiteral("pic"), QString()), QStringLiteral("pic"));
  EXPECT_EQ(vorrel::ReplaceFileExtension(QStringLiteral("pic.emf"), QString()), QStringLiteral("pic"));
  EXPECT_EQ(vorrel::ReplaceFileExtension(QStringLiteral("pic"), QStringLiteral("png")), QStringLiteral("pic.png"));
  EXPECT_EQ(vorrel::ReplaceFileExtension(QStringLiteral("C:\\d.x\\pic"), QStringLiteral("png")),
            QStringLiteral("C:\\d.png"));

  QString ext1, ext2;
  // The extension comes back with its dot; a name without a dot comes back whole.
  vorrel::SplitFileExtension(QStringLiteral("out.png"), QStringLiteral("plain"), ext1, ext2);
  EXPECT_EQ(ext1, QStringLiteral(".png"));
  EXPECT_EQ(ext2, QStringLiteral("plain"));

  // The temporary name stays in the same directory and keeps its extension, so it can sit next to
  // the original.
  EXPECT_EQ(vorrel::MakeTempSiblingName(QStringLiteral("/d/report.csv")), QStringLiteral("/d/report_TEMP.csv"));
  EXPECT_EQ(vorrel::MakeTempSiblingName(QStringLiteral("ab")), QStringLiteral("_TEMPab"));
}

// The kinds overlap: a document is openable too, and so is a csv file, but not a Word file or a
// picture. Case does not matter and the whole extension must match, so "vrdx" is of no kind.
TEST(PathNames, TellFileKindsByExtension) {
  const struct {
    const char* path;
    int document, wordDoc, picture, openable;
  } cases[] = {
      {"C:\\a\\B.Vrd", 1, 0, 0, 1}, {"/a/b.vrdx", 0, 0, 0, 0}, {"/a/b.DOC", 0, 1, 0, 0}, {"/a/p.Tif", 0, 0, 1, 0},
      {"/a/p.emf", 0, 0, 1, 0},     {"/a/t.csv", 0, 0, 0, 1},  {".vrd", 1, 0, 0, 1},     {"", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromLatin1(c.path);
    EXPECT_EQ(vorrel::IsDocumentFileName(path), c.document) << c.path;
    EXPECT_EQ(vorrel::IsWordDocFileName(path), c.wordDoc) << c.path;
    EXPECT_EQ(vorrel::IsPictureFile(path), c.picture) << c.path;
    EXPECT_EQ(vorrel::IsOpenableFile(path), c.openable) << c.path;
  }
}

// Directories count as existing. Wildcards are matched against the names in the directory with
// case, so "*.txt" finds "Report.txt" and "*.TXT" does not. A pattern in a missing directory gives
// 0, as does an empty path.
TEST_F(FileFunctionsTest, FileExistsMatchesNamesAndWildcardsCaseSensitively) {
  ASSERT_TRUE(WriteAll(Path("Report.txt"), "x"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
  const struct {
    QString path;
    int exists;
  } cases[] = {
      {Path("Report.txt"), 1}, {Path("sub"), 1},   {Path("report.txt"), 0}, {Path("missing"), 0}, {Path("*.txt"), 1},
      {Path("R?port.*"), 1},   {Path("*.TXT"), 0}, {Path("*.csv"), 0},      {Path("nodir/*"), 0}, {QString(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vorrel::FileExists(c.path), c.exists) << qPrintable(c.path);
}

// Goes through the volumes of the machine the test runs on, so it needs no fixed mount points.
// Volumes that Qt reports as invalid are passed over.
TEST_F(FileFunctionsTest, IsDriveRootKnowsTheRootAndMountedVolumesOnly) {
  EXPECT_EQ(vorrel::IsDriveRoot(QStringLiteral("/")), 1);
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid()) continue;
    EXPECT_EQ(vorrel::IsDriveRoot(volume.rootPath()), 1) << qPrintable(volume.rootPath());
  }
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
  EXPECT_EQ(vorrel::IsDriveRoot(Path("sub")), 0);
  EXPECT_EQ(vorrel::IsDriveRoot(QString()), 0);
  EXPECT_EQ(vorrel::IsDriveRoot(QStringLiteral("C:\\")), 0);
  // The path is compared as spelled: a doubled slash is not taken for the root.
  EXPECT_EQ(vorrel::IsDriveRoot(QStringLiteral("//")), 0);
}

TEST_F(FileFunctionsTest, DeleteFileQuietlyRemovesFilesAndIgnoresEverythingElse) {
  ASSERT_TRUE(WriteAll(Path("a.tmp"), "x"));
  vorrel::DeleteFileQuietly(Path("a.tmp"));
  EXPECT_FALSE(QFileInfo::exists(Path("a.tmp")));
  // The file is already gone, and a second call must do nothing.
  vorrel::DeleteFileQuietly(Path("a.tmp"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("keep"));
  // A directory is left in place, even an empty one.
  vorrel::DeleteFileQuietly(Path("keep"));
  EXPECT_TRUE(QFileInfo(Path("keep")).isDir());
}

TEST_F(FileFunctionsTest, WriteLogFileWritesCrLfLinesAndTruncates) {
  const QString log = Path("run.log");
  // Longer than the texts written below, so old bytes would remain visible if the file were not
  // truncated.
  ASSERT_TRUE(WriteAll(log, QByteArray(100, 'z')));
  vorrel::WriteLogFile(log, QString());
  // An empty text still leaves a note in the file, so an empty log differs from one that was never
  // written.
  EXPECT_EQ(ReadAll(log), QByteArray("Empty log"));

  vorrel::WriteLogFile(log, QStringLiteral("first\nsecond \u00e9\n"));
  // Each line feed becomes CR LF. The accented letter is written in the local encoding, so the
  // expected bytes are built with the same conversion and not fixed here.
  EXPECT_EQ(ReadAll(log), QByteArray("first\r\nsecond ") + QStringLiteral("\u00e9").toLocal8Bit() + "\r\n");

  vorrel::WriteLogFile(Path("nodir/run.log"), QStringLiteral("x"));  // nothing written, nothing thrown
  EXPECT_FALSE(QFileInfo::exists(Path("nodir")));
}

// Builds a small resource file at run time with Qt's rcc and registers it, so the test does not
// depend on the program's own resources.
TEST_F(FileFunctionsTest, ExtractResourceToFileCopiesTheResourceBytes) {
  const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
  // Not every Qt installation has the tool, and its absence says nothing about the function under
  // test.
  if (!QFileInfo(rcc).isExecutable()) GTEST_SKIP() << "no resource compiler at " << qPrintable(rcc);

  // The length is given because the data contains a zero byte, at which a plain string constructor
  // would stop. The 16 bytes also hold a CR LF and 0xFF, so a copy in text mode or through a
  // string would be noticed.
  const QByteArray blob("line\r\nzero\0byte\xff", 16);
  ASSERT_TRUE(WriteAll(Path("blob.bin"), blob));
  // The resource type becomes the prefix and the number the alias; with the root given at
  // registration, the path is /vorrel/testpage/7.
  ASSERT_TRUE(WriteAll(Path("test.qrc"),
                       "<RCC><qresource prefix=\"/testpage\"><file alias=\"7\">blob.bin</file></qresource></RCC>"));
  QProcess process;
  process.setWorkingDirectory(m_dir.path());
  process.start(
      rcc, {QStringLiteral("--binary"), QStringLiteral("test.qrc"), QStringLiteral("-o"), QStringLiteral("test.rcc")});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
  ASSERT_TRUE(QResource::registerResource(Path("test.rcc"), QStringLiteral("/vorrel")));

  const QString out = Path("out.bin");
  // The target starts with 64 bytes, more than the 16 copied, so leftovers would show.
  ASSERT_TRUE(WriteAll(out, QByteArray(64, 'z')));
  EXPECT_EQ(vorrel::ExtractResourceToFile(7, QStringLiteral("testpage"), out), 1);
  EXPECT_EQ(ReadAll(out), blob);

  // An unknown number, an unknown type and a target directory that does not exist each give 0. The
  // missing resource must not leave an empty file behind.
  EXPECT_EQ(vorrel::ExtractResourceToFile(8, QStringLiteral("testpage"), Path("none.bin")), 0);
  EXPECT_FALSE(QFileInfo::exists(Path("none.bin")));
  EXPECT_EQ(vorrel::ExtractResourceToFile(7, QStringLiteral("otherpage"), Path("none.bin")), 0);
  EXPECT_EQ(vorrel::ExtractResourceToFile(7, QStringLiteral("testpage"), Path("nodir/out.bin")), 0);

  // Registration is global to the process, so it is undone here with the same file and root.
  EXPECT_TRUE(QResource::unregisterResource(Path("test.rcc"), QStringLiteral("/vorrel")));
}

TEST(PumpMessages, RunsPendingEventsAndReturnsAtOnceWhenNoneWait) {
  EXPECT_EQ(vorrel::PumpMessages(), 0);
  QObject context;
  int calls = 0;
  // A queued call waits in the event queue even within one thread; a direct connection would run
  // at once and prove nothing.
  QMetaObject::invokeMethod(
      &context, [&calls] { ++calls; }, Qt::QueuedConnection);
  QMetaObject::invokeMethod(
      &context, [&calls] { ++calls; }, Qt::QueuedConnection);
  // One call handles both waiting events. The result is 0 here as well, so it does not tell
  // whether anything ran.
  EXPECT_EQ(vorrel::PumpMessages(), 0);
  EXPECT_EQ(calls, 2);
}

TEST(FormatCurrentDateTime, GivesTheLocalDateInTheUsersFormat) {
  const QString text = vorrel::FormatCurrentDateTime();
  const QDate today = QDate::currentDate();
  EXPECT_FALSE(text.isEmpty());
  // The user's format decides the order and the separators, so the test looks just for the last
  // two digits of the year, which both 2-digit and 4-digit years contain. Padding turns 2007 into
  // "07" and not "7".
  EXPECT_TRUE(text.contains(QString::number(today.year() % 100).rightJustified(2, u'0'))) << qPrintable(text);
}
