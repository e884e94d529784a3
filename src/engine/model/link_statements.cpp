#include "engine/model/link_statements.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/memory_block.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"

#include <QStringList>

#include <algorithm>

namespace vorrel {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
}  // namespace

void InsertLinkStatements(DiagramModel& model, std::vector<LinkStatement> statements) {
  if (statements.empty()) return;
  QStringList lines = model.GetScriptText().split(kLineEnd);
  // From the end, so earlier line numbers stay valid. Between two boxes the
  // LINKTO of the box before goes above the LINK of the box after: at one
  // line the LINK is put in first.
  const auto rank = [](const LinkStatement& s) { return s.keyword == kKeywordLink ? 0 : 1; };
  std::stable_sort(statements.begin(), statements.end(), [&rank](const LinkStatement& a, const LinkStatement& b) {
    return a.line != b.line ? a.line > b.line : rank(a) < rank(b);
  });
  for (const LinkStatement& statement : statements) {
    const int at = std::clamp(statement.line, 0, static_cast<int>(lines.size()));
    lines.insert(at, QStringLiteral("[%1 = %2]").arg(GetKeywordText(statement.keyword), statement.argument));
    // The boxes after the new line move down by one, as the Editor's own
    // insertion moves them.
    model.GetBoxList()->ShiftScriptLines(1, at - 1, 0);
  }
  model.SetScriptText(lines.join(kLineEnd));
  model.GetScriptRichText().Free();
  model.GetCompiler().Compile(model.GetScriptText());
  model.RebuildFromStatements(1);
}

}  // namespace vorrel
