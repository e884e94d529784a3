// Old binary workbooks read by the helper program: its answer is checked
// whole before it fills a workbook, and a helper that crashes, hangs, floods
// or answers out of form gives a workbook that cannot be read, never a
// stalled or broken program.
#include "engine/data/legacy_workbook_reader.h"

#include "engine/data/legacy_workbook_frames.h"
#include "engine/data/recording_notice.h"
#include "engine/data/sheet.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "support/temp_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

using namespace legacy_workbook;

// A header line, then frames, then E. S gives the byte count of a sheet name, T gives row, column
// and byte count of a text, and the counted bytes follow on the next line with a line end after
// them. N carries its number on its own line. Because bytes are counted, a text may hold line
// breaks: "Go\r\non." is 7 bytes. Cells belong to the latest S frame.
const QByteArray kAnswer("VXLS 1\nS 5\nSteps\nT 1 1 4\nStep\nT 2 2 7\nGo\r\non.\nN 2 4 0.5\nS 0\n\nN 3 1 -2\nE\n");

TEST(LegacyWorkbookAnswer, AWholeAnswerFillsTheWorkbook) {
  Sheet sheet;
  ASSERT_TRUE(ParseLegacyWorkbookAnswer(kAnswer, sheet));
  ASSERT_EQ(sheet.GetSheetCount(), 2);
  // The first sheet is current again, although the second was filled last.
  EXPECT_EQ(sheet.GetCurrentSheet(), 1);
  EXPECT_EQ(sheet.GetSheetName(1), QStringLiteral("Steps"));
  EXPECT_EQ(sheet.GetCellText(1, 1), QStringLiteral("Step"));
  EXPECT_EQ(sheet.GetCellText(2, 2), QStringLiteral("Go\r\non."));
  EXPECT_EQ(sheet.GetCellNumber(2, 4), 0.5);
  // S 0 is a sheet with an empty name, not an error.
  EXPECT_EQ(sheet.GetSheetName(2), QString());
  sheet.SetCurrentSheet(2);
  EXPECT_EQ(sheet.GetCellNumber(3, 1), -2);
}

TEST(LegacyWorkbookAnswer, AnAnswerOutOfFormOrBeyondTheBoundsIsRefusedWhole) {
  QByteArray tooManySheets("VXLS 1\n");
  // The loop includes kMaxSheets itself and so writes one sheet too many; the answer is well
  // formed otherwise, so only the bound can refuse it.
  for (long n = 0; n <= kMaxSheets; ++n) tooManySheets += "S 1\nx\n";
  tooManySheets += "E\n";
  // The bounds are tried one step beyond: 16385 after 16384 columns, 1048577 after 1048576 rows.
  // The count 2147483647 is the largest signed 32-bit value, so adding even 1 to it in that type
  // would overflow.
  const struct {
    const char* what;
    QByteArray answer;
  } cases[] = {
      {"nothing", QByteArray()},
      {"another header", QByteArray("VXLS 2\nS 1\nx\nE\n")},
      {"no end", QByteArray("VXLS 1\nS 1\nx\n")},
      {"bytes after the end", QByteArray("VXLS 1\nS 1\nx\nE\nS 1\ny\n")},
      {"no sheet", QByteArray("VXLS 1\nE\n")},
      {"a cell before any sheet", QByteArray("VXLS 1\nN 1 1 2\nS 1\nx\nE\n")},
      {"row 0", QByteArray("VXLS 1\nS 1\nx\nN 0 1 2\nE\n")},
      {"a column past the last", QByteArray("VXLS 1\nS 1\nx\nN 1 16385 2\nE\n")},
      {"a row past the last", QByteArray("VXLS 1\nS 1\nx\nN 1048577 1 2\nE\n")},
      {"a negative row", QByteArray("VXLS 1\nS 1\nx\nN -1 1 2\nE\n")},
      {"a count with a leading zero", QByteArray("VXLS 1\nS 01\nx\nE\n")},
      {"a huge cell", QByteArray("VXLS 1\nS 1\nx\nT 1 1 2147483647\nabc\nE\n")},
      {"a count past the answer", QByteArray("VXLS 1\nS 1\nx\nT 1 1 50\nabc\nE\n")},
      {"a text without its line end", QByteArray("VXLS 1\nS 1\nx\nT 1 1 3\nabcE\n")},
      {"not a number", QByteArray("VXLS 1\nS 1\nx\nN 1 1 1.5x\nE\n")},
      {"not finite", QByteArray("VXLS 1\nS 1\nx\nN 1 1 inf\nE\n")},
      {"no number", QByteArray("VXLS 1\nS 1\nx\nN 1 1 \nE\n")},
      {"an unknown frame", QByteArray("VXLS 1\nS 1\nx\nX 1 1 2\nE\n")},
      {"thousands of sheets", tooManySheets},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet sheet;
    // Several cases hold valid frames before the bad one. The sheet put here first shows that none
    // of them reaches the workbook when the answer is refused.
    sheet.AddSheet(QStringLiteral("Kept"));
    EXPECT_FALSE(ParseLegacyWorkbookAnswer(c.answer, sheet));
    ASSERT_EQ(sheet.GetSheetCount(), 1);
    EXPECT_EQ(sheet.GetSheetName(1), QStringLiteral("Kept"));
  }
}

// Helpers of the tests' own, written as shell scripts.
class LegacyWorkbookHelperRun : public ::testing::Test {
 protected:
  // Stores kAnswer in a file that the scripts can print with cat. The time-out of 20 seconds
  // leaves room for a slow machine; the test of a hanging helper shortens it.
  LegacyWorkbookHelperRun() {
    helper.timeoutMilliseconds = 20000;
    QFile answer(PathOf("answer"));
    EXPECT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write(kAnswer);
  }
  QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }
  QString Script(const QString& name, const QString& body) {
    const QString path = PathOf(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    // Closing writes out the buffered text, and Linux refuses to execute a file that is still open
    // for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }

  QTemporaryDir folder;
  LegacyWorkbookHelper helper;
};

TEST_F(LegacyWorkbookHelperRun, TheAnswerComesThroughThePipeFromAHelperUnderItsLimits) {
  helper.program = Script(QStringLiteral("good"), QStringLiteral("cat '%1'").arg(PathOf("answer")));
  Sheet sheet;
  // No book.xls is written in this fixture; the scripts answer without reading it.
  ASSERT_TRUE(RunLegacyWorkbookHelper(PathOf("book.xls"), sheet, helper));
  EXPECT_EQ(sheet.GetCellText(2, 2), QStringLiteral("Go\r\non."));

  // This helper answers with its limits of CPU seconds and kilobytes of
  // address space, and may write no file at all.
  helper.program =
      Script(QStringLiteral("limits"),
             QStringLiteral("limits=\"$(ulimit -t) $(ulimit -v) $(ulimit -f)\"\n"
                            "printf 'VXLS 1\\nS 6\\nLimits\\nT 1 1 %d\\n%s\\nE\\n' ${#limits} \"$limits\""));
  helper.cpuSeconds = 7;
  // 300 MiB are 314572800 bytes, and ulimit -v counts in units of 1024 bytes, so the script
  // reports 307200.
  helper.addressSpaceBytes = qint64(300) << 20;
  ASSERT_TRUE(RunLegacyWorkbookHelper(PathOf("book.xls"), sheet, helper));
  // The script works out the byte count itself: this text has 10 characters, so its frame starts
  // with T 1 1 10.
  EXPECT_EQ(sheet.GetCellText(1, 1), QStringLiteral("7 307200 0"));
}

TEST_F(LegacyWorkbookHelperRun, AHelperThatFailsInAnyWayGivesNoWorkbook) {
  const QString answer = PathOf("answer");
  // 1 MiB is far more than kAnswer needs, so of these helpers only the endless output of yes
  // exceeds it.
  helper.maxAnswerBytes = 1 << 20;
  // The first two helpers deliver a complete, valid answer and must still fail, so the way the
  // process ends counts as much as what it wrote. An empty body leaves a script that ends normally
  // without output.
  const struct {
    const char* what;
    QString body;
  } cases[] = {
      {"crashes after its answer", QStringLiteral("cat '%1'\nkill -SEGV $$").arg(answer)},
      {"ends with a failure", QStringLiteral("cat '%1'\nexit 3").arg(answer)},
      {"answers garbage", QStringLiteral("echo garbage")},
      {"answers nothing", QString()},
      {"floods its output", QStringLiteral("exec yes")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    helper.program = Script(QStringLiteral("helper"), c.body);
    Sheet sheet;
    EXPECT_FALSE(RunLegacyWorkbookHelper(PathOf("book.xls"), sheet, helper));
    EXPECT_EQ(sheet.GetSheetCount(), 0);
  }
  // A program that cannot be started at all must be reported as a failure too.
  helper.program = PathOf(QStringLiteral("missing"));
  Sheet sheet;
  EXPECT_FALSE(RunLegacyWorkbookHelper(PathOf("book.xls"), sheet, helper));
}

// Whether a process with that argument is running.
bool ProcessWithArgumentRuns(const QByteArray& argument) {
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    // Directories without a readable cmdline, such as that of a process that has ended since the
    // listing, are passed over.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
    // The arguments in cmdline are separated by zero bytes, so after the split a whole argument is
    // compared, not a part of one.
    if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().split('\0').contains(argument)) return true;
  }
  return false;
}

TEST_F(LegacyWorkbookHelperRun, AHangingHelperIsEndedAfterTheTimeOut) {
  // A sleep of a length no other process asks for, so that it is known
  // among all processes.
  const QByteArray length = QByteArray::number(600 + QCoreApplication::applicationPid() % 1000) + ".79";
  // With exec the shell becomes the sleep, so the process started as the helper is the one that
  // carries the argument. Process id 4321 gives 600 + 321, a sleep of 921.79 seconds, far longer
  // than the time-out below.
  helper.program = Script(QStringLiteral("hang"), QStringLiteral("exec sleep ") + QString::fromLatin1(length));
  helper.timeoutMilliseconds = 2000;
  Sheet sheet;
  EXPECT_FALSE(RunLegacyWorkbookHelper(PathOf("book.xls"), sheet, helper));
  // Returning false is not enough: the process must be gone by the time the call returns.
  EXPECT_FALSE(ProcessWithArgumentRuns(length));
}

// --- The helper program itself.

class LegacyWorkbookFiles : public ::testing::Test {
 protected:
  // Only the program is set, to a path fixed when the tests are built; the limits keep their
  // defaults.
  LegacyWorkbookFiles() { helper.program = QStringLiteral(VORREL_XLS_READER); }
  QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }
  QString Write(const QString& name, const QByteArray& bytes) const {
    QFile file(PathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  // Gives an empty array when the file cannot be opened, so a caller that depends on the contents
  // has to check the size.
  static QByteArray Seed(const char* name) {
    QFile file(FixturePath(QStringLiteral("../../fuzz/corpus/workbook_reader/") + QString::fromUtf8(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir folder;
  LegacyWorkbookHelper helper;
};

// Damaged copies of a sound workbook: each is read or refused, and none
// takes the program down. The seed corpus keeps the damaged ones that are
// refused.
TEST_F(LegacyWorkbookFiles, DamagedWorkbooksAreReadOrRefusedNeverFatally) {
  const QByteArray sound = Seed("steps.xls");
  // Without this check a missing seed would leave the loop below with nothing to damage.
  ASSERT_GT(sound.size(), 1024);
  int refused = 0;
  // Each round damages one byte of a fresh copy, at offsets 8, 45, 82 and so on, and runs the
  // helper once; a smaller step means more processes to start.
  for (qsizetype at = 8; at < sound.size(); at += 37) {
    QByteArray damaged = sound;
    // Exclusive or with a value other than zero changes the byte whatever it held.
    damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
    Sheet sheet;
    if (!RunLegacyWorkbookHelper(Write(QStringLiteral("damaged.xls"), damaged), sheet, helper)) ++refused;
  }
  // Some damage may go unnoticed, so a single copy read without error is no failure, but at least
  // one has to be refused.
  EXPECT_GT(refused, 0);
  for (const char* name : {"damaged_directory.xls", "damaged_header.xls", "truncated.xls"}) {
    Sheet sheet;
    EXPECT_FALSE(RunLegacyWorkbookHelper(Write(QStringLiteral("seed.xls"), Seed(name)), sheet, helper)) << name;
  }
}

TEST_F(LegacyWorkbookFiles, AWorkbookThatCannotBeReadIsNamedAndTheDocumentStaysAsItWas) {
  // The import below takes no helper as an argument, so the one to use is set through this shared
  // object.
  LegacyWorkbookHelper::Current() = helper;
  const QString path = Write(QStringLiteral("damaged.xls"), Seed("damaged_directory.xls"));
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  EXPECT_EQ(document.ImportSpreadsheetFile(path, &notice), 0);
  // Puts a default helper back before the checks, so that later tests do not run with this one.
  LegacyWorkbookHelper::Current() = LegacyWorkbookHelper();
  EXPECT_EQ(notice.messages, QStringList{"Error reading Excel document\n" + QDir::toNativeSeparators(path)});
  // The counts are those of a new document, one layer and no boxes, so the failed import left
  // nothing half done.
  EXPECT_EQ(document.GetLayers().GetLayerCount(), 1);
  EXPECT_EQ(document.GetCurrentModel()->GetBoxList()->GetCount(), 0);
  EXPECT_FALSE(document.IsModified());
}

TEST_F(LegacyWorkbookFiles, AWorkbookOfThousandsOfSheetsIsRefused) {
  const QString path = PathOf(QStringLiteral("many.xls"));
  QProcess python;
  // Python writes a sound workbook with one filled cell on each of its 3000 sheets, so damage
  // cannot be the reason for the refusal.
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                                    QStringLiteral("import sys, xlwt\n"
                                                                   "book = xlwt.Workbook()\n"
                                                                   "for n in range(3000):\n"
                                                                   "    book.add_sheet('S%d' % n).write(0, 0, 'x')\n"
                                                                   "book.save(sys.argv[1])\n"),
                                                    path});
  python.waitForFinished(120000);
  // If xlwt cannot be imported, Python ends with a nonzero code and the test is skipped instead of
  // failing.
  if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) GTEST_SKIP() << "no python3 with xlwt";
  Sheet sheet;
  EXPECT_FALSE(RunLegacyWorkbookHelper(path, sheet, helper));
  // None of the sheets may remain, not even those within the bound.
  EXPECT_EQ(sheet.GetSheetCount(), 0);
}

}  // namespace
}  // namespace vorrel::test
