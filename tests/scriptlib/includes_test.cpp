// Includes of the old script language: section jumps, other files, and the
// limits of both; files are read only inside the source's folder.
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib_fixture.h"
#include "token_stream.h"

#include <QDir>

#include <string>

namespace scrib::test {

namespace {

class IncludeTest : public RunFixture {
 protected:
  // The diagram type must be set before the pass runs. The result is the tokens of pass two in one
  // string, each written as its kind and text and parted by blanks.
  std::string Tokens(const char* name, const QByteArray& script) {
    SetDiagramType(kProcessChart);
    UseScript(name, script);
    return PassTwoTokens();
  }
};

TEST_F(IncludeTest, SectionJumpReturnsToTheLineAfterTheInclude) {
  // The jump goes to "part =" and reads until the next section name, "other =". Reading then
  // resumes at "End." and stops at "=end".
  EXPECT_EQ(Tokens("main.vrl", "Start.\n#part\nEnd.\n=end\npart =\nIn part.\nother =\nNot read.\n"),
            "TEXT:Start . TEXT:In TEXT:part . TEXT:End .");
  EXPECT_EQ(g_model.includeCount, 2);
  EXPECT_TRUE(g_scan.endOfInput);
}

TEST_F(IncludeTest, SectionJumpRunsNoCommandOfTheSkippedLines) {
  // Going back over the first line must not run its command again, or the title would end as
  // "first".
  EXPECT_EQ(Tokens("main.vrl", "{*TITLE first}Start.\n#part\n=end\npart =\nIn{*TITLE second} part.\n"),
            "TEXT:Start . TEXT:In TEXT:part .");
  EXPECT_STREQ(g_buffers.title, "second");
}

TEST_F(IncludeTest, ExternalIncludeReadsTheOtherFileAfterItsTitle) {
  WriteFile("sub.vrl", "Sub title\n\nSub step.\n");
  EXPECT_EQ(Tokens("main.vrl", "Start.\n#sub\nEnd.\n"), "TEXT:Start . TEXT:Sub TEXT:step . TEXT:End .");
  EXPECT_EQ(g_settings.sourcePath, Path("main.vrl"));
}

TEST_F(IncludeTest, FileThatIncludesItselfIsReportedAndNotRead) {
  // The name differs from the source's only in its capitals and still counts as the same file. The
  // rest of the script is read on.
  EXPECT_EQ(Tokens("main.vrl", "A.\n#MAIN.vrl\nB.\n"), "TEXT:A . TEXT:B .");
  EXPECT_EQ(g_messages.lastError, kMsgFileIncludesItself);
}

TEST_F(IncludeTest, NinthNestedIncludeIsTheLast) {
  // All ten files exist, so f10 is left out by the nesting limit and not because it is missing.
  for (int i = 1; i <= 10; ++i)
    WriteFile(("f" + QByteArray::number(i) + ".vrl").constData(),
              "F" + QByteArray::number(i) + ".\n#f" + QByteArray::number(i + 1) + "\n");
  const std::string tokens = Tokens("main.vrl", "Main.\n#f1\nBack.\n");
  EXPECT_NE(tokens.find("TEXT:F9 ."), std::string::npos);
  EXPECT_EQ(tokens.find("TEXT:F10"), std::string::npos);
  // The tail of 11 characters shows that reading finds its way back through all nine files to the
  // main script.
  EXPECT_EQ(tokens.substr(tokens.size() - 11), "TEXT:Back .");
  EXPECT_EQ(g_messages.lastError, kMsgTooManyIncludes);
}

TEST_F(IncludeTest, MissingIncludeIsWarnedAndSkipped) {
  EXPECT_EQ(Tokens("main.vrl", "A.\n#none\nB.\n"), "TEXT:A . TEXT:B .");
  EXPECT_EQ(g_messages.lastError, 0);
  EXPECT_NE(g_messages.warningFlags, 0);
  EXPECT_TRUE(ErrorFileText().contains("Cannot find include file."));
}

TEST_F(IncludeTest, NamesOutsideTheSourceFolderCountAsNotFound) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
  // The file does exist, one folder above the source. Both the relative and the absolute name must
  // fail because of the folder rule, which gives two warnings.
  WriteFile("outside.vrl", "Secret.\n");
  const std::string absolute = "#" + Path("outside.vrl") + "\n";
  const QByteArray script = "A.\n#../outside.vrl\n" + QByteArray::fromStdString(absolute) + "B.\n";
  SetDiagramType(kProcessChart);
  UseScript("sub/main.vrl", script);
  ASSERT_TRUE(CopyPath(g_settings.sourceDir, Path("sub/").c_str()));
  EXPECT_EQ(PassTwoTokens(), "TEXT:A . TEXT:B .");
  EXPECT_EQ(ErrorFileText().count("Cannot find include file."), 2);
}

TEST_F(IncludeTest, IncludeCommandReadsTheFileWhereTheCommandStands) {
  WriteFile("sub.vrl", "Sub.\n");
  EXPECT_EQ(Tokens("main.vrl", "A.\nB.\n{*INCLUDE sub}\nC.\n"), "TEXT:A . TEXT:B . TEXT:Sub . TEXT:C .");
}

}  // namespace

}  // namespace scrib::test
