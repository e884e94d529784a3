/*
 * Rewrites a line's text to end in a closing mark or begin with an empty branch label, unless it
 * already carries such a code.
 */
#include "engine/script/script_line_item.h"

#include "engine/script/script_language.h"

namespace vorrel {

namespace {
const QString kClosingMark = QStringLiteral("!");
const QString kEmptyBranchLabel = QStringLiteral("() ");
}  // namespace

void ScriptLineItem::ToClosingForm() {
  QString text = GetText();
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  if (text.trimmed().isEmpty() || GetEndCodeOfText(text) != kEndNone) return;
  SetText(text + kClosingMark);
}

void ScriptLineItem::ToBranchForm() {
  QString text = GetText();
  const int tabs = CountLeadingTabs(text);
  if (GetStartCodeOfText(QStringView(text).mid(tabs).trimmed()) == kStartBranch) return;
  // Inserted behind the tabs, so two tabs and "Yes" become two tabs and "() Yes".
  text.insert(tabs, kEmptyBranchLabel);
  SetText(text);
}

}  // namespace vorrel
