#pragma once
// A procedure with GOTO logic whose GOTO lines a drag moves, and the check
// that every shown line still starts and ends at the boxes it joins.

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <QString>

#include <sstream>
#include <string>

namespace vorrel::test {

// A generated procedure's first lines: the "(Yes)" branch of the first
// decision goes to the label before "Step delivery order form.", which the
// flow from "Step record new." reaches too.
inline const QString kGotoProcedure = QStringLiteral(
    "Procedure\r\n\r\n[GOTOLOGIC]\r\n[HEAD]\r\n"
    "Step close.\r\nStep the report.\r\nStep send review update.\r\nStep manager payment team record.\r\n"
    "Check approve?\r\n\t(Yes) Branch approve.\r\n\tMore report signed.\r\n\t[GOTO = L0]\r\n"
    "\t(No) Stay approve.\r\nStep record new.\r\n[LABEL = L0]\r\nStep delivery order form.\r\n"
    "Step open supplier close request.\r\nStep invoice.\r\n"
    "Check request check?\r\n\t(Yes) Branch request check.\r\n\tMore team record new stock.\r\n\tMore customer.\r\n"
    "\t[GOTO = L1]\r\n\t(No) Stay request check.\r\nStep signed manager payment team.\r\nStep update.\r\n"
    "[LABEL = L1]\r\nStep team record.\r\nStep customer delivery order.\r\n"
    "Check stock open supplier close?\r\n\t(Yes) Branch stock open supplier close.\r\n");

// The box a line is drawn from: a GOTO line out of a branch that shows only
// its label leaves from the decision.
inline const Box* DrawnStart(const ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  return start->IsBranch() && start->IsHidden() && start->GetParent() ? start->GetParent() : start;
}

inline bool Touches(const Box* box, Point p) {
  Rect r = box->GetRect();
  r.InflateRect(1, 1);
  return r.PtInRect(p) || p.x == r.right || p.y == r.bottom;
}

// Every shown line whose ends stand apart from the boxes it joins.
inline std::string LooseEnds(DiagramModel& model) {
  std::ostringstream loose;
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine()) {
      const PointArray& p = line->GetPoints();
      if (!line->IsVisible() || !line->IsShown() || p.size() < 2) continue;
      if (line->GetStartBox()->IsHidden() && !line->GetStartBox()->IsBranch()) continue;
      if (line->GetEndBox()->IsHidden()) continue;
      const bool startTouches = Touches(DrawnStart(line), p.front());
      const bool endTouches = Touches(line->GetEndBox(), p.back());
      if (startTouches && endTouches) continue;
      loose << (line->IsGotoLine() ? "GOTO " : "") << '"' << line->GetStartBox()->GetText().toStdString() << "\" -> \""
            << line->GetEndBox()->GetText().toStdString() << '"' << (startTouches ? "" : " start loose")
            << (endTouches ? "" : " end loose") << "; ";
    }
  }
  return loose.str();
}

}  // namespace vorrel::test
