// Workbooks written by the step-table export and read back, workbooks made
// by another program read as step tables or as script lines, and the data
// sheets of previous-version documents.
#include "engine/data/import_v5_data_dialog.h"

#include "engine/data/legacy_workbook_reader.h"
#include "engine/data/record_table.h"
#include "engine/data/recording_notice.h"
#include "engine/data/sheet.h"
#include "engine/data/step_table_exporter.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The scripts need openpyxl and xlwt under this interpreter. Without them a script ends with an
// import error, and the exit code check in RunPython fails.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Runs a Python script with openpyxl; its standard output.
QString RunPython(const QString& script, const QStringList& arguments = {}) {
  QProcess process;
  // With -c, Python puts "-c" itself into sys.argv[0], so the first entry of arguments is
  // sys.argv[1] in the scripts.
  process.start(kPython, QStringList{QStringLiteral("-c"), script} + arguments);
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class WorkbookTest : public ::testing::Test {
 protected:
  WorkbookTest() {
    // Takes the place of the layout and does no more than relink the boxes from the connector
    // lines, so these tests must not lean on box positions.
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
    LegacyWorkbookHelper::Current().program = QStringLiteral(VORREL_XLS_READER);
  }
  ~WorkbookTest() override {
    // The helper, the layout runner, the file version and SheetRowsByPosition are shared by the
    // whole process. They are put back in the destructor, which also runs after a fatal assertion,
    // so that the 6200 and the 1 set by the older-layout test do not reach the next one.
    LegacyWorkbookHelper::Current() = LegacyWorkbookHelper();
    ViewController::SetLayoutRunner(nullptr);
    SetFileVersion(kCurrentFileVersion);
    SheetRowsByPosition = 0;
  }
  QString PathOf(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }
  // Each test has its own folder, removed with its contents at the end, so names such as
  // "work.dat" can be used again.
  QTemporaryDir folder;
};

TEST(SpreadsheetFormatKind, ThePartsFormatsACurrencyAndAnUnknownFormat) {
  // The locale is given outright so that "$" counts as the currency sign whatever the machine's
  // own settings are.
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  struct Case {
    const char* format;
    int kind;
  };
  // The result names a family of formats, not the exact one: "#,##0.00" and "0" are both 4, and a
  // span of hours and a time of day are both 19. A currency sign outweighs the number pattern
  // around it, so "$0.0" is 1 and not 4. A format that is not understood falls back to 0, the same
  // as General.
  const Case cases[] = {
      {"General", 0},     {"#,##0.00", 4},          {"0", 4},         {"0.00%", 7},
      {"# ?/?", 9},       {"0.00E+00", 11},         {"d-mmm-yy", 13}, {"[h]:mm:ss", 19},
      {"h:mm AM/PM", 19}, {"$#,##0_);($#,##0)", 1}, {"$0.0", 1},      {"@@@", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImportV5DataDialog::GetFormatKind(QString::fromUtf8(c.format), us), c.kind) << c.format;
}

TEST_F(WorkbookTest, TheWorkbookExportHasOneSheetPerLayerAndReadsBackAsLayers) {
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ViewController& controller = document.GetViewController();
  controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\nCheck?\r\n\t(Yes) Go.\r\n\t(No) Stay.\r\n"));
  // The sheet and the layer read back take this name; the script's title line, "Plan", appears in
  // neither.
  controller.GetModel()->SetName(QStringLiteral("Orders"));
  // The new layer also becomes the current one, so the next script fills it and leaves the first
  // layer's boxes alone.
  document.CreateNamedLayer(QStringLiteral("Stock"));
  controller.SetScriptAndApply(QStringLiteral("Stock\r\n\r\nCount.\r\nOrder.\r\n"));
  // Back to the first layer, so that the check after the export can tell whether the exporter
  // returned to where it started.
  controller.SwitchToLayer(0);
  const QString path = PathOf("plan.xls");
  StepTableExporter exporter(controller, QStringLiteral("plan.vrd"), path);
  // The layer column is asked for but does not show up in the sheets, where the layer is given by
  // the sheet's title. The fifth column in the dump is the keyword cell.
  exporter.columns = {kColumnStep, kColumnBoxText, kColumnParent, kColumnOptions, kColumnLayer};
  exporter.allLayers = 1;
  ASSERT_EQ(exporter.Export(), 1);
  EXPECT_EQ(controller.GetLayerList().GetCurrentLayerIndex(), 0);
  // The file keeps the ".xls" name the user chose and holds a workbook;
  // the reader picks files by name, so it reads a copy.
  const QString dump = RunPython(QStringLiteral("import openpyxl,shutil,sys\n"
                                                "shutil.copy(sys.argv[1], sys.argv[1] + 'x')\n"
                                                "wb=openpyxl.load_workbook(sys.argv[1] + 'x')\n"
                                                "for ws in wb.worksheets:\n"
                                                "  print('#'+ws.title)\n"
                                                "  for row in ws.iter_rows(values_only=True):\n"
                                                "    print('|'.join('' if v is None else str(v) for v in row))\n"),
                                 {path});
  // Step numbers start again on each sheet. An option names the step it leads to, so (Yes)STEP2
  // points at the row "Go.", and a plain sequence is written as an option called CONTINUE. The
  // keyword cell has a heading but no values, hence the bar at the end of the data rows.
  EXPECT_EQ(dump.toStdString(),
            "#Orders\n"
            "Step|BoxText|Parent|Options|VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION\n"
            "START|Check?|NONE|(Yes)STEP2;(No)STEP3|\n"
            "STEP2|Go.|START|NONE|\n"
            "STEP3|Stay.|START|NONE|\n"
            "#Stock\n"
            "Step|BoxText|Parent|Options|VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION\n"
            "START|Count.|NONE|(CONTINUE)STEP2|\n"
            "STEP2|Order.|START|NONE|\n");

  RecordingNotice notice;
  CZorbDoc imported;
  ASSERT_TRUE(imported.OnNewDocument());
  ASSERT_EQ(imported.ImportSpreadsheetFile(path, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty());
  LayerList& layers = imported.GetLayers();
  // Two sheets give exactly two layers, so no empty layer of the new document is left over. Fatal,
  // since both layers are used next.
  ASSERT_EQ(layers.GetLayerCount(), 2);
  EXPECT_EQ(layers.GetAt(0)->GetName(), QStringLiteral("Orders"));
  EXPECT_EQ(layers.GetAt(1)->GetName(), QStringLiteral("Stock"));
  QStringList texts;
  for (const Box* box : layers.GetAt(0)->GetBoxList()->GetBoxes()) texts.append(box->GetText());
  // The option's label moves from the parent's row to the front of the box it leads to:
  // "(Yes)STEP2" and "Go." become "(Yes)Go.".
  EXPECT_EQ(texts, QStringList({"Check?", "(Yes)Go.", "(No)Stay."}));
}

TEST_F(WorkbookTest, AnotherWorkbookGivesScriptLinesThroughOpenWorkbook) {
  const QString path = PathOf("lines.xlsx");
  RunPython(QStringLiteral("import openpyxl,sys\n"
                           "from openpyxl.workbook.defined_name import DefinedName\n"
                           "wb=openpyxl.Workbook(); ws=wb.active; ws.title='Script'\n"
                           "ws['A1']='Title'; ws['A3']='Ready?'; ws['A4']='   (Yes)'; ws['B4']=' Go.'\n"
                           "ws['A5']='vorrel keywords:continue'\n"
                           "wb.defined_names.append(DefinedName('Body', attr_text='Script!$A$3:$B$4'))\n"
                           "wb.save(sys.argv[1])\n"),
            {path});
  ImportV5DataDialog reader;
  ASSERT_EQ(reader.ReadWorkbook(path), 1);
  // Cell A5 begins like a keyword cell, but that does not make this workbook a step table.
  EXPECT_EQ(reader.IsStepTableWorkbook(), 0);
  QStringList seenSheets;
  QStringList seenRanges;
  int pickRange = 0;
  // The chooser gets the names and answers with indexes from 0; its return value says whether to
  // go on. pickRange is captured by reference, so changing it later steers the next reading
  // without a new chooser.
  reader.SetWorkbookChooser([&](const QStringList& sheets, const QStringList& ranges, int& sheet, int& range) {
    seenSheets = sheets;
    seenRanges = ranges;
    sheet = 0;
    range = pickRange;
    return true;
  });
  QStringList lines;
  reader.ReadSheetAsLines(lines);
  EXPECT_EQ(seenSheets, QStringList{"Script"});
  // The whole sheet comes first in the list, so the workbook's own named ranges start at index 1.
  EXPECT_EQ(seenRanges, QStringList({"Entire Worksheet", "Body"}));
  // The cells of a row are joined as they stand, and leading spaces turn into as many tabs: "
  // (Yes)" and " Go." give three tabs and "(Yes) Go.". The empty row 2 stays as an empty line,
  // which keeps the title apart from the text.
  EXPECT_EQ(lines, QStringList({"Title", "", "Ready?", "\t\t\t(Yes) Go.", "vorrel keywords:continue"}));
  pickRange = 1;
  // Cleared by hand, so the check holds whether the reader appends to the list or replaces it.
  lines.clear();
  reader.ReadSheetAsLines(lines);
  // Body covers A3:B4, so the title above it and the line below it drop out.
  EXPECT_EQ(lines, QStringList({"Ready?", "\t\t\t(Yes) Go."}));
  // A refused choice yields no lines, though the workbook is still open from the first reading.
  reader.SetWorkbookChooser([](const QStringList&, const QStringList&, int&, int&) { return false; });
  lines.clear();
  reader.ReadSheetAsLines(lines);
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_EQ(reader.ReadWorkbook(QString()), 0);
}

TEST_F(WorkbookTest, ALegacyBinaryWorkbookReadsItsSheetNamesAndValues) {
  // Written by xlwt: a step-table sheet alone, and with a sheet of numbers
  // under a name that says nothing of the content.
  const QString path = PathOf("legacy.dat");
  // The script saves this file first, while the book holds just Plan, then adds Numbers to the
  // same book and saves it under the other name.
  const QString xls = PathOf("legacy.xls");
  RunPython(
      QStringLiteral("import sys, xlwt\n"
                     "book = xlwt.Workbook(encoding='utf-8')\n"
                     "plan = book.add_sheet('Plan')\n"
                     "header = ['Step', 'BoxText', 'Parent', 'Options',\n"
                     "          'VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION']\n"
                     "rows = [header, ['START', 'Check stock?', 'NONE', '(Yes)STEP2;(No)STEP3'],\n"
                     "        ['STEP2', 'Ship caf\\u00e9.', 'START', 'NONE'], ['STEP3', 'Order.', 'START', 'NONE']]\n"
                     "for r, row in enumerate(rows):\n"
                     "    for c, value in enumerate(row):\n"
                     "        plan.write(r, c, value)\n"
                     "book.save(sys.argv[2])\n"
                     "numbers = book.add_sheet('Numbers')\n"
                     "numbers.write(0, 0, 42)\n"
                     "numbers.write(1, 1, 2.5, xlwt.easyxf(num_format_str='0.00%'))\n"
                     "book.save(sys.argv[1])\n"),
      {path, xls});

  Sheet sheet;
  // The name ends in .dat, so the kind of file has to be found from its content.
  ASSERT_TRUE(sheet.ReadFile(path));
  ASSERT_EQ(sheet.GetSheetCount(), 2);
  // Sheets are numbered from 1, whereas layers are numbered from 0 further down.
  EXPECT_EQ(sheet.GetSheetName(1), QStringLiteral("Plan"));
  EXPECT_EQ(sheet.GetSheetName(2), QStringLiteral("Numbers"));
  // xlwt counts rows and columns from 0, so the cell it wrote at (2, 1) is (3, 2) here. The
  // doubled backslash in the script leaves the escape for Python to decode.
  EXPECT_EQ(sheet.GetCellText(3, 2), QStringLiteral("Ship caf\u00e9."));
  // Cell reads go to the current sheet, so without this switch the two numbers would be looked up
  // in Plan.
  sheet.SetCurrentSheet(2);
  EXPECT_EQ(sheet.GetCellNumber(1, 1), 42);
  // The stored value comes back as it is, not multiplied by 100 for its percent format.
  EXPECT_EQ(sheet.GetCellNumber(2, 2), 2.5);
  // No number format is read, so the format kind is the general one.
  EXPECT_EQ(ImportV5DataDialog::GetFormatKind(sheet.GetCellFormat(2, 2)), 0);

  // Opened as a step-table workbook.
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_EQ(document.ImportSpreadsheetFile(xls, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  EXPECT_EQ(document.GetLayers().GetAt(0)->GetName(), QStringLiteral("Plan"));
  QStringList texts;
  for (const Box* box : document.GetLayers().GetAt(0)->GetBoxList()->GetBoxes()) texts.append(box->GetText());
  EXPECT_EQ(texts, QStringList({"Check stock?", "(Yes)Ship caf\u00e9.", "(No)Order."}));
}

TEST_F(WorkbookTest, DamagedArchivesAndOtherFilesAreRefused) {
  const QString path = PathOf("bad.xls");
  // A compound file that is no workbook is refused like a broken archive.
  const QByteArray compoundFile = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\xFF');
  // A zip signature with no archive behind it, three bytes that fit no format, an empty file, and
  // a 512-byte compound file. The length 3 is passed because the text starts with a zero byte,
  // which would otherwise end it at once.
  for (const QByteArray& bytes :
       {QByteArray("PK\x03\x04 broken"), QByteArray("\0\1\2", 3), QByteArray(), compoundFile}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing writes out what is still buffered, so the import finds the whole content on disk.
    file.close();
    RecordingNotice notice;
    CZorbDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.ImportSpreadsheetFile(path, &notice), 0);
    // One message and no more, with the path in the platform's own notation.
    EXPECT_EQ(notice.messages, QStringList{"Error reading Excel document\n" + QDir::toNativeSeparators(path)});
  }
}

// The work file of the previous-version reader: the sheet, padded by four
// bytes, then the box identifiers.
void WriteWorkFile(const QString& path, const QByteArray& sheet, const std::vector<qint32>& ids, int lie = 0) {
  QByteArray bytes;
  auto put = [&bytes](qint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
  };
  put(static_cast<qint32>(sheet.size()) + lie);
  bytes += sheet + QByteArray(4, '\0');
  put(static_cast<qint32>(ids.size()));
  for (qint32 id : ids) put(id);
  QFile file(path);
  // A fatal assertion leaves just this function, not the test that called it, and it needs a
  // function returning void.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<QString> ValuesOf(const Box* box) {
  std::vector<QString> values;
  for (int i = 0; i < box->GetDataValues().GetCount(); ++i) {
    const DataValue value = box->GetDataValues().GetAt(i);
    // Text wins over the number, so a value with neither text nor a set number shows up as its
    // numeric value.
    values.push_back(value.GetText().isEmpty() ? QString::number(value.GetNumber()) : value.GetText());
  }
  return values;
}

TEST_F(WorkbookTest, PreviousVersionDataInTheCurrentLayout) {
  const QString sheetPath = PathOf("old.xlsx");
  // Names stand in row 1 and formats in row 2, both from column D; the data starts at row 5, with
  // the box identifier in column A. The rows are out of box order on purpose, so matching by
  // position would give the wrong values.
  RunPython(QStringLiteral("import openpyxl,sys\n"
                           "wb=openpyxl.Workbook(); ws=wb.active\n"
                           "ws['D1']='Cost'; ws['E1']='Share'; ws['F1']='Owner'\n"
                           "ws['D2']=1.5; ws['D2'].number_format='#,##0.00'\n"
                           "ws['E2']=0.1; ws['E2'].number_format='0%'\n"
                           "ws['F2']='x'\n"
                           "rows=[(20,10,0.25,'Ann'),(99,7,0.5,'Nobody'),(10,3,0.75,'Bob')]\n"
                           "for i,(ident,cost,share,owner) in enumerate(rows):\n"
                           "  r=5+i; ws.cell(r,1,ident); ws.cell(r,4,cost); ws.cell(r,5,share); ws.cell(r,6,owner)\n"
                           "  ws.cell(r,4).number_format='#,##0.00'; ws.cell(r,5).number_format='0%'\n"
                           "wb.save(sys.argv[1])\n"),
            {sheetPath});
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\nFirst.\r\nSecond.\r\n"));
  const QString work = PathOf("work.dat");
  // An identifier's place in this list is the place of its box: 10 is the first box and 20 the
  // second. The third entry, 30, has neither a box nor a row.
  WriteWorkFile(work, ReadBytes(sheetPath), {10, 20, 30});
  SetFileVersion(kCurrentFileVersion);
  RecordingNotice notice;
  ImportV5DataDialog dialog(&notice);
  // The work file and the diagram have to be set before the message is sent, as the message itself
  // carries neither.
  dialog.SetWorkFile(work);
  dialog.SetDiagram(&controller);
  EXPECT_EQ(SendMessage(&dialog, kMsgReadOldDataFile), 1);
  EXPECT_TRUE(notice.messages.isEmpty());
  DataFieldList& fields = controller.GetModel()->GetDataFields();
  QStringList names;
  fields.GetNames(names);
  EXPECT_EQ(names, QStringList({"Cost", "Share", "Owner"}));
  // The kinds follow the formats in row 2: "#,##0.00" gives 4 and "0%" gives 7. Owner has no
  // format there and gets 0.
  EXPECT_EQ(fields.GetFormatKind(0), 4);
  EXPECT_EQ(fields.GetFormatKind(1), 7);
  EXPECT_EQ(fields.GetFormatKind(2), 0);
  BoxList& boxes = *controller.GetModel()->GetBoxList();
  // Identifier 20 is the second box, 10 the first; 99 names none.
  EXPECT_EQ(ValuesOf(boxes.GetAt(0)), (std::vector<QString>{"3", "75", "Bob"}));
  // Values in a percent field are stored as percentages, so the sheet's 0.25 becomes 25.
  EXPECT_EQ(ValuesOf(boxes.GetAt(1)), (std::vector<QString>{"10", "25", "Ann"}));
  // A successful import removes its work file.
  EXPECT_FALSE(QFile::exists(work));
}

TEST_F(WorkbookTest, PreviousVersionDataInTheOlderLayoutByPosition) {
  const QString sheetPath = PathOf("older.xlsx");
  // Here the names stand in row 1 from column B and the data follows from row 2, with no row of
  // formats. Column C is left without a name, so that D lies beyond a gap.
  RunPython(QStringLiteral("import openpyxl,sys\n"
                           "wb=openpyxl.Workbook(); ws=wb.active\n"
                           "ws['A1']='Id'; ws['B1']='Cost'; ws['D1']='Lost'\n"
                           "for r,(n,cost) in enumerate([(2,5),(1,6),(7,8)]):\n"
                           "  ws.cell(2+r,1,n); ws.cell(2+r,2,cost); ws.cell(2+r,2).number_format='0'\n"
                           "wb.save(sys.argv[1])\n"),
            {sheetPath});
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\nFirst.\r\nSecond.\r\n"));
  const QString work = PathOf("work.dat");
  // These identifiers match nothing in the sheet, so a lookup through them would find no box.
  WriteWorkFile(work, ReadBytes(sheetPath), {500, 600, 700});
  SetFileVersion(6200);
  // Makes column A a box position counted from 1. The row (2, 5) goes to the second box, (1, 6) to
  // the first, and 7 is past the two boxes and is dropped.
  SheetRowsByPosition = 1;
  ImportV5DataDialog dialog;
  dialog.SetWorkFile(work);
  dialog.SetDiagram(&controller);
  EXPECT_EQ(SendMessage(&dialog, kMsgReadOldDataFile), 1);
  QStringList names;
  controller.GetModel()->GetDataFields().GetNames(names);
  // Fields end at the first column without a name, so "Lost" is not read.
  EXPECT_EQ(names, QStringList{"Cost"});
  BoxList& boxes = *controller.GetModel()->GetBoxList();
  EXPECT_EQ(ValuesOf(boxes.GetAt(0)), std::vector<QString>{"6"});
  EXPECT_EQ(ValuesOf(boxes.GetAt(1)), std::vector<QString>{"5"});
  EXPECT_FALSE(QFile::exists(work));
}

TEST_F(WorkbookTest, ATruncatedOrLyingWorkFileIsRefusedAndImportsNothing) {
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\nFirst.\r\n"));
  const QString work = PathOf("work.dat");
  // The 13-byte sheet is declared as 1013 bytes, as -999987 and as 1073741837: past the end of the
  // 33-byte file, negative, and far too large.
  for (int lie : {1000, -1000000, 1 << 30}) {
    WriteWorkFile(work, QByteArray("PK-not-really"), {1, 2}, lie);
    RecordingNotice notice;
    ImportV5DataDialog dialog(&notice);
    dialog.SetWorkFile(work);
    dialog.SetDiagram(&controller);
    EXPECT_EQ(SendMessage(&dialog, kMsgReadOldDataFile), 0) << lie;
    EXPECT_EQ(notice.messages.size(), 1) << lie;
    // The controller is shared by the rounds, so a field left behind by one of them would also
    // show in the next.
    EXPECT_EQ(controller.GetModel()->GetDataFields().GetCount(), 0);
  }
  // A sheet that no reader here understands: reported, the rest goes on.
  WriteWorkFile(work, QByteArray("old control storage"), {1});
  RecordingNotice notice;
  ImportV5DataDialog dialog(&notice);
  dialog.SetWorkFile(work);
  dialog.SetDiagram(&controller);
  // The sizes are true this time, so the message answers 1 although no field arrives. The result
  // speaks for the work file's structure; an unreadable sheet shows only in the notice.
  EXPECT_EQ(SendMessage(&dialog, kMsgReadOldDataFile), 1);
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(controller.GetModel()->GetDataFields().GetCount(), 0);
}

}  // namespace
}  // namespace vorrel::test
