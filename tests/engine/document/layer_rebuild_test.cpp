/*
 * Compiles scripts into layers and compares the resulting boxes, connector lines and warnings, and
 * the script written back, with expected text. ScriptLayer takes a script through compiling and
 * layout, Describe turns the layer into lines of text, and Fixtures holds scripts with their
 * expected results. The later tests write and compile repeatedly, apply a script to a layer that
 * already has boxes, and insert boxes from a newly compiled script. The fixture class must first
 * load the shape library and install a layout runner, because the connector lines come from the
 * layout pass.
 */
#include "engine/model/diagram_model.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/script/script_compiler.h"
#include "engine/view/view_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

// A layer built from a script as the program builds it: compiled, then laid
// out by the controller, whose layout pass makes the lines the boxes imply.
class ScriptLayer {
 public:
  // The order matters: compiling works on the stored script text, and the layout can only link
  // boxes that compiling has made.
  explicit ScriptLayer(const QString& script) {
    layer.SetScriptText(script);
    layer.CompileScript();
    controller.RelayoutAndRedraw(nullptr);
  }
  // Generates a new script from the boxes, which takes the place of the text the compiler held,
  // and returns it. The script the layer was built from can differ from it.
  QString Written() {
    layer.GetCompiler().GenerateScript();
    return layer.GetCompiler().GetText();
  }

  ViewController controller;
  // Refers to the controller's own model, so the controller must be declared first: members are
  // set up in order of declaration.
  DiagramModel& layer = *controller.GetModel();
};

// Each box as "type depth parent flags 'text'", with its fill and shape when
// asked, then the connector lines and the GOTO lines as "start->end
// visibility 'text'".
std::vector<std::string> Describe(DiagramModel& layer, bool withAttributes) {
  std::vector<std::string> out;
  for (const Box* b : layer.GetBoxList()->GetBoxes()) {
    const Box* p = b->GetParent();
    // Gives -2 for a box without a parent and -1 for one directly under the root box; otherwise it
    // is the parent's position in the box list.
    const int parent = !p ? -2 : p == layer.GetRootBox() ? -1 : p->GetPosition();
    QString flags = QString(b->IsBranch() ? "b" : "") + (b->IsAssistant() ? "a" : "") + (b->HasNoLines() ? "!" : "");
    // The flags and the text are filled in by one call at the end, so a percent sign with a digit
    // in a box's text is not taken for another placeholder.
    QString line = QStringLiteral("t%1 d%2 p%3 %4'%5'")
                       .arg(b->GetBoxType())
                       .arg(b->GetDepth())
                       .arg(parent)
                       .arg(flags.isEmpty() ? QString() : flags + u' ', b->GetText());
    if (withAttributes) line += QStringLiteral(" fill%1 shape%2").arg(b->GetStyle().fillColor).arg(b->GetFormat().GetShapeCode());
    out.push_back(line.toStdString());
  }
  for (LineList* list : {layer.GetConnectorLines(), layer.GetGotoLines()}) {
    out.push_back(list == layer.GetGotoLines() ? "GOTO" : "LINES");
    QStringList lines;
    for (ListElement* e : list->GetIndexArray()) {
      const auto* l = static_cast<const ConnectorLine*>(e);
      lines.append(QStringLiteral("%1->%2%3 '%4'")
                       .arg(l->GetStartBox()->GetPosition())
                       .arg(l->GetEndBox()->GetPosition())
                       .arg(l->IsVisible() ? "" : " hidden", l->GetText()));
    }
    // Sorting makes the result independent of the order in which lines were linked. It sorts as
    // text and within one list, so the headings stay in place.
    lines.sort();
    for (const QString& l : lines) out.push_back(l.toStdString());
  }
  return out;
}

struct Fixture {
  const char* name;
  QString script;
  std::vector<std::string> built;  // Describe with attributes
  QString warnings;
  QString written;
};

const QString kCr = QStringLiteral("\r\n");

// Ends the last line too, as a written script does.
QString Lines(const QStringList& lines) { return lines.join(kCr) + kCr; }

std::vector<Fixture> Fixtures() {
  return {
      {"If and Case branches, COLOR and SHAPE",
       Lines({"Order", "process", "", "[HEAD]", "Receive order.", "[COLOR = RED]", "In stock?", "\t(Yes) Ship.",
              "\t(No) !Reorder.", "[SHAPE = 7]", "Kind of customer:", "\t(New) Welcome.", "\t(Known) Thank.",
              "\t(Other) Ask.", "Done.", "[HEAD]", "Team\\", "\t& Aide.", "\tMember."}),
       {"t1 d0 p-1 'Receive order.' fill1 shape1", "t0 d0 p0 'In stock?' fill8 shape2",
        "t1 d1 p1 b '(Yes) Ship.' fill1 shape4", "t1 d1 p1 b! '(No) !Reorder.' fill1 shape4",
        "t2 d0 p1 'Kind of customer:' fill1 shape6", "t1 d1 p4 b '(New) Welcome.' fill1 shape4",
        "t1 d1 p4 b '(Known) Thank.' fill1 shape4", "t1 d1 p4 b '(Other) Ask.' fill1 shape4",
        "t1 d0 p4 'Done.' fill1 shape1", "t4 d0 p-1 'Team\\' fill1 shape1", "t3 d1 p9 a '& Aide.' fill1 shape1",
        "t4 d1 p9 'Member.' fill1 shape1", "LINES", "0->1 ''", "1->2 'Yes'", "1->3 'No'", "1->4 hidden ''", "2->4 ''",
        "3->4 hidden ''", "4->5 'New'", "4->6 'Known'", "4->7 'Other'", "4->8 hidden ''", "5->8 ''", "6->8 ''",
        "7->8 ''", "9->10 ''", "9->11 ''", "GOTO"},
       "",
       Lines({"Order", "process", "", "[HEAD]", "Receive order.", "In stock?", "\t(Yes) Ship.", "\t(No) !Reorder.",
              "Kind of customer:", "\t(New) Welcome.", "\t(Known) Thank.", "\t(Other) Ask.", "Done.", "[HEAD]",
              "Team\\", "\t& Aide.", "\tMember."})},
      {"LOOP and UNTIL",
       Lines({"Loops", "", "[HEAD]", "Start.", "[LOOP]", "Count", "up.", "\tAdd one.", "\t[UNTIL]", "\tEnough?", "End."}),
       {"t1 d0 p-1 'Start.' fill1 shape1", "t6 d0 p0 'Count\r\nup.' fill1 shape3", "t1 d1 p1 'Add one.' fill1 shape1",
        "t7 d1 p1 'Enough?' fill1 shape12", "t1 d0 p3 'End.' fill1 shape1", "LINES", "0->1 ''", "1->2 ''",
        "1->3 hidden ''", "2->3 ''", "3->1 ''", "3->4 ''", "GOTO"},
       "line=  11 :syntax warning 6079: Indent violation.",
       Lines({"Loops", "", "[HEAD]", "Start.", "[LOOP]", "Count", "up.", "\tAdd one.", "\t[UNTIL]", "\tEnough?", "End."})},
      {"GOTO with line text",
       Lines({"Jumps", "", "[HEAD]", "First.", "Check?", "\t(Yes) Go.", "\t[GOTO = L1,again; L2]", "\t(No) Stay.",
              "Second.", "[LABEL = L1]", "Third.", "[LABEL = L2]", "Fourth.", "[GOTO = L9]"}),
       {"t1 d0 p-1 'First.' fill1 shape1", "t0 d0 p0 'Check?' fill1 shape2", "t1 d1 p1 b '(Yes) Go.' fill1 shape4",
        "t1 d1 p1 b '(No) Stay.' fill1 shape4", "t1 d0 p1 'Second.' fill1 shape1", "t1 d0 p4 'Third.' fill1 shape1",
        "t1 d0 p5 'Fourth.' fill1 shape1", "LINES", "0->1 ''", "1->2 'Yes'", "1->3 'No'", "1->4 hidden ''",
        "2->4 ''", "3->4 ''", "4->5 ''", "5->6 ''", "GOTO", "2->5 'again'", "2->6 ''"},
       "line=  14 :syntax warning 6044: GOTO directive has no corresponding LABEL directive.",
       Lines({"Jumps", "", "[HEAD]", "First.", "Check?", "\t(Yes) Go.", "\t[GOTO = L0001,again]", "\t[GOTO = L0002]",
              "\t(No) Stay.", "Second.", "[LABEL = L0001]", "Third.", "[LABEL = L0002]", "Fourth."})},
  };
}

class LayerRebuildTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    // This runner places no boxes; it only links the connector lines again, which is all that
    // Describe looks at. Without it the expected lines would not appear.
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  }
  // The runner is shared by all controllers, so it is cleared for the suites that run afterwards
  // in the same program.
  static void TearDownTestSuite() { ViewController::SetLayoutRunner(nullptr); }
};

TEST_F(LayerRebuildTest, FixtureScriptsBuildTheirBoxesLinesAndWarnings) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    ScriptLayer built(f.script);
    EXPECT_EQ(Describe(built.layer, true), f.built);
    EXPECT_EQ(built.layer.GetWarningText().toStdString(), f.warnings.toStdString());
    ASSERT_NE(built.layer.GetTitleBoxes()->GetTitleBox(), nullptr);
    EXPECT_EQ(built.Written().toStdString(), f.written.toStdString());
  }
}

TEST_F(LayerRebuildTest, WritingAndCompilingAgainReachesAFixedPointAfterOnePass) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    ScriptLayer original(f.script);
    const QString first = original.Written();
    ScriptLayer once(first);
    const QString second = once.Written();
    ScriptLayer twice(second);
    // The first write may change the script, for example by renaming labels, but writing the
    // result again must not.
    EXPECT_EQ(second.toStdString(), first.toStdString());
    EXPECT_EQ(twice.Written().toStdString(), first.toStdString());
    // Both layers come from a written script, so fill and shape can be compared. The comparison
    // with the source below leaves them out: its COLOR and SHAPE were not written, and the box
    // with fill 8 would differ.
    EXPECT_EQ(Describe(twice.layer, true), Describe(once.layer, true));
    // The written script keeps the structure of the original.
    EXPECT_EQ(Describe(once.layer, false), Describe(original.layer, false));
  }
}

TEST_F(LayerRebuildTest, ApplyingTheSameScriptAgainChangesNothingAndKeepsTheBoxes) {
  ScriptLayer built(Fixtures().front().script);
  DiagramModel& layer = built.layer;
  const std::vector<Box*> before = layer.GetBoxList()->GetBoxes();
  EXPECT_EQ(layer.RebuildFromStatements(0), 0);
  // Compares the pointers, so boxes made anew with the same contents would fail.
  EXPECT_EQ(layer.GetBoxList()->GetBoxes(), before);
  // An edited text keeps its box.
  layer.GetCompiler().Compile(QString(layer.GetScriptText()).replace("Ship.", "Send."));
  layer.RebuildFromStatements(0);
  // Box 2 is the "(Yes) Ship." branch. The same object must take the new text.
  EXPECT_EQ(layer.GetBoxList()->GetAt(2), before[2]);
  EXPECT_EQ(before[2]->GetText(), "(Yes) Send.");
}

TEST_F(LayerRebuildTest, TheFirstNewBoxOfAnInsertionTakesTheShapeAsked) {
  DiagramModel layer;
  layer.SetScriptText(Lines({"Title", "", "[HEAD]", "Start."}));
  layer.CompileScript();
  Box* start = layer.GetBoxList()->GetAt(0);
  // Compiles the longer script without applying it: the layer still has its single box when the
  // insertion starts, and "Next." is the one statement that is new.
  layer.GetCompiler().Compile(Lines({"Title", "", "[HEAD]", "Start.", "Next."}));
  Box* first = layer.InsertCompiledBoxes(start, -1, 0, 42, -1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetText(), "Next.");
  EXPECT_EQ(first->GetFormat().GetShapeType(), 42);
}

}  // namespace
}  // namespace vorrel
