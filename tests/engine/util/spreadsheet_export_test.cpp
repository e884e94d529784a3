/*
 * Checks that tables and layers written as workbooks can be read by an independent program. The
 * tests write into a temporary folder, and ReadBack runs a Python script that returns the cells as
 * JSON, so Python 3 with openpyxl has to be installed. The sheet name helpers are tested alone and
 * also together with the writer, where valid names are made first and unique ones after.
 */
#include "engine/util/spreadsheet_export.h"

#include "engine/data/recording_notice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The cells of each sheet of a workbook as openpyxl reads them back by
// content, whatever the file's name: sheet name -> {"A1": text, ...}.
QJsonObject ReadBack(const QString& path) {
  // openpyxl refuses a path ending in .xls by its name alone, so the script passes it the bytes.
  // Empty cells are left out, which lets a test count the filled ones.
  const char* script =
      "import io, json, sys, openpyxl\n"
      "book = openpyxl.load_workbook(io.BytesIO(open(sys.argv[1], 'rb').read()))\n"
      "print(json.dumps({s.title: {c.coordinate: c.value for row in s.iter_rows() for c in row"
      " if c.value is not None} for s in book.worksheets}))\n";
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
  // Also reached when Python cannot be started. The failure is recorded without ending the test,
  // and the caller goes on with an empty object.
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Google Test builds a new fixture for each test, so the message list starts empty and the folder
// goes away with the fixture.
class Workbooks : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  test::RecordingNotice notice;

 private:
  QTemporaryDir m_dir;
};

TEST_F(Workbooks, CellsLandRowByRowInTheirColumns) {
  EXPECT_EQ(IsExcelAvailable(), 1);
  const QString path = Path("table.xls");
  const QStringList cells{"a", "b", "c", "d", "e", "f"};
  // Three rows by two columns: cell i goes to row i / 2 and column i % 2, so "e" at index 4 lands
  // in A3.
  ASSERT_EQ(ExportTableToExcel(path, 3, 2, cells, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty());
  EXPECT_EQ(ResaveWithExcel(path), 1);
  const QJsonObject sheet = ReadBack(path).value(QStringLiteral("Sheet1")).toObject();
  const QStringList expected{"A1", "B1", "A2", "B2", "A3", "B3"};
  ASSERT_EQ(sheet.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(sheet.value(expected[i]).toString(), cells[i]) << i;
}

TEST_F(Workbooks, WideTablesAndAwkwardTextsAreWritten) {
  const int columns = 30;
  QStringList cells;
  for (int i = 0; i < columns; ++i) cells << QStringLiteral("c%1").arg(i);
  // The second row gets only three cells of its thirty. The control character is not allowed in
  // XML 1.0, and the long text exceeds the cell limit and must come back cut to it.
  cells << QStringLiteral("tab\there\u0001bell") << QString(40000, u'x') << QStringLiteral("1,5");
  const QString path = Path("wide.xlsx");
  ASSERT_EQ(ExportTableToExcel(path, 2, columns, cells, &notice), 1);
  const QJsonObject sheet = ReadBack(path).value(QStringLiteral("Sheet1")).toObject();
  // Column letters go on after Z with AA: index 25 is Z, 26 is AA and 29 is AD.
  EXPECT_EQ(sheet.value("Z1").toString(), "c25");
  EXPECT_EQ(sheet.value("AA1").toString(), "c26");
  EXPECT_EQ(sheet.value("AD1").toString(), "c29");
  EXPECT_EQ(sheet.value("B2").toString().size(), WorkbookWriter::kMaxCellText);
  EXPECT_EQ(sheet.value("C2").toString(), "1,5");
}

TEST_F(Workbooks, UnwritableTargetGivesTheMessage) {
  EXPECT_EQ(ExportTableToExcel(Path("no/such/folder/t.xls"), 1, 1, {"a"}, &notice), 0);
  EXPECT_EQ(notice.messages,
            QStringList{"Unable to Create Microsoft Excel Object.\nWould you like to create CSV (comma separated) "
                        "file instead ?"});
}

TEST_F(Workbooks, OneSheetPerLayerUnderValidUniqueNames) {
  WorkbookWriter workbook;
  QStringList names;
  for (const QString& layer : {QStringLiteral("Plan"), QStringLiteral("Plan"), QStringLiteral("a/b:c"),
                               QStringLiteral("A name far longer than any sheet may have")}) {
    // The order matters, because cutting or replacing characters can itself make two names equal.
    // The second "Plan" becomes "Plan1".
    const QString name = MakeUniqueSheetName(MakeValidSheetName(layer), names);
    names << name;
    WriteCellsToSheet(workbook.AddSheet(name), {name}, 1, 1);
  }
  const QString path = Path("layers.xlsx");
  ASSERT_TRUE(workbook.Save(path));
  const QJsonObject book = ReadBack(path);
  EXPECT_EQ(book.keys().size(), 4);
  for (const QString& name : names) EXPECT_EQ(book.value(name).toObject().value("A1").toString(), name);
}

TEST(SheetNames, ValidNamesAsWorkbooksTakeThem) {
  EXPECT_EQ(MakeValidSheetName("a/b:c"), "a_b_c");
  EXPECT_EQ(MakeValidSheetName(""), "Empty Name");
  EXPECT_EQ(MakeValidSheetName("[x]?*\\"), "_x____");
  EXPECT_EQ(MakeValidSheetName(QString(40, u'n')).size(), kMaxSheetNameLength);
}

TEST(SheetNames, UniqueNamesRestartTheComparisonAfterEachClash) {
  // A clash appends a 1 and does not count up: "Layer" becomes "Layer1", which clashes again and
  // becomes "Layer11". In the next line "Layer1" has already been passed when the clash comes, so
  // without a restart the duplicate would go unseen.
  EXPECT_EQ(MakeUniqueSheetName("Layer", {"Layer", "Layer1"}), "Layer11");
  EXPECT_EQ(MakeUniqueSheetName("Layer", {"Layer1", "Layer"}), "Layer11");
  EXPECT_EQ(MakeUniqueSheetName("layer", {"Layer"}), "layer");
  EXPECT_EQ(MakeUniqueSheetName("New", {}), "New");
}

}  // namespace
}  // namespace vorrel
