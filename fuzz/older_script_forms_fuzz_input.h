#pragma once

// One fuzz input as script text in older line forms: every line goes through
// every conversion of the older forms, the way the previous-version reader
// and the imports call them, and the results must hold their shape.
// Shared by the fuzz target and the test that replays its seed corpus.

#include "engine/script/script_line_item.h"
#include "engine/script/script_line_list.h"

#include <QString>

#include <cstdlib>

namespace vorrel::fuzz {

inline void CheckForms(bool condition) {
  if (!condition) std::abort();
}

inline void ConvertOlderScriptForms(const QString& text) {
  ScriptLineList list;
  list.SetKeepBraces(true);
  list.SetText(text);
  const int original = list.GetCount();
  for (int i = 0; i < list.GetCount(); ++i) {
    const int before = list.GetCount();
    if (list.ConvertShapeCommentAt(i)) CheckForms(list.GetAt(i)->GetText().startsWith(QStringLiteral("[SHAPE = ")));
    list.ConvertGotoArrowAt(i, i % 2 ? ScriptLineItem::GotoArrowVariant::kKeepFollowingCode
                                     : ScriptLineItem::GotoArrowVariant::kMarkFollowingGoto);
    // Each line gives at most one more, and only by the two splitting forms.
    CheckForms(list.GetCount() <= before + 2);
    ScriptLineItem& item = *list.GetAt(i);
    if (item.Line().StartCode() == 1) CheckForms(item.GetText().endsWith(u']'));
    if (ScriptText::FormatLabelLine(item)) CheckForms(item.GetText().startsWith(QStringLiteral("[LABEL =")));

    ScriptLineItem copy(item);
    copy.ConvertLabelPrefix();
    copy.AppendBackslash();
    copy.SetEndMarkerForType(i % 7 - 1);
    const int word = EndMarkerWordIndex(copy);
    CheckForms(word == 5 || (word >= 0 && word <= 2 && copy.GetText().isEmpty()));
    list.MarkExclamationAt(i);
  }
  // A split-off line holds part of the text it came from, so the list stays
  // within the text's size.
  CheckForms(list.GetCount() <= original + static_cast<int>(text.size()) + 1);
  list.ExpandMultiLineItems();
}

}  // namespace vorrel::fuzz
