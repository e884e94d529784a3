// dBase tables through the conversion library, with a stand-in library that
// writes the work files of a scenario: the arguments it is handed, the
// script the tree becomes, the messages of each failure, and the private
// work folder that no import leaves behind.
#include "engine/model/dbase_converter.h"

#include "engine/data/recording_notice.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/work_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// What the script holds before any record is added. A failed conversion must leave exactly this
// text, so the failure cases compare with it alone.
const QString kHeading = QStringLiteral("Title\r\n\r\n[BYLINE]\r\n[HEAD]\r\n");

class DbaseImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programFolder.isValid());
    // The program directory is shared by the whole process, so it is remembered here and put back
    // in TearDown; otherwise later tests would look in a folder that has been deleted.
    m_savedProgramFolder = GetProgramDirectory();
    SetProgramDirectory(programFolder.path());
    InstallLibrary(QStringLiteral(SCRIB32_STANDIN));
    record = programFolder.filePath(QStringLiteral("arguments.txt"));
    qputenv("VORREL_STANDIN_RECORD", QFile::encodeName(record));
    table = programFolder.filePath(QStringLiteral("orders.dbf"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("dBase table");
  }
  void TearDown() override {
    SetProgramDirectory(m_savedProgramFolder);
    qunsetenv("VORREL_STANDIN_RECORD");
    // Without this, the scenario chosen by one test would still apply to the next, and tests that
    // choose none rely on the default.
    qunsetenv("VORREL_STANDIN_SCENARIO");
  }
  void InstallLibrary(const QString& from) {
    const QString to = programFolder.filePath(QLatin1StringView(DbaseConverter::kLibraryName));
    // QFile::copy refuses to overwrite, so the previous library has to go first. An empty source
    // path stops after the removal, which leaves the folder without a library.
    QFile::remove(to);
    if (!from.isEmpty()) {
      ASSERT_TRUE(QFile::copy(from, to));
    }
  }
  static void Scenario(const char* name) { qputenv("VORREL_STANDIN_SCENARIO", name); }
  // One argument per line. The final line break produces an empty last piece, which is dropped so
  // that the size equals the number of lines; a missing record file gives an empty list.
  QStringList RecordedArguments() const {
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // The import folders in the run's work folder.
  static QStringList ImportFolders() {
    return QDir(WorkFolderPath()).entryList({QStringLiteral("dbase-*")}, QDir::AllEntries | QDir::Hidden);
  }

  QTemporaryDir programFolder;
  QString record;
  QString table;

 private:
  QString m_savedProgramFolder;
};

// The record has eleven lines: the eight arguments, their count, and two more lines for the other
// values handed over. The size is asserted first because the folder is then taken from the third
// line.
TEST_F(DbaseImport, TheLibraryIsHandedTheEightArgumentsInTheirOrder) {
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_EQ(document.ImportDbaseFile(table, &notice), 1);
  const QStringList arguments = RecordedArguments();
  ASSERT_EQ(arguments.size(), 11) << arguments.join(u'|').toStdString();
  // Cuts off the two characters "-*" to get the bare folder path. Its name differs from import to
  // import, so the expected arguments are built from it.
  const QString folder = arguments[2].mid(2);
  EXPECT_TRUE(folder.startsWith(WorkFolderPath() + QStringLiteral("/dbase-"))) << folder.toStdString();
  EXPECT_EQ(arguments,
            QStringList({QStringLiteral("c:\\yarb\\YARB"), QStringLiteral("-9"), QStringLiteral("-*") + folder,
                         QStringLiteral("-o") + folder + QStringLiteral("/VRL.1"),
                         QStringLiteral("-x") + folder + QStringLiteral("/VRL.2"), QStringLiteral("-(3"),
                         QStringLiteral("-u") + table, QStringLiteral("-q{}"), QStringLiteral("8"),
                         QStringLiteral("null"), QStringLiteral("handle")}));
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  // The folder went with everything the library left in it.
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(ImportFolders().isEmpty());
}

TEST_F(DbaseImport, EachScenarioGivesItsScriptAndMessage) {
  // A further top-level record follows the first tree; a box whose links
  // were refused goes under the box before it a level higher.
  const QString tree =
      kHeading + QStringLiteral("Root\\\r\n\tB caf\u00e9\\\r\n\t\\\r\n\tA\\\r\n\t\tA1\\\r\nLoose\\\r\n");
  const QString skippedLinks =
      kHeading + QStringLiteral("Root\\\r\n\tA\\\r\n\t\tA1\\\r\n\tB caf\u00e9\\\r\nLoose\\\r\n\t\\\r\n");
  // A null message means the import must stay silent. The call returns 1 for the failures as well,
  // so script and message are what tell a failure from a table without records.
  const struct {
    const char* scenario;
    QString script;
    const char* message;
  } cases[] = {
      {"tree", tree, nullptr},
      {"warnings", tree, nullptr},
      {"no-records", kHeading, nullptr},
      {"bad-links", skippedLinks, nullptr},
      {"wrong-version", kHeading, "Incorrect Version of SCRIB32.DLL\nPlease contact technical support."},
      {"empty-box-file", kHeading, "File conversion failed."},
      {"missing-files", kHeading, "File conversion failed."},
      {"error", kHeading, "File conversion failed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    RecordingNotice notice;
    CZorbDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.ImportDbaseFile(table, &notice), 1);
    // Compared as std::string so that a mismatch prints readable text, including the tabs that
    // carry the depth of each box.
    EXPECT_EQ(document.GetCurrentModel()->GetScriptText().toStdString(), c.script.toStdString());
    if (c.message) {
      // One failure gives one message, not a chain of them. Only the start is compared, which
      // leaves room for further text behind it.
      ASSERT_EQ(notice.messages.size(), 1) << notice.messages.join(u'|').toStdString();
      EXPECT_TRUE(notice.messages[0].startsWith(QString::fromUtf8(c.message))) << notice.messages[0].toStdString();
    } else {
      EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
    }
    // The work folder must be gone after failures too, including those where the library left
    // files missing or empty.
    EXPECT_TRUE(ImportFolders().isEmpty());
  }
}

// The script is not just stored but compiled: boxes exist in the layer after the import, and the
// document counts as modified.
TEST_F(DbaseImport, TheTreeBecomesTheLayersBoxes) {
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_EQ(document.ImportDbaseFile(table, &notice), 1);
  EXPECT_GE(document.GetCurrentModel()->GetBoxList()->GetCount(), 4);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(DbaseImport, AMissingOrUnusableLibraryIsReportedAndTheHeadingStays) {
  // No library at all, and a file of the library's name that is none.
  const QString junk = programFolder.filePath(QStringLiteral("junk.so"));
  {
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
  }
  // The empty name removes the library that SetUp installed; the junk file exists but cannot be
  // loaded. Both cases give the same message, and the import still returns 1 with the heading as
  // script.
  for (const QString& library : {QString(), junk}) {
    InstallLibrary(library);
    RecordingNotice notice;
    CZorbDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.ImportDbaseFile(table, &notice), 1);
    EXPECT_EQ(notice.messages, QStringList{QStringLiteral("SCRIB32DLL.DLL not found.")});
    EXPECT_EQ(document.GetCurrentModel()->GetScriptText(), kHeading);
    EXPECT_TRUE(ImportFolders().isEmpty());
  }
}

// With an empty path the call returns 0 before the library is reached: no arguments are recorded,
// no folder remains and the document stays unmodified.
TEST_F(DbaseImport, AnEmptyPathConvertsNothingAndEveryImportHasAFolderOfItsOwn) {
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  EXPECT_EQ(document.ImportDbaseFile(QString(), &notice), 0);
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_TRUE(ImportFolders().isEmpty());
  EXPECT_FALSE(document.IsModified());

  QStringList folders;
  // Each import records its arguments anew, so the third line is read between the two runs.
  // Different folder names keep the work files of one import out of the next.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(document.ImportDbaseFile(table, &notice), 1);
    folders.append(RecordedArguments().value(2));
  }
  EXPECT_NE(folders[0], folders[1]);
  EXPECT_TRUE(ImportFolders().isEmpty());
}

// Work files of any content: written where the converter reads them.
class DbaseWorkFiles : public ::testing::Test {
 protected:
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // Numbers in the work files are 32-bit little-endian whatever the host's byte order, so they are
  // converted here instead of being copied from memory.
  static QByteArray Number(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
  }
  // The count is in bytes, not characters, and comes before the text. Several cases below replace
  // just this count to make it disagree with the bytes that follow.
  static QByteArray Text(const QByteArray& text) { return Number(static_cast<qint32>(text.size())) + text; }
  static QByteArray Header(qint32 boxes) { return Text("Version 4.0.1") + Number(0) + Text("t") + Number(boxes); }
  // A box's text is stored with its closing zero, which the count includes: "a" is written with
  // count 2. The number at the end is the count of a list, empty here; one case below makes it
  // huge.
  static QByteArray Box(const QByteArray& text, qint32 depth) {
    return Number(0) + Number(0) + Text(text + '\0') + Number(depth) + Text("-") + Number(0);
  }
};

// A count the file cannot hold rejects the whole box list, even when a good box follows. With a
// plausible count, reading stops at the damage and keeps the boxes before it: the second box is
// cut to 22 bytes, inside its text of 13, so only "a" remains. Links behave differently, as a
// complete link still counts under a huge link count. Depths are limited instead of refused: -7
// becomes no tab and 0x7fffffff becomes kMaxDepth tabs.
TEST_F(DbaseWorkFiles, DamagedFilesKeepWhatWasReadAndAllocateNothingForLyingCounts) {
  const struct {
    const char* name;
    QByteArray boxes;
    QByteArray links;
    QString script;
  } cases[] = {
      {"huge box count", Header(0x7fffffff) + Box("a", 0), Number(0), kHeading},
      {"negative box count", Header(-5) + Box("a", 0), Number(0), kHeading},
      {"truncated second box", Header(2) + Box("a", 0) + Box("bbbbbbbbbbbb", 1).left(22), Number(0),
       kHeading + QStringLiteral("a\\\r\n")},
      {"huge text count", Header(1) + Number(0) + Number(0) + Number(0x7ffffff0), Number(0), kHeading},
      {"huge list count", Header(1) + Number(0) + Number(0) + Text("a") + Number(0) + Text("") + Number(0x7fffffff),
       Number(0), kHeading},
      {"huge and negative depths", Header(3) + Box("a", -7) + Box("b", 0x7fffffff) + Box("c", 1),
       Number(2) + Number(0) + Number(1) + Number(0) + Text("") + Number(0) + Number(2) + Number(0) + Text(""),
       kHeading + QStringLiteral("a\\\r\n") + QString(DbaseConverter::kMaxDepth, u'\t') +
           QStringLiteral("b\\\r\n\tc\\\r\n")},
      {"huge link count", Header(2) + Box("a", 0) + Box("b", 1),
       Number(0x7fffffff) + Number(0) + Number(1) + Number(0) + Text(""),
       kHeading + QStringLiteral("a\\\r\n\tb\\\r\n")},
      {"link cut short", Header(2) + Box("a", 0) + Box("b", 1),
       Number(2) + Number(0) + Number(1) + Number(0) + Text("") + Number(1) + Number(0) + Number(0) + Number(1000),
       kHeading + QStringLiteral("a\\\r\n\tb\\\r\n")},
      {"version without its count", QByteArray("Version 4.0.1"), QByteArray(), kHeading},
      {"binary junk", QByteArray("\xff\xfe\x00\x01junk", 8), QByteArray("\x80\x80\x80\x80", 4), kHeading},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingNotice notice;
    // The table does not exist and the library is not run: the constructor only provides the work
    // folder, and the test writes the files where the converter will look for them.
    DbaseConverter converter(QStringLiteral("/nowhere/table.dbf"), &notice);
    ASSERT_FALSE(converter.GetWorkFolder().isEmpty());
    Write(converter.GetBoxFilePath(), c.boxes);
    Write(converter.GetLinkFilePath(), c.links);
    // The order matters: links name boxes by zero-based index, so the boxes have to be there
    // before the links are read, and the script is built from both.
    converter.ReadBoxFile();
    converter.ReadLinkFile();
    EXPECT_EQ(converter.BuildScript().toStdString(), c.script.toStdString());
  }
}

}  // namespace
}  // namespace vorrel::test
