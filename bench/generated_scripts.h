#pragma once

// The generated scripts of the script-to-diagram benchmark, also built by
// the test that keeps a large procedure's saved document unchanged: an
// organisation chart of fan-out 4 under its TREE directive, and a procedure
// with a decision every 5th step whose "Yes" branch rejoins the flow 2 to 4
// steps later through GOTO and LABEL, and a LOOP ... UNTIL every 20th step.
// The layout benchmark also lays out a fishbone: an effect, then a cause
// for every five boxes, each followed by four reasons.
//
// The box texts are one word and a number ("Step 12.") or, as users write
// them, two to five words of a fixed vocabulary, a decision's ending with
// "?": the text layout and the box sizes then cost what they cost in a
// real diagram.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vorrel::bench {

inline const QString kEol = QStringLiteral("\r\n");

enum class BoxTexts { OneWord, Words };

// The text of box n: "<word> <n>." or, under BoxTexts::Words, two to five
// words picked from the vocabulary by n, so that neighbours differ.
inline QString BoxText(BoxTexts texts, const char* word, const QString& n, char end = '.') {
  if (texts == BoxTexts::OneWord) return QString::fromLatin1(word) + u' ' + n + QChar::fromLatin1(end);
  static const QStringList vocabulary =
      QStringLiteral(
          "check review approve customer order invoice the signed payment record stock supplier request send "
          "update account delivery form file report manager team new open close")
          .split(u' ');
  unsigned key = 0;
  for (const QChar c : n) key = key * 31u + c.unicode();
  key %= 7919u;
  const unsigned words = 2 + key % 4;
  QString text = QString::fromLatin1(word);
  for (unsigned i = 1; i < words; ++i)
    text += u' ' + vocabulary[qsizetype((key * 7 + i * 13) % unsigned(vocabulary.size()))];
  return text + QChar::fromLatin1(end);
}

// Fan-out 4, written in pre-order with one tab per level.
inline QString MakeOrganisationChartScript(int count, BoxTexts texts = BoxTexts::OneWord) {
  QString s = QStringLiteral("Organisation\r\n\r\n[TREE]\r\n");
  std::vector<std::pair<int, int>> pending{{0, 0}};
  while (!pending.empty()) {
    const auto [k, depth] = pending.back();
    pending.pop_back();
    s += QString(depth, u'\t') + BoxText(texts, "Unit", QString::number(k)) + kEol;
    for (int child = 4 * k + 4; child >= 4 * k + 1; --child) {
      if (child < count) pending.emplace_back(child, depth + 1);
    }
  }
  return s;
}

// Steps in one flow; the boxes counted as the script makes them. Without
// GOTOs a "Yes" branch simply ends before its "No" branch.
inline QString MakeProcedureScript(int count, BoxTexts texts = BoxTexts::OneWord, bool withGotos = true) {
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
      s += QStringLiteral("[LOOP]\r\n%1\r\n\t%2\r\n\t[UNTIL]\r\n\t%3\r\n")
               .arg(BoxText(texts, "Repeat", n), BoxText(texts, "Work", n), BoxText(texts, "Done", n, '?'));
      made += 3;
    } else if (step % 5 == 4) {
      const int length = 2 + (step / 5) % 3;
      s += BoxText(texts, "Check", n, '?') + kEol + QStringLiteral("\t(Yes) ") + BoxText(texts, "Branch", n) + kEol;
      for (int i = 1; i < length; ++i) s += u'\t' + BoxText(texts, "More", n + u'.' + QString::number(i)) + kEol;
      if (withGotos) {
        s += QStringLiteral("\t[GOTO = L%1]\r\n").arg(labelsAt.size());
        labelsAt.push_back(step + length);
      }
      s += QStringLiteral("\t(No) ") + BoxText(texts, "Stay", n) + kEol;
      made += 2 + length;
    } else {
      s += BoxText(texts, "Step", n) + kEol;
      ++made;
    }
  }
  return s;
}

// The script with the GOTO logic line that opening a script file with GOTO
// lines puts after its title.
inline QString WithGotoLogic(QString script) {
  const QString head = QStringLiteral("[HEAD]");
  script.insert(script.indexOf(head), QStringLiteral("[GOTOLOGIC]\r\n"));
  return script;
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
