#pragma once

// All mouse cursors of the program, made once at start-up and handed out by
// index. An index outside a table gives the arrow.

#include <QCursor>

#include <vector>

namespace vorrel {

class CursorTable {
 public:
  // The program's one table.
  static CursorTable& Global();

  // Makes the grip, main and tool cursors; the table stays until exit.
  void Load();
  bool IsLoaded() const { return !m_main.empty(); }

  const QCursor& GetCursor(int n) const;
  const QCursor& GetGripCursor(int n) const;
  const QCursor& GetToolCursor(int n) const;

 private:
  std::vector<QCursor> m_grip;
  std::vector<QCursor> m_main;
  std::vector<QCursor> m_tool;
  QCursor m_arrow;  // before Load
};

}  // namespace vorrel
