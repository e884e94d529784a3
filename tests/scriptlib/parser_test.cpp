// The parser of pass 2 run in the library's own process: the order of its
// reductions, the tokens it is given while structures are open, its stack
// limit, and the conversion steps after it under settings no option changes.
#include "scriptlib/parser.h"
#include "scriptlib/diagram_checks.h"
#include "scriptlib/messages.h"
#include "scriptlib/pass_steps.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/statement_actions.h"
#include "scriptlib_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace scrib::test {

namespace {

std::vector<int> g_reductions;

// The rules whose reductions call a statement action or close a structure.
bool IsActionRule(int rule) {
  static const int kRules[] = {5, 6, 7, 13, 30, 31, 35, 36, 43, 44, 47, 48, 49, 54, 55, 56, 57, 58};
  for (int r : kRules) {
    if (r == rule) return true;
  }
  return false;
}

class Parse : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    g_reductions.clear();
    SetReductionObserver([](int rule) {
      if (IsActionRule(rule)) g_reductions.push_back(rule);
    });
  }
  void TearDown() override {
    SetReductionObserver(nullptr);
    g_settings.parserTrace = false;
    RunFixture::TearDown();
  }

  // Pass 1 and pass 2 of the script in the given type; ParseScript's result.
  int ParseOnly(const QByteArray& script, int type) {
    Restart();
    UseScript("script.vrl", script);
    SetDiagramType(type);
    g_settings.passNumber = 1;
    ScanLabels();
    g_settings.passNumber = 2;
    ResetPassState();
    return ParseScript();
  }

  // A fresh run state, as every call of the library starts with.
  void Restart() {
    const bool repair = g_settings.repairMode;
    const bool trace = g_settings.parserTrace;
    CloseRunFiles();
    FreeWorkBuffers();
    ResetRun();
    ASSERT_TRUE(AllocateWorkBuffers());
    ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
    g_settings.repairMode = repair;
    g_settings.parserTrace = trace;
    g_reductions.clear();
  }

  // ParseOnly, then the checks and writers into VRL.1 and VRL.2.
  void ConvertInProcess(const QByteArray& script, int type) {
    ParseOnly(script, type);
    ASSERT_TRUE(CopyPath(g_settings.descriptionPath, Path("VRL.1").c_str()));
    ASSERT_TRUE(CopyPath(g_settings.linkPath, Path("VRL.2").c_str()));
    CompleteDiagram();
    CloseRunFiles();
  }

  // Standard output of the parse, with the parser trace on.
  QByteArray TraceOf(const QByteArray& script, int type) {
    g_settings.parserTrace = true;
    const std::string path = Path("trace.out");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    ParseOnly(script, type);
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    g_settings.parserTrace = false;
    return ReadFile("trace.out");
  }
};

}  // namespace

TEST_F(Parse, IfAndCaseReduceInTheirStatementOrder) {
  EXPECT_EQ(ParseOnly("Is it ok?\n(yes)\nShip it.\n(no)\nRefuse.\n?end\n", kProcessChart), 0);
  EXPECT_EQ(g_reductions, (std::vector<int>{30, 57, 5, 58, 5, 31}));
  CloseRunFiles();

  EXPECT_EQ(ParseOnly("Check:\n(a)\nDo a.\n(b)\nDo b.\n:end\n", kProcessChart), 0);
  EXPECT_EQ(g_reductions, (std::vector<int>{35, 56, 5, 56, 5, 36}));
  EXPECT_EQ(g_model.boxCount, 5);
}

TEST_F(Parse, EmptyScriptIsAcceptedWithoutABox) {
  EXPECT_EQ(ParseOnly("\n\n", kProcessChart), 0);
  EXPECT_EQ(g_model.boxCount, 0);
  EXPECT_TRUE(g_reductions.empty());
}

TEST_F(Parse, BracketsAreChoicesOnlyInsideAnIfOrCase) {
  const QByteArray inIf = TraceOf("Is it ok?\n(yes)\nShip it.\n?end\n", kProcessChart);
  EXPECT_TRUE(inIf.contains("Next token is token '('")) << inIf.constData();
  CloseRunFiles();

  const QByteArray outside = TraceOf("Total (net) > 5 units.\n", kProcessChart);
  EXPECT_FALSE(outside.contains("token '('"));
  EXPECT_TRUE(std::find(g_reductions.begin(), g_reductions.end(), 7) == g_reductions.end());  // no goto
  ASSERT_EQ(g_model.boxCount, 1);
  EXPECT_STREQ(g_model.boxes[0]->text, "Total (net) > 5 units.");
  CloseRunFiles();

  // After a choice with no statement the end marker comes behind an EMPTY.
  const QByteArray emptyBranch = TraceOf("Is it ok?\n(yes)\n?end\n", kProcessChart);
  const qsizetype empty = emptyBranch.indexOf("Next token is token EMPTY");
  EXPECT_GE(empty, 0) << emptyBranch.constData();
  EXPECT_GT(emptyBranch.indexOf("Next token is token IFEND"), empty);
}

TEST_F(Parse, GotoStatementNamesItsLabels) {
  EXPECT_EQ(ParseOnly("Start.\n>Done.\n-Done\nEnd.\n", kProcessChart), 0);
  EXPECT_EQ(g_reductions, (std::vector<int>{5, 7, 5}));
  EXPECT_EQ(g_model.boxCount, 2);
  // Pass 1 registers every name after a '>', defined or not: the statement
  // stays a goto, and the checks look for the definition.
  EXPECT_EQ(ParseOnly("Start.\n>Done.\nEnd.\n", kProcessChart), 0);
  EXPECT_EQ(g_reductions, (std::vector<int>{5, 7, 5}));
}

TEST_F(Parse, StackDeeperThanTheLimitIsASyntaxError) {
  QByteArray script = "{*OUTLINE OFF}\n";
  for (int level = 0; level < 1600; ++level) script += "Q?\n(y)\n";
  script += "Q?\n" + QByteArray(999, '(') + QByteArray(999, ')') + "\nDone.\n";
  EXPECT_EQ(ParseOnly(script, kProcessChart), 1);
  EXPECT_TRUE(SyntaxErrorMet());
  EXPECT_EQ(g_messages.state, 1);
  EXPECT_EQ(g_model.frameIndex, 1600);  // no structure is closed after the error
}

TEST_F(Parse, GotoToAnUndefinedLabelStopsTheConversionWithoutRepairs) {
  g_settings.repairMode = false;
  ConvertInProcess("Start.\n>Nowhere.\nEnd.\n", kProcessChart);
  EXPECT_TRUE(ErrorFileText().startsWith("Line 2,")) << ErrorFileText().constData();
  EXPECT_TRUE(ErrorFileText().contains("ERROR # 2: Goto found with no matching label.\n"));
  EXPECT_EQ(RunResult(), 7);  // the link without its box cannot be connected
  EXPECT_TRUE(ReadFile("VRL.1").startsWith("  -2 "));
  EXPECT_EQ(ReadFile("VRL.2"), "");
}

TEST_F(Parse, EmptyIfPartsGetPlaceholdersInRepairModeOnly) {
  ConvertInProcess("Start.\nIs it?\n(yes)\n(no)\n?end\nEnd.\n", kProcessChart);
  ASSERT_EQ(g_model.boxCount, 5);
  EXPECT_STREQ(g_model.boxes[2]->text, "EMPTY YES STATEMENT");
  EXPECT_STREQ(g_model.boxes[3]->text, "EMPTY NO STATEMENT");
  EXPECT_EQ(RunResult(), kWarningsOnlyResult);

  g_settings.repairMode = false;
  ConvertInProcess("Start.\nIs it?\n(yes)\n(no)\n?end\nEnd.\n", kProcessChart);
  EXPECT_TRUE(ErrorFileText().contains("ERROR # 1: No script symbols found between ? and ?end.\n"));
}

}  // namespace scrib::test
