#pragma once

// The warnings found while a layer's script is compiled: a script line and a
// message id each. One list serves the whole program; the compiler empties it
// at the start of every compilation and the layer keeps the formatted text.

#include <QString>

#include <vector>

namespace vorrel {

struct SyntaxWarning {
  int line = 0;  // script line, counted from 0
  int code = 0;  // message id in the string table
};

class SyntaxWarningList {
 public:
  // The program's one list.
  static SyntaxWarningList& Global();

  void Add(int line, int code) { m_warnings.push_back({line, code}); }
  void RemoveAll() { m_warnings.clear(); }

  int GetCount() const { return static_cast<int>(m_warnings.size()); }
  bool IsEmpty() const { return m_warnings.empty(); }
  const SyntaxWarning& GetAt(int index) const { return m_warnings[static_cast<size_t>(index)]; }
  const std::vector<SyntaxWarning>& Warnings() const { return m_warnings; }

  // Orders the warnings by line and drops a repeat of a line's warning;
  // warnings of one line keep no particular order.
  void SortByLine();
  // Sorts, then writes one "line=... : syntax warning ...: message" entry per
  // warning, separated by CR-LF; an empty list gives an empty text.
  void FormatText(QString& out);

 private:
  std::vector<SyntaxWarning> m_warnings;
};

}  // namespace vorrel
