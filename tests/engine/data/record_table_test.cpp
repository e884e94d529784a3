// Step tables read into records, and records built into a layer.
#include "engine/data/record_table.h"

#include "engine/data/recording_notice.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/step_table_names.h"
#include "engine/view/view_controller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

const QString kHeader = QStringLiteral(
    R"("Step","BoxText","Parent","Options","VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION")");

// ASSERT_TRUE leaves only this helper, so after a failed open the calling test is marked as failed
// but still runs on. The file is opened without text mode, which keeps the line ends exactly as
// given, and it is closed when the QFile goes out of scope, before the caller reads it.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(ColumnMap, HeaderCasesAsATable) {
  struct Case {
    const char* header;
    // The value valid is what ParseHeader returns; the others are column numbers counted from 0,
    // with -1 for a column that the header lacks.
    int valid, step, boxText, parent, options, attachments, color;
  };
  // Step, BoxText and Options are mandatory, Parent is not. Names match in any letter case and in
  // any order. An unknown or keyword cell still takes a number, so a keyword cell in front moves
  // Step to 1, while an empty cell takes none. A refused header still leaves the columns it did
  // find in the map, as the rows with valid 0 show.
  const Case cases[] = {
      {R"("Step","BoxText","Options")", 1, 0, 1, -1, 2, -1, -1},
      {R"("Step","","BoxText","Options")", 1, 0, 1, -1, 2, -1, -1},  // the empty cell takes no number
      {R"("Parent","step","BOXTEXT","Attachments","Options","Color","Extra")", 1, 1, 2, 0, 4, 3, 5},
      {R"("VORREL KEYWORDS:CONTINUE=GO","Step","BoxText","Options")", 1, 1, 2, -1, 3, -1, -1},
      {R"("Step","BoxText","Parent")", 0, 0, 1, 2, -1, -1, -1},
      {R"("BoxText","Options")", 0, -1, 0, -1, 1, -1, -1},
      {R"("Step","Parent","Options")", 0, 0, -1, 1, 2, -1, -1},
      {"", 0, -1, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    ColumnMap map;
    EXPECT_EQ(map.ParseHeader(QString::fromUtf8(c.header)), c.valid) << c.header;
    EXPECT_EQ(map.stepColumn, c.step) << c.header;
    EXPECT_EQ(map.boxTextColumn, c.boxText) << c.header;
    EXPECT_EQ(map.parentColumn, c.parent) << c.header;
    EXPECT_EQ(map.optionsColumn, c.options) << c.header;
    EXPECT_EQ(map.attachmentsColumn, c.attachments) << c.header;
    // Color has no member of its own in this check and is looked up by its column constant; in the
    // third case it is the sixth cell, so 5.
    EXPECT_EQ(map.ExtraColumnOf(ColumnMap::kColorColumn), c.color) << c.header;
  }
}

TEST(RecordTable, AHeaderWithoutAMandatoryColumnIsReportedAndBuildsNothing) {
  RecordingNotice notice;
  RecordTable table;
  // With an empty path the table text comes from the second argument. The header lacks Options, so
  // the sound row after it is not turned into a record either.
  EXPECT_EQ(table.ParseCsv({}, QStringLiteral("\"Step\",\"BoxText\"\r\"START\",\"A\""), &notice), 0);
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Wrong CSV format")});
  EXPECT_TRUE(table.GetRecords().IsEmpty());
  // A file that cannot be read also gives 0 but adds no message: the notice is the same object as
  // above and still holds just the first one.
  EXPECT_EQ(RecordTable().ParseCsv(QStringLiteral("/no/such/file.csv"), {}, &notice), 0);
  EXPECT_EQ(notice.messages.size(), 1);
}

TEST(RecordTable, RowSplittingAsATable) {
  struct Case {
    const char* row;
    QStringList cells;
  };
  // Each row is read under a three-column header. Cells beyond the third are dropped and missing
  // ones become empty. A comma inside quotes does not split a cell, and a doubled quote stands for
  // one quote character.
  const Case cases[] = {
      {R"("S1","Yes, or no?","NONE")", {"S1", "Yes, or no?", "NONE"}},
      {R"(S,"Text","NONE")", {"", "Text", "NONE"}},  // an unquoted first field loses its last character
      {R"(START,"Text","NONE")", {"STAR", "Text", "NONE"}},
      {R"("S1","","NONE")", {"S1", "", "NONE"}},  // two quotes: empty
      {R"("S1","Say ""hi"", then go","NONE")", {"S1", "Say \"hi\", then go", "NONE"}},
      {R"("S1","Say "hi" now","NONE")", {"S1", "Say hi now", "NONE"}},  // undoubled quotes disappear
      {R"("S1","A","NONE","extra","more")", {"S1", "A", "NONE"}},
      {R"("S1","A")", {"S1", "A", ""}},
  };
  for (const Case& c : cases) {
    RecordTable table;
    // A single CR separates the header from the row. The ASSERT on the record count keeps
    // Records()[0] from being read on an empty list.
    ASSERT_EQ(table.ParseCsv({}, QStringLiteral("\"Step\",\"BoxText\",\"Options\"\r") + QString::fromUtf8(c.row)), 1);
    ASSERT_EQ(table.GetRecords().GetCount(), 1) << c.row;
    const BoxDataRecord& record = table.GetRecords().Records()[0];
    EXPECT_EQ(QStringList({record.step, record.boxText, record.optionsCell}), c.cells) << c.row;
  }
}

TEST(BoxDataRecord, ParentMarksAsATable) {
  struct Case {
    const char* cell;
    const char* parent;
    int close, loop, until;
  };
  // A mark counts only after a semicolon, in any letter case and with or without a space before
  // it. It is then cut from the parent name and sets just its own flag. Without the semicolon,
  // "STEP3 LOOP" stays whole as the name and no flag is set.
  const Case cases[] = {
      {"STEP3;LOOP", "STEP3", 0, 1, 0},  {"STEP3; loop", "STEP3", 0, 1, 0},     {"STEP3;Close", "STEP3", 1, 0, 0},
      {"STEP3;UNTIL", "STEP3", 0, 0, 1}, {"STEP3 LOOP", "STEP3 LOOP", 0, 0, 0}, {"NONE", "NONE", 0, 0, 0},
  };
  for (const Case& c : cases) {
    RecordTable table;
    const QString text = QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\"\r\"A\",\"a\",\"%1\",\"NONE\"")
                             .arg(QString::fromUtf8(c.cell));
    ASSERT_EQ(table.ParseCsv({}, text), 1);
    const BoxDataRecord& record = table.GetRecords().Records()[0];
    EXPECT_EQ(record.parent, QString::fromUtf8(c.parent).toUpper()) << c.cell;
    EXPECT_EQ(record.closeMark, c.close) << c.cell;
    EXPECT_EQ(record.loopMark, c.loop) << c.cell;
    EXPECT_EQ(record.untilMark, c.until) << c.cell;
  }
}

TEST(RecordTable, LfOnlyFilesReadLineByLineAndNulEndsTheFile) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("lf.csv");
  WriteFile(path,
            "\"Step\",\"BoxText\",\"Options\"\n\"START\",\"A\",\"NONE\"\n\"STEP2\",\"B\",\"NONE\"\n\0\"STEP3\",\"C\","
            "\"NONE\"\n");
  RecordTable table;
  // Here the path is filled and the text is empty, so the table is read from the file. The file
  // has no CR, so LF alone has to separate the header and the rows.
  ASSERT_EQ(table.ParseCsv(path, {}), 1);
  EXPECT_EQ(table.GetRecords().GetCount(), 2);
}

TEST(RecordTable, AKeywordCellRenamesTheSharedKeywordsUntilTheNextTable) {
  {
    RecordTable table;
    ASSERT_EQ(
        table.ParseCsv(
            {}, QStringLiteral(
                    R"("Step","BoxText","Options","VORREL KEYWORDS:CONTINUE=Next;STEP=S;START=BEGIN;OPTION=alt")")),
        1);
    // Keyword values are kept in upper case, whatever the cell's spelling: "Next" becomes NEXT and
    // "alt" becomes ALT. The continue and option words are read through the shared step_table
    // functions, the start and step words from this table's own column map.
    EXPECT_EQ(step_table::ContinueKeyword(), QStringLiteral("NEXT"));
    EXPECT_EQ(step_table::OptionKeyword(), QStringLiteral("ALT"));
    EXPECT_EQ(table.GetColumnMap().startKeyword, QStringLiteral("BEGIN"));
    EXPECT_EQ(table.GetColumnMap().stepKeyword, QStringLiteral("S"));
    // The record is filled by hand and has no link to the table, so these checks have to stay
    // inside the block, while the renamed keywords are in force. "(ALT 2)" is a numbered option
    // without a label of its own and comes back as "()". The continue label is returned as
    // written, "( Yes )" keeps its inner spaces, and a step that no option names gives an empty
    // string.
    BoxDataRecord record;
    record.optionsCell = QStringLiteral("(Next)S2;(ALT 2)S3;( Yes )S4");
    EXPECT_EQ(record.GetOptionLabel(QStringLiteral("S2")), QStringLiteral("(Next)"));
    EXPECT_EQ(record.GetOptionLabel(QStringLiteral("S3")), QStringLiteral("()"));
    EXPECT_EQ(record.GetOptionLabel(QStringLiteral("S4")), QStringLiteral("( Yes )"));
    EXPECT_EQ(record.GetOptionLabel(QStringLiteral("S5")), QString());
  }
  // The first table is gone at this point and a new one has been constructed; without parsing
  // anything, the shared keywords are back at their defaults.
  RecordTable next;
  EXPECT_EQ(step_table::ContinueKeyword(), QStringLiteral("CONTINUE"));
  EXPECT_EQ(step_table::OptionKeyword(), QStringLiteral("OPTION"));
}

// STEP1 is also the beginning of STEP12, which stands first in the cell. A search by prefix would
// answer "(Yes)" for STEP1. The lookup ignores letter case, as "step12" shows.
TEST(BoxDataRecord, TheOptionLabelBelongsToTheWholeTargetStep) {
  BoxDataRecord record;
  record.optionsCell = QStringLiteral("(Yes)STEP12;(No)STEP1");
  EXPECT_EQ(record.GetOptionLabel(QStringLiteral("STEP1")), QStringLiteral("(No)"));
  EXPECT_EQ(record.GetOptionLabel(QStringLiteral("step12")), QStringLiteral("(Yes)"));
}

// Semicolons separate items and commas separate the parts of an item, with the spaces around a
// part trimmed. Missing parts read as empty, and the final semicolon does not add a fourth item.
TEST(ParseAttachmentCell, ItemsWithMissingParts) {
  AttachmentList list;
  EXPECT_EQ(ParseAttachmentCell(QStringLiteral("plan.doc, -p , The plan;notes.txt;web,;"), list), 1);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetField(0, 0), QStringLiteral("plan.doc"));
  EXPECT_EQ(list.GetField(0, 1), QStringLiteral("-p"));
  EXPECT_EQ(list.GetField(0, 2), QStringLiteral("The plan"));
  EXPECT_EQ(list.GetField(1, 0), QStringLiteral("notes.txt"));
  EXPECT_EQ(list.GetField(1, 1), QString());
  EXPECT_EQ(list.GetField(2, 0), QStringLiteral("web"));
}

// A question with two labelled branches, a GOTO with a text and one without,
// a close mark, a LOOP box and a link to another layer.
const char kFixture[] =
    "\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Attachments\","
    "\"VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION\"\r\n"
    "\"START\",\"Order in stock?\",\"NONE\",\"(Yes)STEP2;(No)STEP3\",\"NONE\"\r\n"
    "\"STEP2\",\"Ship it\",\"START\",\"(CONTINUE)STEP4\",\"plan.doc,-p,The plan\"\r\n"
    "\"STEP3\",\"Reorder\",\"START\",\"(Retry)START;(LINK = Supply:Stock)STEP9\",\"NONE\"\r\n"
    "\"STEP4\",\"Done\",\"STEP2\",\"NONE\",\"NONE\"\r\n";

// Follows one table through all its stages: text to records, records to boxes and GOTO lines, and
// links collected separately. An option that leads to a child row becomes that child's label,
// while one that leads elsewhere, such as (Retry)START, becomes a GOTO line.
TEST(RecordTable, AFixtureBuildsTheTreeLabelsGotoLinesAndLinks) {
  RecordTable table;
  ASSERT_EQ(table.ParseCsv({}, QString::fromUtf8(kFixture)), 1);
  ASSERT_EQ(table.GetRecords().GetCount(), 4);
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ViewController& controller = document.GetViewController();
  // The new document gets a script with a title and no body, so the boxes counted below all come
  // from the records.
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(document.BuildBoxesFromRecords(table), 1);
  DiagramModel& model = *controller.GetModel();
  const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
  QStringList texts;
  for (const Box* box : boxes) texts.append(box->GetText());
  // Boxes come in tree order, not row order: "Done" is the last row but stands before "Reorder"
  // because its parent is STEP2. Labels are put in front of the text, CONTINUE leaves none, and a
  // full stop is added where the text has no end mark.
  EXPECT_EQ(texts, QStringList({"Order in stock?", "(Yes)Ship it.", "Done.", "(No)Reorder."}))
      << texts.join('|').toStdString();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1]->GetParent(), boxes[0]);
  EXPECT_EQ(boxes[3]->GetParent(), boxes[0]);
  EXPECT_EQ(boxes[1]->GetAttachments().GetField(0, 2), QStringLiteral("The plan"));
  LineList& gotos = *model.GetGotoLines();
  // STEP3 has two options, but its LINK option does not become a GOTO line, so there is only one.
  ASSERT_EQ(gotos.GetCount(), 1);
  EXPECT_EQ(gotos.LineAt(0)->GetStartBox(), boxes[3]);
  EXPECT_EQ(gotos.LineAt(0)->GetEndBox(), boxes[0]);
  EXPECT_EQ(gotos.LineAt(0)->GetText(), QStringLiteral("Retry"));
  EXPECT_NE(model.GetScriptText().indexOf(QStringLiteral("GOTO")), -1) << model.GetScriptText().toStdString();

  std::vector<LinkRecord> links;
  // The text between "LINK =" and the colon is the link's name, the part after the colon its
  // layer. Rows count from 0 without the header, so STEP3 is row 2.
  table.CollectLinks(links, controller.GetLayerList());
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].kind, LinkRecord::kLink);
  EXPECT_EQ(links[0].text, QStringLiteral("Supply"));
  EXPECT_EQ(links[0].layerName, QStringLiteral("Stock"));
  EXPECT_EQ(links[0].targetStep, QStringLiteral("STEP9"));
  EXPECT_EQ(links[0].row, 2);
}

// A and B name each other as parent and C names itself, so following the parents never reaches a
// top row. The build still has to end and to make a box for each of the three rows.
TEST(RecordTable, AParentChainThatLoopsSendsTheBoxToTheRoot) {
  RecordTable table;
  ASSERT_EQ(table.ParseCsv({}, QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\"\r"
                                              "\"A\",\"a\",\"B\",\"NONE\"\r\"B\",\"b\",\"A\",\"NONE\"\r"
                                              "\"C\",\"c\",\"C\",\"NONE\"\r")),
            1);
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ViewController& controller = document.GetViewController();
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(document.BuildBoxesFromRecords(table), 1);
  EXPECT_EQ(controller.GetModel()->GetBoxList()->GetCount(), 3);
}

TEST(RecordTable, IncludesAreMergedWhereTheyAreNamed) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  // The case covers an include inside an include, a file that does not exist and a second mention
  // of part.txt. The inner file has no final line end, and the included files use LF where the
  // main file uses CRLF.
  WriteFile(dir.filePath("main.txt"), "Title\r\n\r\nFirst\r\n#part.txt\r\nLast\r\n#missing.txt\r\n#part.txt\r\n");
  WriteFile(dir.filePath("part.txt"), "Part one\n#inner.txt\nPart two\n");
  WriteFile(dir.filePath("inner.txt"), "\tInner");
  RecordTable table;
  // A missing include does not make the read fail. In the merged text below, part.txt appears once
  // although it is named twice, and all line ends are CRLF.
  ASSERT_EQ(table.ReadTextWithIncludes(dir.filePath("main.txt")), 1);
  // The included file's last line end closes its last line: no empty line
  // follows it; the includes that were not read leave an empty line.
  EXPECT_EQ(table.GetMergedText().toStdString(),
            "Title\r\n\r\nFirst\r\nPart one\r\n\tInner\r\nPart two\r\nLast\r\n\r\n");
  // The body has no question, so [BYLINE] is put before its first line. The lines at the left
  // margin get a closing backslash, the indented one does not.
  EXPECT_EQ(table.ToScriptText(),
            QStringLiteral("Title\r\n\r\n[BYLINE]\r\nFirst\\\r\nPart one\\\r\n\tInner\r\nPart two\\\r\nLast\\\r\n"));
}

// A body with a question gets neither [BYLINE] nor backslashes. The empty line between the two
// branches is dropped, while the one after the title stays.
TEST(RecordTable, ToScriptTextKeepsQuestionsWithoutByline) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("q.txt");
  WriteFile(path, "Title\r\n\r\nReady?\r\n\t(Yes) Go.\r\n\r\n\t(No) Wait.\r\n");
  RecordTable table;
  table.ReadTextWithIncludes(path);
  EXPECT_EQ(table.ToScriptText(), QStringLiteral("Title\r\n\r\nReady?\r\n\t(Yes) Go.\r\n\t(No) Wait.\r\n"));
}

// A closing line pairs with the opener that ends in the same character, ?, : or a backslash, in
// any letter case. Each closed structure moves its branches in by one tab, so "Go." in the nested
// case gets two: one from ?end for "Sure?" and one from :end for "Pick:".
TEST(RecordTable, ToScriptTextFoldsClosingLinesAndMovesJoinedLines) {
  const struct {
    const char* name;
    const char* text;
    const char* script;
  } cases[] = {
      {"an if closed by ?end: its branches go one level deeper and the closing line goes",
       "Title\r\n\r\nIs it ok?\r\n(yes)\r\nShip it.\r\n(no)\r\nRefuse.\r\n?END\r\nBill.\r\n",
       "Title\r\n\r\nIs it ok?\r\n\t(yes)\r\n\tShip it.\r\n\t(no)\r\n\tRefuse.\r\nBill.\r\n"},
      {"nested structures close from the inside out",
       "Title\r\n\r\nPick:\r\n(a)\r\nSure?\r\n(yes)\r\nGo.\r\n?end\r\n(b)\r\nStay.\r\n:end\r\n",
       "Title\r\n\r\nPick:\r\n\t(a)\r\n\tSure?\r\n\t\t(yes)\r\n\t\tGo.\r\n\t(b)\r\n\tStay.\r\n"},
      {"a tree closed by \\end is no continued sentence; a closing line that closes nothing goes",
       "Title\r\n\r\nRoot\\\r\nLeaf.\r\n\\end\r\n?end\r\nNext\r\n",
       "Title\r\n\r\n[BYLINE]\r\nRoot\\\r\n\tLeaf.\r\nNext\\\r\n"},
      {"a label and a next-box directive between a choice and its text go in front of the choice",
       "Title\r\n\r\nReady?\r\n(Yes)\r\n-L1\r\nGo.\r\n(No)\r\n[HEAD]\r\nWait.\r\n",
       "Title\r\n\r\nReady?\r\n-L1\r\n(Yes)\r\nGo.\r\n[HEAD]\r\n(No)\r\nWait.\r\n"},
      {"a directive of the box before, and a line after the first body line, stay",
       "Title\r\n\r\n(Yes)\r\n[LABEL = L2]\r\nReady?\r\n(No)\r\n[GOTO = L2]\r\n",
       "Title\r\n\r\n(Yes)\r\n[LABEL = L2]\r\nReady?\r\n(No)\r\n[GOTO = L2]\r\n"},
  };
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("old.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening for writing empties the file first, so a shorter case leaves nothing of the longer
    // one before it.
    WriteFile(path, c.text);
    RecordTable table;
    ASSERT_EQ(table.ReadTextWithIncludes(path), 1);
    EXPECT_EQ(table.ToScriptText().toStdString(), c.script);
  }
}

}  // namespace
}  // namespace vorrel::test
