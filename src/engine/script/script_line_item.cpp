/*
 * Builds, copies and resets single script line items, and splits an item's multi-line text by
 * running it through a temporary ScriptLineList.
 */
#include "engine/script/script_line_item.h"

#include "engine/script/script_line_list.h"

namespace vorrel {

ScriptLineItem::ScriptLineItem(const QString& text) {
  Reset();
  m_line.SetText(text);
}

ScriptLineItem::ScriptLineItem(const ScriptLineItem& other) {
  Reset();
  m_line.SetStartCode(other.m_line.StartCode());
  m_line.SetEndCode(other.m_line.EndCode());
  m_line.SetLevel(other.m_line.Level());
  m_line.SetText(other.m_line.GetText());
  m_blockIndex = other.m_blockIndex;
}

void ScriptLineItem::Reset() {
  m_mark = 0;
  m_byline = 0;
  m_blockIndex = -1;
  m_lineNumber = 0;
  m_line.Reset();
}

QStringList ScriptLineItem::ExpandMultiLineText() {
  ScriptLineList lines;
  lines.SetText(m_line.GetText());
  QStringList further;
  if (lines.IsEmpty()) return further;
  m_line.SetText(lines.GetAt(0)->GetText());
  // The further lines are copied out as strings, because the temporary list and its items end with
  // this call.
  for (int i = 1; i < lines.GetCount(); ++i) further.append(lines.GetAt(i)->GetText());
  return further;
}

}  // namespace vorrel
