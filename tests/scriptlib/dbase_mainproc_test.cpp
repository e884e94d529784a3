// The main program's eight-argument call on dBase tables, through the loaded
// libscrib32.so in a private work directory.
#include "conversion_fixture.h"
#include "source_files.h"

namespace scrib::test {

// Takes the library loading and work directory from Conversion, but hands over a table in place of
// a script, so both the table converter and the parser run in one call.
class DbaseMainproc : public Conversion {
 protected:
  // mainproc with exactly the arguments the main program's import passes.
  int Import(const char* table, const QByteArray& bytes) {
    WriteFile(table, bytes);
    const std::string dir = m_dir.path().toStdString();
    std::vector<std::string> arguments{"c:\\yarb\\YARB",      "-9",  "-*" + dir,         "-o" + dir + "/VRL.1",
                                       "-x" + dir + "/VRL.2", "-(3", "-u" + Path(table), "-q{}"};
    auto mainproc = reinterpret_cast<MainProc>(dlsym(m_library, "mainproc"));
    // A missing entry point gives a value that no test expects, so it shows up as a failed
    // comparison and not as a crash.
    if (mainproc == nullptr) return -9999;
    std::vector<char*> vector;
    // The pointers lead into the strings of arguments, which must not change or go away before
    // mainproc returns.
    for (std::string& argument : arguments) vector.push_back(argument.data());
    // The closing null follows the argv convention and is not counted in the 8 passed below.
    vector.push_back(nullptr);
    return mainproc(8, vector.data(), m_library);
  }
  QStringList ImportedLines() const { return ImportedTree(Description(), Links()).ScriptLines(); }
};

// Checks both stages: vrl.tmp holds the script made from the table, and the decoded diagram shows
// what the parser made of it. The backslash and full stops that end the script lines are gone from
// the box texts, and the key levels have become depths 0 and 1.
TEST_F(DbaseMainproc, KeyedTableBecomesATreeOfItsRecords) {
  DbaseTable table;
  table.Field("VORREL", 'C', 3).Field("NAME", 'C', 10);
  table.Record({"1", "Orders"}).Record({"11", "Take"}).Record({"12", "Check"}).Record({"2", "Ship"});
  ASSERT_EQ(Import("orders.dbf", table.Bytes()), 0) << Errors().toStdString();
  EXPECT_EQ(ReadFile("vrl.tmp"), "{*HIDE ALL}NAME: Orders\\\nNAME: Take.\nNAME: Check.\n\\end\nNAME: Ship.\n");
  const DecodedDiagram diagram = Decoded();
  ASSERT_EQ(diagram.boxes.size(), 4) << Dump().toStdString();
  EXPECT_EQ(diagram.boxes[0].text, "NAME: Orders");
  EXPECT_EQ(diagram.boxes[1].text, "NAME: Take");
  EXPECT_EQ(diagram.boxes[1].depth, 1);
  EXPECT_EQ(diagram.boxes[3].text, "NAME: Ship");
  EXPECT_EQ(diagram.boxes[3].depth, 0);
  EXPECT_FALSE(Exists("error.dat"));
}

// The converted script holds a command but no statement, so the parser supplies the single box
// itself and the result is not 0.
TEST_F(DbaseMainproc, TableWithoutRecordsGivesTheEmptyScriptBox) {
  DbaseTable table;
  table.Field("VORREL", 'C', 3).Field("NAME", 'C', 10);
  EXPECT_EQ(Import("empty.dbf", table.Bytes()), 1024);  // "Box added" to the empty script
  EXPECT_EQ(ReadFile("vrl.tmp"), "{*HIDE ALL}");
  EXPECT_EQ(ImportedLines(), QStringList{QStringLiteral("EMPTY SCRIPT\\")});
}

// The braces are replaced while the script is written and are back in the box texts. Had a value
// run as a command, its text would be missing from the box.
TEST_F(DbaseMainproc, ValuesHoldingCommandsStayText) {
  DbaseTable table;
  table.Field("VORREL", 'C', 3).Field("NOTE", 'C', 40);
  table.Record({"1", "{*STYLE evil}"}).Record({"2", "{*DIAGRAM 2} more"});
  ASSERT_EQ(Import("notes.dbf", table.Bytes()), 0) << Errors().toStdString();
  const DecodedDiagram diagram = Decoded();
  ASSERT_EQ(diagram.boxes.size(), 2) << Dump().toStdString();
  EXPECT_EQ(diagram.boxes[0].text, "NOTE: {*STYLE evil}");
  EXPECT_EQ(diagram.boxes[1].text, "NOTE: {*DIAGRAM 2} more");
  EXPECT_FALSE(Exists("evil"));
}

TEST_F(DbaseMainproc, AFieldNamedLikeAnIncludeIncludesNothing) {
  // Both spellings of the name exist, with and without the extension, so a hash line taken as an
  // include would find a file to read. Its statement would then change the two box texts expected
  // below.
  WriteFile("INC: x.vrl", "Included statement.\n");
  WriteFile("INC: x", "Included statement.\n");
  DbaseTable table;
  table.Field("#INC", 'C', 4).Field("VORREL", 'C', 2);
  table.Record({"x", "1"}).Record({"y", "2"});
  ASSERT_EQ(Import("t.dbf", table.Bytes()), 0) << Errors().toStdString();
  const DecodedDiagram diagram = Decoded();
  ASSERT_EQ(diagram.boxes.size(), 2) << Dump().toStdString();
  EXPECT_EQ(diagram.boxes[0].text, "#INC: x");
  EXPECT_EQ(diagram.boxes[1].text, "#INC: y");
}

// The result of mainproc is the number of the message, 53, which also stands in error.dat, and the
// import finds no lines to show.
TEST_F(DbaseMainproc, BrokenTableIsReportedAndWritesNoDiagram) {
  DbaseTable table;
  table.Field("VORREL", 'C', 3).Field("NAME", 'C', 10).Terminator('\n');
  table.Record({"1", "a"});
  EXPECT_EQ(Import("broken.dbf", table.Bytes()), 53);
  EXPECT_TRUE(Errors().contains("ERROR # 53: Couldn't convert source file.")) << Errors().toStdString();
  EXPECT_TRUE(ImportedLines().isEmpty());
}

}  // namespace scrib::test
