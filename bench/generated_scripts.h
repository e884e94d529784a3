#pragma once

// The generated scripts of the script-to-diagram benchmark, also built by
// the test that keeps a large procedure's saved document unchanged: an
// organisation chart of fan-out 4 under its TREE directive, and a procedure
// with a decision every 5th step whose "Yes" branch rejoins the flow 2 to 4
// steps later through GOTO and LABEL, and a LOOP ... UNTIL every 20th step.
// The layout benchmark also lays out a fishbone: an effect, then a cause
// for every five boxes, each followed by four reasons.

#include <QString>

#include <utility>
#include <vector>

namespace vorrel::bench {

inline const QString kEol = QStringLiteral("\r\n");

inline QString UnitText(int k) { return QStringLiteral("Unit %1.").arg(k); }

// Fan-out 4, written in pre-order with one tab per level; unit k's box says
// text(k).
inline QString MakeOrganisationChartScript(int count, QString (*text)(int) = UnitText) {
  QString s = QStringLiteral("Organisation\r\n\r\n[TREE]\r\n");
  std::vector<std::pair<int, int>> pending{{0, 0}};
  while (!pending.empty()) {
    const auto [k, depth] = pending.back();
    pending.pop_back();
    s += QString(depth, u'\t') + text(k) + kEol;
    for (int child = 4 * k + 4; child >= 4 * k + 1; --child) {
      if (child < count) pending.emplace_back(child, depth + 1);
    }
  }
  return s;
}

// Steps in one flow; the boxes counted as the script makes them.
inline QString MakeProcedureScript(int count) {
  QString s = QStringLiteral("Procedure\r\n\r\n[HEAD]\r\n");
  // Label k is written before step labelsAt[k]; the steps rise with k, as
  // a branch ends before the next decision's branch does.
  std::vector<int> labelsAt;
  std::size_t nextLabel = 0;
  int made = 0;
  for (int step = 0; made < count; ++step) {
    for (; nextLabel < labelsAt.size() && labelsAt[nextLabel] == step; ++nextLabel)
      s += QStringLiteral("[LABEL = L%1]").arg(nextLabel) + kEol;
    const QString n = QString::number(step);
    if (step % 20 == 19) {
      s += QStringLiteral("[LOOP]\r\nRepeat %1.\r\n\tWork %1.\r\n\t[UNTIL]\r\n\tDone %1?\r\n").arg(n);
      made += 3;
    } else if (step % 5 == 4) {
      const int length = 2 + (step / 5) % 3;
      s += QStringLiteral("Check %1?\r\n\t(Yes) Branch %1.\r\n").arg(n);
      for (int i = 1; i < length; ++i) s += QStringLiteral("\tMore %1.%2.\r\n").arg(n).arg(i);
      s += QStringLiteral("\t[GOTO = L%1]\r\n\t(No) Stay %2.\r\n").arg(labelsAt.size()).arg(n);
      labelsAt.push_back(step + length);
      made += 2 + length;
    } else {
      s += QStringLiteral("Step %1.").arg(n) + kEol;
      ++made;
    }
  }
  return s;
}

// Every line of it ends a step, so each box hangs below the one before it:
// the fishbone is one chain, as deep as it is long. count / 5 causes of
// five boxes each, and the effect.
inline QString MakeFishboneScript(int count) {
  QString s = QStringLiteral("Fish\r\n\r\n[FISHBONE]\r\nEffect.\r\n");
  for (int i = 0; i < count / 5; ++i) {
    s += QStringLiteral("\tCause %1.").arg(i) + kEol;
    for (int j = 0; j < 4; ++j) s += QStringLiteral("\t\tWhy %1.%2.").arg(i).arg(j) + kEol;
  }
  return s;
}

}  // namespace vorrel::bench
