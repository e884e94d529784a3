// Building a layer from its compiled statements: the title, the boxes of
// the box lines, the links, the GOTO lines, the tree and the attributes the
// statements give; and the reverse step of taking one GOTO target out.

#include "engine/model/diagram_model.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/statement_binding.h"
#include "engine/model/title_box_collection.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/util/string_tokenizer.h"

#include <vector>

namespace vorrel {

namespace {

constexpr int kFirstAlwaysAllowedShape = 40;
constexpr int kLastAlwaysAllowedShape = 43;
const QString kTargetSeparator = QStringLiteral(";");

// The targets of a GOTO argument: its pieces between ";" (empty ones do not
// count), each trimmed and cut before a "," that is not its first character.
// The label is trimmed again after the cut, as the GOTO lines were matched.
QStringList GotoTargets(const QString& argument) {
  QStringList targets;
  StringTokenizer tokens;
  for (QString piece = tokens.FirstToken(argument, kTargetSeparator); !piece.isEmpty(); piece = tokens.NextToken()) {
    piece = piece.trimmed();
    const qsizetype comma = piece.indexOf(u',');
    if (comma > 0) piece = piece.left(comma).trimmed();
    targets.append(piece);
  }
  return targets;
}

// The argument without its k-th piece, the others joined as they stand.
QString WithoutPiece(const QString& argument, int k) {
  QStringList kept;
  StringTokenizer tokens;
  int index = 0;
  for (QString piece = tokens.FirstToken(argument, kTargetSeparator); !piece.isEmpty();
       piece = tokens.NextToken(), ++index) {
    if (index != k) kept.append(piece);
  }
  return kept.join(kTargetSeparator);
}

}  // namespace

int DiagramModel::RebuildFromStatements(int changes) {
  BoxList* boxes = GetBoxList();
  if (!boxes) return 0;
  m_compiler->SetPosition(0);
  m_compiler->MarkBylineScopes(*m_statements);
  if (TitleBoxCollection* titles = GetTitleBoxes()) titles->Rebuild(*m_compiler);
  int total = changes + boxes->RebuildFromScript(*m_compiler, -1);
  total += ApplyStatements();
  RefreshDescriptionLabels(*this);
  if (total == 0) UpdateLineTexts();
  return total;
}

int DiagramModel::ApplyStatements() {
  BoxList* boxes = GetBoxList();
  if (!boxes) return 0;
  ++m_statementBuilds;
  SyntaxWarningList& warnings = SyntaxWarningList::Global();
  warnings.SortByLine();
  boxes->ResetLinkState();
  int result = 0;
  ApplyLinks(*m_statements, *boxes);
  BindToBoxes(*m_statements, *boxes);
  if (LineList* gotoLines = GetGotoLines()) result = gotoLines->BuildFromScriptTokens(*m_statements);
  const int gotoLogic = m_statements->HasGotoLogic() ? 1 : 0;
  if (gotoLogic != boxes->GetGotoLogic()) {
    boxes->SetGotoLogic(gotoLogic);
    result = 1;
  }
  boxes->RebuildTree(*m_statements);
  boxes->ApplyColours(*m_statements);
  boxes->ApplyShapes(*m_statements);
  boxes->ApplyDescriptions(*m_statements);
  boxes->RefreshExclamationFlags();
  warnings.FormatText(m_warningText);
  if (m_layerList) m_layerList->RebuildLayerNumbers();
  return result;
}

int DiagramModel::RemoveGoto(ConnectorLine* line, int clearMarks) {
  BoxList* boxes = GetBoxList();
  if (!line || !boxes) return 0;
  if (clearMarks) m_statements->ClearMarks();
  int removed = 0;
  for (int g = 0; g < m_statements->GetCount(); ++g) {
    ScriptStatement& gotoStatement = *m_statements->GetAt(g);
    if (gotoStatement.m_kind != kKeywordGoto) continue;
    const QStringList targets = GotoTargets(gotoStatement.m_text.toUpper());
    int matched = -1;
    for (int k = 0; k < targets.size() && matched < 0; ++k) {
      for (int l = 0; l < m_statements->GetCount(); ++l) {
        ScriptStatement& label = *m_statements->GetAt(l);
        if (label.m_kind != kKeywordLabel || label.m_text.toUpper() != targets[k]) continue;
        int position = 0;
        if (line->GetStartBox() != boxes->FindBoxAtLine(gotoStatement.m_firstLine)) continue;
        if (line->GetEndBox() != boxes->FindNextBoxInLines(label.m_firstLine, position, -1)) continue;
        gotoStatement.SetMarked(true);
        label.SetMarked(true);
        matched = k;
        break;
      }
    }
    if (matched < 0) continue;
    gotoStatement.m_text = WithoutPiece(gotoStatement.m_text, matched);
    removed = 1;
  }
  return removed;
}

Box* DiagramModel::InsertCompiledBoxes(Box* afterBox, int line, int lineShift, int shape, int buildMode) {
  BoxList* boxes = GetBoxList();
  if (!boxes) return nullptr;
  boxes->ShiftScriptLines(lineShift, line, 0);
  m_compiler->SetPosition(0);
  if (m_compiler->GetCount() == 0) return nullptr;
  m_compiler->MarkBylineScopes(*m_statements);
  if (TitleBoxCollection* titles = GetTitleBoxes()) titles->Rebuild(*m_compiler);
  if (!afterBox) afterBox = static_cast<Box*>(boxes->GetLast());
  boxes->RebuildFromScript(*m_compiler, buildMode);
  ApplyStatements();
  RefreshDescriptionLabels(*this);
  // The rebuild may have deleted afterBox, so it is looked for, not asked.
  Box* first = static_cast<Box*>(boxes->GetFirst());
  if (afterBox) {
    ListElement* e = boxes->GetFirst();
    while (e && e != afterBox) e = e->GetNext();
    first = e ? static_cast<Box*>(e->GetNext()) : nullptr;
  }
  if (first && ((shape >= kFirstAlwaysAllowedShape && shape <= kLastAlwaysAllowedShape) ||
                first->GetFormat().IsShapeAllowed(shape)))
    first->GetFormat().SetShape(shape);
  return first;
}

}  // namespace vorrel
