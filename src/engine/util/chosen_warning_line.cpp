/*
 * Keeps one line for the whole process in a function-local static, empty until first set.
 */
#include "engine/util/chosen_warning_line.h"

namespace vorrel {

namespace {
QString& ChosenLine() {
  static QString line;
  return line;
}
}  // namespace

const QString& GetChosenWarningLine() { return ChosenLine(); }

void SetChosenWarningLine(const QString& line) { ChosenLine() = line; }

}  // namespace vorrel
