#include "engine/script/script_statement_list.h"

#include "engine/model/box_layer_fixture.h"
#include "engine/model/statement_binding.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_test_support.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerFixture;
using test::WarningList;
using test::Warnings;

// A layer whose boxes are made straight from the box lines of a script, one
// top-level box per line read, as the box rebuild makes them.
class StatementBindingTest : public ::testing::Test {
 protected:
  void Compile(const QString& script) {
    ScriptCompiler& compiler = f.model.GetCompiler();
    compiler.SetShapeCounts(60, 0);
    compiler.Compile(script);
    compiler.MarkBylineScopes(statements());
    QString title;
    compiler.GetTitleText(title);
    for (; compiler.GetPosition() < compiler.GetCount(); compiler.SetPosition(compiler.GetPosition() + 1)) {
      if (!compiler.ReadBoxLine()) continue;
      Box* box = f.AddBox(QString(), 0, 0);
      compiler.ApplyToBox(*box);
    }
    f.boxes.RebuildIndex(0);
  }
  ScriptStatementList& statements() { return f.model.GetStatements(); }
  const ScriptStatement& At(int i) { return *statements().GetAt(i); }

  BoxLayerFixture f;
};

TEST_F(StatementBindingTest, BoxLinesGiveTypesFlagsTextsAndLines) {
  Compile("Title\r\r[HEAD]\rAsk?\r\t& Aide.\r\t(Yes) !Go.\r\tStart\r\t\tmore.\r");
  const std::vector<Box*> boxes = f.boxes.GetBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  struct Expected {
    int type;
    bool assistant, branch, exclamation;
    int depth, first, last;
    const char* text;
  };
  const Expected expected[] = {
      {0, false, false, false, 0, 3, 3, "Ask?"},
      {3, true, false, false, 1, 4, 4, "& Aide."},
      {1, false, true, true, 1, 5, 5, "(Yes) !Go."},
      {1, false, false, false, 1, 6, 7, "Start\r\nmore."},
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    const Box& box = *boxes[i];
    const Expected& e = expected[i];
    EXPECT_EQ(box.GetBoxType(), e.type);
    EXPECT_EQ(box.IsAssistant(), e.assistant);
    EXPECT_EQ(box.IsBranch(), e.branch);
    EXPECT_EQ(box.HasNoLines(), e.exclamation);
    EXPECT_EQ(box.GetDepth(), e.depth);
    EXPECT_EQ(box.GetFirstScriptLine(), e.first);
    EXPECT_EQ(box.GetLastScriptLine(), e.last);
    EXPECT_EQ(box.GetText(), e.text);
  }
}

TEST_F(StatementBindingTest, StatementsWithoutABoxAreDisabledWithAWarning) {
  Compile("Title\r\r[GOTO = L1]\r[HEAD]\rStart.\r[COLOR = RED]\rNext.\r[LABEL = L1]\r[HEAD]\r");
  SyntaxWarningList::Global().RemoveAll();
  BindToBoxes(statements(), f.boxes);
  // The GOTO above the first box and the HEAD at the end find no box; the
  // LABEL's scope ends at the first box after it, which there is none of.
  EXPECT_EQ(Warnings(), (WarningList{{2, 6041}, {7, 6041}, {8, 6041}}));
  EXPECT_EQ(At(0).m_kind, kKeywordNone);
  EXPECT_EQ(At(1).m_lastLine, 4);  // the HEAD governs "Start."
  EXPECT_EQ(At(2).m_lastLine, 6);  // the COLOR governs "Next."
  EXPECT_EQ(At(3).m_kind, kKeywordNone);
  EXPECT_EQ(At(4).m_kind, kKeywordNone);
}

TEST_F(StatementBindingTest, TheSearchStartsAgainForAStatementAboveTheLastBoxFound) {
  Compile("Title\r\r[HEAD]\rA.\rB.\rC.\r");
  // A statement made later (as the Editor adds them) above the boxes found.
  statements().AddStatement(kKeywordShape, QStringLiteral("x"), 5);
  statements().AddStatement(kKeywordFlow, QStringLiteral("x"), 3);
  BindToBoxes(statements(), f.boxes);
  EXPECT_EQ(At(1).m_lastLine, 5);
  EXPECT_EQ(At(2).m_lastLine, 3);
}

TEST_F(StatementBindingTest, RemovingAGotoTargetKeepsTheOtherTargetsAsWritten) {
  Compile("Title\r\r[HEAD]\rStart.\r[GOTO = A; b ,yes;C]\r[LABEL = A]\rOne.\r[LABEL = B]\rTwo.\r[LABEL = C]\rThree.\r");
  const std::vector<Box*> boxes = f.boxes.GetBoxes();
  ConnectorLine* toTwo = f.Connect(f.gotoLines, boxes[0], boxes[2]);
  EXPECT_EQ(f.model.RemoveGoto(toTwo, 1), 1);
  EXPECT_EQ(At(1).m_text, "A;C");
  EXPECT_TRUE(At(1).IsMarked());
  EXPECT_TRUE(At(3).IsMarked());
  // A line that no GOTO made changes nothing.
  ConnectorLine* other = f.Connect(f.gotoLines, boxes[1], boxes[3]);
  EXPECT_EQ(f.model.RemoveGoto(other, 1), 0);
  EXPECT_EQ(At(1).m_text, "A;C");
  EXPECT_EQ(f.model.RemoveGoto(nullptr, 1), 0);
}

}  // namespace
}  // namespace vorrel
