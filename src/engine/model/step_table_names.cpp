/*
 * Loads table words from the string resources and keeps two shared keywords, which the setters
 * replace and the reset loads anew.
 */
#include "engine/model/step_table_names.h"

#include "engine/platform/string_table.h"

namespace vorrel::step_table {

namespace {
// Loaded at the first call and returned by reference, so the getter, setter and reset all work on
// the same string.
QString& SharedContinue() {
  static QString keyword = Word(kContinueKeywordId);
  return keyword;
}
QString& SharedOption() {
  static QString keyword = Word(kOptionKeywordId);
  return keyword;
}
}  // namespace

QString Word(int id) { return LoadResourceString(id); }
QString UpperWord(int id) { return LoadResourceString(id).toUpper(); }

const QString& ContinueKeyword() { return SharedContinue(); }
const QString& OptionKeyword() { return SharedOption(); }
void SetContinueKeyword(const QString& keyword) { SharedContinue() = keyword; }
void SetOptionKeyword(const QString& keyword) { SharedOption() = keyword; }

void ResetSharedKeywords() {
  SharedContinue() = Word(kContinueKeywordId);
  SharedOption() = Word(kOptionKeywordId);
}

}  // namespace vorrel::step_table
