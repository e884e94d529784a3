#pragma once

// Generated scripts whose boxes say something, as a process analyst's do:
// every box text has two to five words of a fixed vocabulary, a step's ends
// with a full stop and a decision's with a question mark. Beside the
// one-word texts of generated_scripts.h, for what text layout and the
// widths of the boxes cost. A procedure has the structure of
// MakeProcedureScript: a decision every 5th step whose "Yes" branch goes
// back into the flow 2 to 4 steps later through GOTO and LABEL (or, without
// GOTOs, simply ends before its "No" branch), and a LOOP ... UNTIL every
// 20th step; an organisation chart has fan-out 4 under its TREE directive.

#include "generated_scripts.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorrel::bench {

// Two to five words, chosen by the box's number alone, so that every run
// makes the same script.
inline QString WordText(int n, bool question) {
  static constexpr std::array<const char*, 24> kVerbs = {
      "check",   "send",    "record",  "approve", "review", "update",   "prepare", "sign",
      "archive", "confirm", "collect", "assign",  "inform", "schedule", "verify",  "close",
      "open",    "print",   "scan",    "return",  "order",  "pack",     "ship",    "invoice"};
  static constexpr std::array<const char*, 24> kWords = {
      "the",     "order",   "customer", "stock",    "invoice", "request", "report", "form",
      "account", "payment", "contract", "supplier", "goods",   "claim",   "file",   "team",
      "manager", "budget",  "delivery", "receipt",  "copy",    "list",    "entry",  "case"};
  // A multiplicative hash spreads neighbouring numbers over the vocabulary.
  auto hash = static_cast<unsigned>(n) * 2654435761u + 12345u;
  const int words = 2 + static_cast<int>((hash >> 7) % 4);
  QString text = QString::fromLatin1(kVerbs[(hash >> 11) % kVerbs.size()]);
  text[0] = text[0].toUpper();
  for (int i = 1; i < words; ++i) {
    hash = hash * 1103515245u + 12345u;
    text += u' ' + QString::fromLatin1(kWords[(hash >> 13) % kWords.size()]);
  }
  return text + (question ? u'?' : u'.');
}

// Steps in one flow with decisions and loops; the boxes counted as the
// script makes them.
inline QString MakeWordProcedureScript(int count, bool withGotos = true) {
  QString s = QStringLiteral("Procedure\r\n\r\n[HEAD]\r\n");
  // Label k is written before step labelsAt[k]; the steps rise with k.
  std::vector<int> labelsAt;
  std::size_t nextLabel = 0;
  int made = 0;
  const auto text = [&made](bool question) { return WordText(made, question); };
  for (int step = 0; made < count; ++step) {
    for (; nextLabel < labelsAt.size() && labelsAt[nextLabel] == step; ++nextLabel)
      s += QStringLiteral("[LABEL = L%1]").arg(nextLabel) + kEol;
    if (step % 20 == 19) {
      s += QStringLiteral("[LOOP]") + kEol + text(false) + kEol;
      ++made;
      s += u'\t' + text(false) + kEol + QStringLiteral("\t[UNTIL]") + kEol;
      ++made;
      s += u'\t' + text(true) + kEol;
      ++made;
    } else if (step % 5 == 4) {
      const int length = 2 + (step / 5) % 3;
      s += text(true) + kEol;
      ++made;
      s += QStringLiteral("\t(Yes) ") + text(false) + kEol;
      ++made;
      for (int i = 1; i < length; ++i, ++made) s += u'\t' + text(false) + kEol;
      if (withGotos) {
        s += QStringLiteral("\t[GOTO = L%1]").arg(labelsAt.size()) + kEol;
        labelsAt.push_back(step + length);
      }
      s += QStringLiteral("\t(No) ") + text(false) + kEol;
      ++made;
    } else {
      s += text(false) + kEol;
      ++made;
    }
  }
  return s;
}

inline QString StepWordText(int k) { return WordText(k, false); }

// The organisation chart of generated_scripts.h with word texts.
inline QString MakeWordOrganisationChartScript(int count) { return MakeOrganisationChartScript(count, StepWordText); }

}  // namespace vorrel::bench
