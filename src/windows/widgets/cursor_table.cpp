/*
 * Builds three cursor lists from the engine's entry tables and hands out references into them.
 * Load fills them; before that, lookups fall back to a default cursor.
 */
#include "windows/widgets/cursor_table.h"

#include "engine/model/cursor_table_data.h"

namespace vorrel {

namespace {

std::vector<QCursor> MakeCursors(std::span<const CursorEntry> entries) {
  std::vector<QCursor> cursors;
  cursors.reserve(entries.size());
  for (const CursorEntry& e : entries) cursors.emplace_back(e.shape);
  return cursors;
}

}  // namespace

CursorTable& CursorTable::Global() {
  static CursorTable table;
  return table;
}

void CursorTable::Load() {
  // Loading again replaces the lists, so references handed out earlier must not be kept across it.
  m_grip = MakeCursors(GripCursorEntries());
  m_main = MakeCursors(MainCursorEntries());
  m_tool = MakeCursors(ToolCursorEntries());
}

const QCursor& CursorTable::GetCursor(int n) const {
  if (m_main.empty()) return m_arrow;
  // The fallback index is not checked again, so the main table must reach kArrowCursor. The grip
  // and tool lookups rely on this too.
  if (n < 0 || n >= static_cast<int>(m_main.size())) n = kArrowCursor;
  return m_main[n];
}

const QCursor& CursorTable::GetGripCursor(int n) const {
  if (n >= 0 && n < static_cast<int>(m_grip.size())) return m_grip[n];
  return GetCursor(kArrowCursor);
}

const QCursor& CursorTable::GetToolCursor(int n) const {
  if (n >= 0 && n < static_cast<int>(m_tool.size())) return m_tool[n];
  return GetCursor(kArrowCursor);
}

}  // namespace vorrel
