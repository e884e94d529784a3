// After a box text changed from the diagram (the Text Editor's OK, an edit
// of the box's text in place or by automation) and after Enter in the
// Editor, a long layer holds what compiling its whole script afresh gives:
// the same script, boxes and lines, object by object.

#include "windows/script/editor_test_frame.h"

#include "../../../bench/generated_scripts.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/platform/message_bus.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace vorrel::test {
namespace {

// What the script makes of a box and of a line: texts, script lines and
// the places in the tree and the list.
struct CompiledBox {
  QString text;
  int firstLine;
  int lastLine;
  int type;
  int depth;
  int parent;
  bool operator==(const CompiledBox&) const = default;
};
struct CompiledLine {
  int start;
  int end;
  QString text;
  bool operator==(const CompiledLine&) const = default;
};

void PrintTo(const CompiledBox& b, std::ostream* os) {
  *os << '"' << b.text.toStdString() << "\" lines " << b.firstLine << '-' << b.lastLine << " type " << b.type
      << " depth " << b.depth << " parent " << b.parent;
}
void PrintTo(const CompiledLine& l, std::ostream* os) {
  *os << l.start << " -> " << l.end << " \"" << l.text.toStdString() << '"';
}

// The first object that differs, with its index, or nothing.
template <typename T>
std::string FirstDifference(const std::vector<T>& live, const std::vector<T>& fresh) {
  std::ostringstream out;
  if (live.size() != fresh.size()) out << "count " << live.size() << " != " << fresh.size() << "; ";
  for (std::size_t i = 0; i < std::min(live.size(), fresh.size()); ++i) {
    if (live[i] == fresh[i]) continue;
    out << "at " << i << ": ";
    PrintTo(live[i], &out);
    out << " != ";
    PrintTo(fresh[i], &out);
    break;
  }
  return out.str();
}

std::vector<CompiledBox> CompiledBoxes(DiagramModel& model) {
  std::vector<CompiledBox> out;
  for (Box* box : model.GetBoxList()->GetBoxes()) {
    const Box* parent = box->GetParent();
    out.push_back({box->GetText(), box->GetFirstScriptLine(), box->GetLastScriptLine(), box->GetBoxType(),
                   box->GetDepth(), !parent || parent == box->GetRootBox() ? -1 : parent->GetPosition()});
  }
  return out;
}

std::vector<CompiledLine> CompiledLines(LineList* lines) {
  std::vector<CompiledLine> out;
  if (!lines) return out;
  for (ConnectorLine* line = lines->FirstLine(); line; line = lines->NextLine())
    out.push_back({line->GetStartBox() ? line->GetStartBox()->GetPosition() : -1,
                   line->GetEndBox() ? line->GetEndBox()->GetPosition() : -1, line->GetText()});
  return out;
}

TEST_F(EditorTest, BoxTextChangesAndEnterLeaveALongLayerAsAFreshCompileOfItsScript) {
  struct Edit {
    const char* name;
    std::function<void(EditorTest&, Box&)> make;
  };
  const Edit edits[] = {
      {"the Text Editor's OK",
       [](EditorTest& t, Box& box) {
         TextContent content;
         content.text = QStringLiteral("Send the signed order");
         content.format = box.GetTextStyle();
         box.SetTextContent(content);
         SendMessage(&t.editor, kMsgObjectTextChanged, 0, reinterpret_cast<LPARAM>(&box));
       }},
      {"a text of two lines set in place",
       [](EditorTest& t, Box& box) {
         box.SetText(QStringLiteral("Review the invoice\r\nand file it."));
         SendMessage(&t.editor, kMsgObjectTextChanged, 0, reinterpret_cast<LPARAM>(&box));
       }},
      {"Enter in the Editor and a new step typed",
       [](EditorTest& t, Box& box) {
         const int line = box.GetLastScriptLine();
         t.PlaceCaretInLine(line, static_cast<int>(t.editor.Lines().GetLineText(line).size()));
         t.Press(Qt::Key_Return);
         t.Type("New step.");
         PostMessage(&t.editor, kMsgApplyScript);
       }},
  };
  const QString script = bench::WithGotoLogic(bench::MakeProcedureScript(400, bench::BoxTexts::Words));
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    Load(script);
    for (int at : {37, 200, 391}) {
      SCOPED_TRACE(at);
      // A step of the flow, not a branch: the Text Editor keeps a branch's
      // label apart from the text typed.
      Box* box = Boxes()->GetBoxes().at(static_cast<std::size_t>(at));
      while (box->IsBranch()) box = Boxes()->GetBoxes().at(static_cast<std::size_t>(++at));
      edit.make(*this, *box);
      RunEventLoop();
      editor.ReadScriptText();
      DiagramModel fresh;
      fresh.SetScriptText(Text());
      fresh.CompileScript();
      EXPECT_EQ(Model()->GetScriptText(), Text());
      EXPECT_EQ(FirstDifference(CompiledBoxes(*Model()), CompiledBoxes(fresh)), "");
      EXPECT_EQ(FirstDifference(CompiledLines(Model()->GetConnectorLines()), CompiledLines(fresh.GetConnectorLines())),
                "");
      EXPECT_EQ(FirstDifference(CompiledLines(Model()->GetGotoLines()), CompiledLines(fresh.GetGotoLines())), "");
    }
  }
}

}  // namespace
}  // namespace vorrel::test
