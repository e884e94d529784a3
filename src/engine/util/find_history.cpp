/*
 * Keeps two separate histories, one for Find and one for Replace, in function statics created on
 * first use. The getters return references into them, so a held reference shows later additions
 * and clearing.
 */
#include "engine/util/find_history.h"

namespace vorrel {

namespace {

struct History {
  QStringList texts;
  QString last;

  void Add(const QString& text) {
    // Set even for a known text: adding "a", "b", "a" leaves the list "a", "b" and the last text
    // "a".
    last = text;
    if (!texts.contains(text, Qt::CaseSensitive)) texts.append(text);
  }
};

History& FindTexts() {
  static History history;
  return history;
}

History& ReplaceTexts() {
  static History history;
  return history;
}

}  // namespace

void AddFindHistory(const QString& text) { FindTexts().Add(text); }
void AddReplaceHistory(const QString& text) { ReplaceTexts().Add(text); }
const QStringList& GetFindHistory() { return FindTexts().texts; }
const QStringList& GetReplaceHistory() { return ReplaceTexts().texts; }
const QString& GetLastFindText() { return FindTexts().last; }
const QString& GetLastReplaceText() { return ReplaceTexts().last; }

void ClearFindHistories() {
  FindTexts() = History();
  ReplaceTexts() = History();
}

}  // namespace vorrel
