#include "engine/model/line_list.h"

#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/script/script_statement_list.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorrel {

namespace {
BoxList* BoxesOf(const DiagramModel* model) { return model ? model->GetBoxList() : nullptr; }

// One target of a GOTO label list: "label" or "label,line text". The
// comma counts only after the first character.
struct GotoTarget {
  QString label;
  QString text;
};

// The LABEL statements by their label, trimmed and without regard to case,
// each list in statement order.
QHash<QString, std::vector<int>> LabelsByName(const ScriptStatementList& statements) {
  QHash<QString, std::vector<int>> labels;
  for (int l = 0; l < statements.GetCount(); ++l) {
    const ScriptStatement& label = *statements.GetAt(l);
    if (label.m_kind == kKeywordLabel) labels[label.m_text.trimmed().toCaseFolded()].push_back(l);
  }
  return labels;
}

GotoTarget ParseGotoTarget(const QString& entry) {
  const QString trimmed = entry.trimmed();
  const qsizetype comma = trimmed.indexOf(u',');
  if (comma > 0) return {trimmed.left(comma).trimmed(), trimmed.mid(comma + 1)};
  return {trimmed, {}};
}
}  // namespace

int LineList::BuildFromScriptTokens(ScriptStatementList& statements) {
  BoxList* boxes = BoxesOf(GetModel());
  if (!boxes || boxes->GetCount() == 0) return 0;
  statements.CheckDuplicateLabels();
  statements.ClearMarks();
  SetMarkAll(1);
  int changed = 0;
  const QHash<QString, std::vector<int>> labels = LabelsByName(statements);
  for (int g = 0; g < statements.GetCount(); ++g) {
    ScriptStatement& jump = *statements.GetAt(g);
    if (jump.m_kind != kKeywordGoto) continue;
    for (const QString& entry : jump.m_text.split(u';', Qt::SkipEmptyParts)) {
      const GotoTarget target = ParseGotoTarget(entry);
      if (target.label.isEmpty()) continue;
      const auto named = labels.constFind(target.label.toCaseFolded());
      if (named == labels.constEnd()) continue;
      for (const int l : *named) {
        ScriptStatement& label = *statements.GetAt(l);
        Box* start = boxes->FindBoxAtLine(jump.m_firstLine);
        int position = 0;
        Box* end = boxes->FindNextBoxInLines(label.m_firstLine, position, -1);
        if (!start || !end) continue;
        ConnectorLine* line = FindBetween(start, end);
        if (!line) {
          auto made = std::make_unique<ConnectorLine>(start, end, GetLineLayer());
          line = made.get();
          Add(made.release());
          line->ApplyGotoStyle();
          changed = 1;
        }
        line->SetMark(0);
        line->SetText(target.text);
        line->SetChannelStart(g, l);
        line->GetRichText()->Assign(jump.m_data);
        jump.SetMarked(true);
        label.SetMarked(true);
        jump.m_box = start->GetPosition();
        label.m_box = end->GetPosition();
      }
    }
  }
  const std::vector<ListElement*> lines = GetIndexArray();
  for (ListElement* e : lines) {
    if (!static_cast<ConnectorLine*>(e)->IsMarked()) continue;
    delete e;
    changed = 1;
  }
  RebuildIndex(0);
  statements.CheckGotoLabels();
  return changed;
}

int LineList::FindGotoStatements(const ConnectorLine* line, const ScriptStatementList& statements, int& gotoIndex,
                                 int& labelIndex) {
  BoxList* boxes = BoxesOf(GetModel());
  if (!line || !boxes) return 0;
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  if (start && end) {
    // As the walk below does, the list's index first.
    boxes->GetIndexArray();
    if (!m_gotoIndex.Holds(statements, *boxes)) {
      m_boxesByFirstLine.Update(*boxes);
      m_gotoIndex.Build(*boxes, statements, m_boxesByFirstLine);
    }
    if (const int g = m_gotoIndex.LastGotoAt(start); g >= 0) gotoIndex = g;
    if (const int l = m_gotoIndex.LastLabelBefore(*boxes, end); l >= 0) labelIndex = l;
    return 0;
  }
  // FindNearestBoxAfter walks the whole box list: a LABEL statement is
  // looked up only when it can give the line's end box, the first box in
  // list order of the least first line from the statement's line on.
  bool ordered = false;
  // Every look-up brings the list's index up to date first; so does this
  // walk, whichever look-ups it leaves out.
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind == kKeywordGoto || (s.m_kind == kKeywordLabel && s.m_firstLine >= 0)) {
      boxes->GetIndexArray();
      break;
    }
  }
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind == kKeywordGoto) {
      if (boxes->FindBoxAtLine(s.m_firstLine) == start) gotoIndex = i;
    } else if (s.m_kind == kKeywordLabel) {
      if (end && s.m_firstLine > end->GetFirstScriptLine()) continue;
      if (end && !ordered) {
        m_boxesByFirstLine.Update(*boxes);
        ordered = true;
      }
      if (end && m_boxesByFirstLine.FirstFrom(s.m_firstLine) != end) continue;
      if (boxes->FindNearestBoxAfter(s.m_firstLine) == end) labelIndex = i;
    }
  }
  return 0;
}

void LineList::ApplyLineTextStatements(ScriptStatementList& statements) {
  BoxList* boxes = BoxesOf(GetModel());
  if (!boxes) return;
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordLineText) continue;
    Box* box = boxes->FindBoxAtLine(s.m_firstLine);
    if (!box) continue;
    ConnectorLine* line = FirstLineFrom(box);
    if (!line || box->GetChildCount() > 1) {
      // The text belongs to the line into the next box; without one, a box
      // of several children has no line that the text would name.
      int position = 0;
      box = boxes->FindNextBoxInLines(s.m_firstLine, position, -1);
      line = FirstLineInto(box);
    }
    if (!line) continue;
    s.m_box = box->GetPosition();
    line->SetText(s.m_text);
    if (!s.m_data.IsEmpty()) line->GetRichText()->Assign(s.m_data);
  }
}

}  // namespace vorrel
