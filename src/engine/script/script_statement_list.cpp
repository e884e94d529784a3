/*
 * Keeps the compiled statements in script order and finds, by scans over that order, which belong
 * together and where scopes end. Pairing comes first: it marks matched openers and closers and
 * ends each opener's scope at its closer. The scope pass copies that end to the directive in front
 * of the block, and the nesting check then compares the ends. Pairing, nesting, GOTO and box
 * checks share one mark bit, so what a mark means depends on the step that ran last. Problems
 * found go to the global warning list.
 */
#include "engine/script/script_statement_list.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/script_line_list.h"
#include "engine/script/syntax_warning_list.h"

#include <QSet>

#include <algorithm>

namespace vorrel {

ScriptStatement* ScriptStatementList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_statements[static_cast<size_t>(index)].get();
}

// Each statement is its own allocation, so the returned reference outlives later appends and ends
// only when the statement is removed.
ScriptStatement& ScriptStatementList::Append(int kind, int firstLine) {
  auto statement = std::make_unique<ScriptStatement>();
  statement->m_kind = kind;
  statement->m_firstLine = firstLine;
  m_statements.push_back(std::move(statement));
  NoteChanged();
  return *m_statements.back();
}

void ScriptStatementList::ClearMarks() {
  for (auto& s : m_statements) s->SetMarked(false);
}

void ScriptStatementList::CheckPairs() {
  // A mark left from an earlier run would make PairBlocks pass over a closer and would silence the
  // warnings below.
  ClearMarks();
  PairBlocks(kKeywordBegin, kKeywordEnd);
  PairBlocks(kKeywordLoop, kKeywordUntil);
  SyntaxWarningList& warnings = SyntaxWarningList::Global();
  for (const auto& s : m_statements) {
    if (s->IsMarked()) continue;
    switch (s->m_kind) {
      case kKeywordBegin: warnings.Add(s->m_firstLine, kWarnBeginWithoutEnd); break;
      case kKeywordEnd: warnings.Add(s->m_firstLine, kWarnEndWithoutBegin); break;
      case kKeywordLoop: warnings.Add(s->m_firstLine, kWarnLoopWithoutUntil); break;
      case kKeywordUntil: warnings.Add(s->m_firstLine, kWarnUntilWithoutLoop); break;
      default: break;
    }
  }
}

void ScriptStatementList::PairBlocks(int opener, int closer) {
  // Walking backwards, the closers not yet taken form a stack whose top is the
  // nearest one after the current position: the one each opener takes.
  std::vector<ScriptStatement*> closers;
  for (auto it = m_statements.rbegin(); it != m_statements.rend(); ++it) {
    ScriptStatement& s = **it;
    if (s.m_kind == closer && !s.IsMarked()) {
      closers.push_back(&s);
    } else if (s.m_kind == opener && !closers.empty()) {
      ScriptStatement& match = *closers.back();
      closers.pop_back();
      s.SetMarked(true);
      match.SetMarked(true);
      s.m_lastLine = match.m_firstLine;
    }
  }
}

void ScriptStatementList::ResolveScopes(const ScriptLineList& lines) {
  CheckPairs();
  // Comparing i + 1 keeps an empty list from wrapping the unsigned size, and guarantees that a
  // next statement exists.
  for (size_t i = 0; i + 1 < m_statements.size(); ++i) {
    ScriptStatement& s = *m_statements[i];
    if (s.m_kind != kKeywordByline && s.m_kind != kKeywordFlow && s.m_kind != kKeywordTree &&
        s.m_kind != kKeywordShape && s.m_kind != kKeywordColor)
      continue;
    const ScriptStatement& next = *m_statements[i + 1];
    // Only a paired BEGIN has a scope end to copy; an unmarked one has already been warned about
    // in CheckPairs.
    if (next.m_kind != kKeywordBegin || !next.IsMarked()) continue;
    bool boxLineBetween = false;
    for (int line = s.m_firstLine + 1; line < next.m_firstLine && !boxLineBetween; ++line) {
      const ScriptLineItem* item = lines.GetAt(line);
      boxLineBetween = item && item->Line().IsBoxLine();
    }
    if (!boxLineBetween) s.m_lastLine = next.m_lastLine;
  }
  // Must follow the loop above, since it compares the scope ends set there.
  CheckNestedScopes(kKeywordByline);
}

void ScriptStatementList::CheckNestedScopes(int kind) {
  // A statement lies in the scope of an earlier one when it starts before the
  // farthest scope end seen so far, or when any earlier scope is open-ended.
  bool seen = false;
  bool openEnded = false;
  int farthestEnd = -1;
  for (auto& s : m_statements) {
    if (s->m_kind != kind) continue;
    if (seen && !s->IsMarked() && (openEnded || s->m_firstLine < farthestEnd)) {
      SyntaxWarningList::Global().Add(s->m_firstLine, kWarnNestedScope);
      s->SetMarked(true);
    }
    seen = true;
    // A nested statement still counts here, so its own scope can catch the ones after it.
    if (s->m_lastLine == -1) openEnded = true;
    farthestEnd = std::max(farthestEnd, s->m_lastLine);
  }
}

void ScriptStatementList::CheckDuplicateLabels() {
  QSet<QString> labels;
  for (auto& s : m_statements) {
    if (s->m_kind != kKeywordLabel) continue;
    if (labels.contains(s->m_text)) {
      SyntaxWarningList::Global().Add(s->m_firstLine, kWarnDuplicateLabel);
      // The first label wins; the duplicate keeps its place in the list, but scans for labels now
      // pass over it.
      s->m_kind = kKeywordNone;
    } else {
      labels.insert(s->m_text);
    }
  }
}

void ScriptStatementList::CheckGotoLabels() {
  SyntaxWarningList& warnings = SyntaxWarningList::Global();
  QSet<QString> markedLabels;
  for (const auto& s : m_statements) {
    if (s->m_kind == kKeywordGoto) {
      if (!s->IsMarked()) warnings.Add(s->m_firstLine, kWarnGotoWithoutLabel);
    } else if (s->m_kind == kKeywordLabel) {
      // Script order matters: an unmarked label counts as a duplicate only when a marked one with
      // the same text came before it.
      if (s->IsMarked())
        markedLabels.insert(s->m_text);
      else
        warnings.Add(s->m_firstLine,
                     markedLabels.contains(s->m_text) ? kWarnDuplicateLabel : kWarnLabelWithoutGoto);
    }
  }
}

bool ScriptStatementList::HasGotoLogic() const {
  return std::any_of(m_statements.begin(), m_statements.end(),
                     [](const auto& s) { return s->m_kind == kKeywordGotoLogic; });
}

void ScriptStatementList::CollectLabels(QStringList& out) const {
  out.clear();
  QSet<QString> held;
  for (const auto& s : m_statements) {
    if (s->m_kind != kKeywordLabel) continue;
    // Case is ignored but the first spelling is kept, so "Start" followed by "START" gives just
    // "Start".
    const QString key = s->m_text.toCaseFolded();
    if (held.contains(key)) continue;
    held.insert(key);
    out.append(s->m_text);
  }
}

void ScriptStatementList::CollectGotoTargets(QStringList& out) const {
  out.clear();
  QSet<QString> held;
  for (const auto& s : m_statements) {
    if (s->m_kind != kKeywordGoto || held.contains(s->m_text.toCaseFolded())) continue;
    for (const QString& piece : s->m_text.split(u';', Qt::SkipEmptyParts)) {
      out.append(piece);
      // Pieces are held one by one, so after "A;B" a later GOTO to "b" adds nothing.
      held.insert(piece.toCaseFolded());
    }
  }
}

ScriptStatement* ScriptStatementList::FindEnclosing(int kind, int line) const {
  ScriptStatement* found = nullptr;
  for (const auto& s : m_statements) {
    if (s->m_kind == kind && s->m_firstLine <= line) found = s.get();
  }
  return found && found->m_lastLine == line ? found : nullptr;
}

void ScriptStatementList::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_statements.erase(m_statements.begin() + index);
  NoteChanged();
}

// Since -1 is the creation value of m_box, a position of -1 finds the first statement of the kind
// not bound to a box.
ScriptStatement* ScriptStatementList::FindForBox(int kind, int boxPosition) const {
  for (const auto& s : m_statements) {
    if (s->m_kind == kind && s->m_box == boxPosition) return s.get();
  }
  return nullptr;
}

bool ScriptStatementList::HasUnboundFishbone(int line) const {
  for (const auto& s : m_statements) {
    if (s->m_kind != kKeywordFishbone) continue;
    // Stopping here relies on the statements standing in ascending line order.
    if (s->m_firstLine >= line) return false;
    if (s->m_box < 0) return true;
  }
  return false;
}

int ScriptStatementList::FindLastAtOrBefore(int line, int kind) const {
  int found = -1;
  for (const auto& s : m_statements) {
    if (s->m_kind == kind && s->m_firstLine <= line) found = s->m_firstLine;
  }
  return found;
}

int ScriptStatementList::FindBlockEnd(int line, int limit) const {
  if (line == -1) return -1;
  for (const auto& s : m_statements) {
    if (s->m_firstLine < line) continue;
    const bool blockKind = s->m_kind == kKeywordEnd || s->m_kind == kKeywordLinkTo ||
                           s->m_kind == kKeywordGoto || s->m_kind == kKeywordDescription;
    if (!blockKind || (limit >= 0 && s->m_firstLine >= limit)) break;
    line = std::max({line, s->m_firstLine, s->m_lastLine});
  }
  return line;
}

void ScriptStatementList::AddStatement(int kind, const QString& text, int line) {
  if (text.isEmpty()) return;
  ScriptStatement& s = Append(kind, line);
  s.m_text = text;
  s.m_lastLine = line;
}

void ScriptStatementList::MarkForBox(int boxPosition, bool allMarked) {
  for (auto& s : m_statements) {
    if (s->m_box != boxPosition) continue;
    if (s->m_kind == kKeywordHead && !allMarked) continue;
    s->SetMarked(true);
  }
}

void ScriptStatementList::Write(Archive& ar) const {
  // An empty list writes not even a count, while Read takes one unconditionally, so the caller has
  // to know whether a body is present.
  if (m_statements.empty()) return;
  ar.WriteInt32(GetCount());
  for (const auto& s : m_statements) s->Write(ar);
}

void ScriptStatementList::Read(Archive& ar) {
  const int count = ar.ReadInt32();
  // The smallest stored statement is four int32 fields and an empty text;
  // a count that cannot fit in what remains is a damaged stream.
  ar.CheckCount(count, 5 * 4);
  std::vector<std::unique_ptr<ScriptStatement>> read;
  // The clamp keeps a negative count from becoming a huge unsigned size.
  read.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    auto statement = std::make_unique<ScriptStatement>();
    statement->Read(ar);
    read.push_back(std::move(statement));
  }
  // The old statements are destroyed here, so pointers obtained earlier from GetAt or the Find
  // methods end with them.
  m_statements = std::move(read);
  NoteChanged();
}

Archive& operator<<(Archive& ar, const ScriptStatementList& list) {
  list.Write(ar);
  return ar;
}

Archive& operator>>(Archive& ar, ScriptStatementList& list) {
  list.Read(ar);
  return ar;
}

}  // namespace vorrel
