#include "engine/script/script_compiler.h"

#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorrel {

ScriptCompiler::ScriptCompiler(ScriptStatementList& statements, DiagramModel* model)
    : m_statements(statements), m_model(model) {}

ScriptCompiler::~ScriptCompiler() = default;

void ScriptCompiler::SetShapeCounts(int builtInShapes, int userShapes) {
  m_builtInShapes = builtInShapes;
  m_userShapes = userShapes;
}

void ScriptCompiler::Compile(const QString& text) {
  ++m_compileCount;
  m_keptLines = 0;
  SetText(text);
  FinishCompile(text);
}

void ScriptCompiler::CompileChange(const QString& text) {
  if (!SpliceChangedLines(text)) {
    Compile(text);
    return;
  }
  ++m_compileCount;
  FinishCompile(text);
}

void ScriptCompiler::FinishCompile(const QString& text) {
  SyntaxWarningList::Global().RemoveAll();
  m_linesTakenIn = false;
  std::vector<std::pair<int, QByteArray>> formatted;
  if (m_keptLines > 0) {
    for (int i = 0; i < m_statements.GetCount(); ++i) {
      const ScriptStatement& statement = *m_statements.GetAt(i);
      if (!statement.m_data.IsEmpty()) formatted.emplace_back(statement.m_firstLine, statement.m_data.Bytes());
    }
  }
  CompileStatements();
  if (!formatted.empty()) CarryStatementFormatting(std::move(formatted));
  m_compiledText = text;
  m_compiledRevision = GetRevision();
  m_compiledTextValid = true;
}

void ScriptCompiler::CarryStatementFormatting(std::vector<std::pair<int, QByteArray>> before) {
  // The statements gathered now are in line order; with those before in
  // line order too, one walk pairs them.
  std::sort(before.begin(), before.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int shift = m_splice.newAfter - m_splice.oldAfter;
  size_t next = 0;
  for (int i = 0; i < m_statements.GetCount() && next < before.size(); ++i) {
    ScriptStatement& statement = *m_statements.GetAt(i);
    const int line = statement.m_firstLine;
    if (line >= m_splice.first && line < m_splice.newAfter) continue;
    const int oldLine = line < m_splice.first ? line : line - shift;
    while (next < before.size() && before[next].first < oldLine) ++next;
    if (next < before.size() && before[next].first == oldLine) statement.m_data.SetBytes(before[next].second);
  }
}

bool ScriptCompiler::SpliceChangedLines(const QString& text) {
  const QString& old = m_compiledText;
  // The lines must still be those of the old text, split by carriage
  // returns with line feeds dropped, and comments must not run across lines.
  if (!m_compiledTextValid || GetRevision() != m_compiledRevision || m_linesTakenIn) return false;
  if (!HasDefaultSplitting() || HoldsCommentMark(old) || HoldsCommentMark(text)) return false;

  const qsizetype shorter = std::min(old.size(), text.size());
  qsizetype prefix = 0;
  while (prefix < shorter && old[prefix] == text[prefix]) ++prefix;
  if (prefix == old.size() && prefix == text.size()) {
    m_splice = {};
    ClearBylineFlags(GetCount(), 0);
    m_keptLines = GetCount();
    return true;
  }
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) ++suffix;

  const QStringView oldView(old);
  const QStringView newView(text);
  // The first changed line starts after the last line end of the prefix;
  // the lines before it stand in both texts alike.
  const qsizetype changeStart = oldView.first(prefix).lastIndexOf(u'\r') + 1;
  const int first = static_cast<int>(oldView.first(changeStart).count(u'\r'));
  // The first kept line after the change starts after a line end that lies
  // in the common suffix: all of it and everything after stands in both.
  const qsizetype oldEnd = oldView.indexOf(u'\r', old.size() - suffix);
  if (oldEnd < 0 || oldEnd + 1 >= old.size()) return false;
  const qsizetype newEnd = oldEnd + (text.size() - old.size());
  const int oldAfter = first + 1 + static_cast<int>(oldView.sliced(changeStart, oldEnd - changeStart).count(u'\r'));
  if (oldAfter >= GetCount()) return false;

  std::vector<ScriptLineItem> changed;
  const QStringView middle = newView.sliced(changeStart, newEnd - changeStart);
  changed.reserve(static_cast<size_t>(middle.count(u'\r')) + 1);
  for (qsizetype position = 0;;) {
    const qsizetype found = middle.indexOf(u'\r', position);
    const QStringView piece = middle.sliced(position, (found < 0 ? middle.size() : found) - position);
    ScriptLineItem& item = changed.emplace_back(MakeLineItem(piece));
    item.SetLineNumber(first + static_cast<int>(changed.size()) - 1);
    item.Line().Classify();
    if (found < 0) break;
    position = found + 1;
  }
  const int newAfter = first + static_cast<int>(changed.size());
  SpliceItems(first, oldAfter, std::move(changed));
  m_splice = {first, oldAfter, newAfter};
  ClearBylineFlags(newAfter, newAfter - oldAfter);
  m_keptLines = GetCount() - (newAfter - first);
  return true;
}

void ScriptCompiler::ClearBylineFlags(int renumberFrom, int shift) {
  SetPosition(0);
  for (int i = 0; i < GetCount(); ++i) {
    ScriptLineItem& item = *GetAtForFlags(i);
    // BYLINE scopes are marked afresh by every rebuild.
    item.SetByline(false);
    if (i >= renumberFrom) item.SetLineNumber(item.GetLineNumber() + shift);
  }
}

void ScriptCompiler::CompileStatements() {
  m_statements.RemoveAll();
  for (int i = 0; i < GetCount(); ++i) {
    const ScriptLineItem& item = *GetAt(i);
    const ScriptLine& line = item.Line();
    if (line.StartCode() != kStartDirective) continue;
    const int lineNumber = item.GetLineNumber();
    const int code = line.GetKeywordCode(lineNumber);
    if (code >= kKeywordNone) continue;
    ScriptStatement& s = m_statements.Append(code, lineNumber);
    switch (code) {
      case kKeywordLoop:
        s.m_value = line.GetNumberArgument();
        break;
      case kKeywordDescription:
      case kKeywordLineText:
        s.m_lastLine = s.m_firstLine;
        GatherMultiLineDirective(s);
        break;
      case kKeywordColor:
        s.m_value = line.GetColourArgument(lineNumber);
        break;
      case kKeywordShape:
        s.m_value = CheckShape(line.GetNumberArgument(), lineNumber);
        break;
      case kKeywordGoto:
      case kKeywordLabel:
      case kKeywordLink:
      case kKeywordLinkTo:
        s.m_text = line.GetArgument();
        break;
      default:
        break;
    }
    if ((code == kKeywordColor || code == kKeywordShape) && s.m_value == -1) s.m_kind = kKeywordNone;
  }
  m_statements.ResolveScopes(*this);
}

int ScriptCompiler::CheckShape(int number, int lineNumber) const {
  // Shape numbers are counted from 1 in the script and from 0 in the box.
  const qint64 v = static_cast<qint64>(number) - 1;
  // Built-in shapes are 0 to count - 1; the shape at the count would be
  // drawn as another one, so it is refused like any other unknown shape.
  const bool valid = v >= 0 && (v < m_builtInShapes ||
                                (v >= kFirstUserShape && v < kFirstUserShape + qint64{m_userShapes}));
  if (!valid) {
    SyntaxWarningList::Global().Add(lineNumber, kWarnUnknownShape);
    return -1;
  }
  return static_cast<int>(v);
}

int ScriptCompiler::GatherMultiLineDirective(ScriptStatement& statement) {
  const int first = statement.m_firstLine;
  const ScriptLineItem* own = GetAt(first);
  if (!own) return first;
  QString text = own->GetText();
  if (text.indexOf(u']') > 0) {
    statement.m_text = GetDirectiveArgument(text);
    return first;
  }
  int last = first;
  for (int d = first + 1; d < GetCount(); ++d) {
    ScriptLine& line = GetAt(d)->Line();
    if (line.GetStartCode() != kStartPlain) {
      SyntaxWarningList::Global().Add(first, kWarnMissingBracket);
      break;
    }
    last = d;
    if (line.GetText().isEmpty()) continue;
    text += kScriptLineEnd;
    text += line.GetText();
    // Only the line just added can hold the first "]".
    const bool closed = line.GetText().contains(u']');
    // The line is taken into the directive: neither a box nor a directive now.
    m_linesTakenIn = true;
    line.SetStartCode(kStartDirective);
    line.SetText(QStringLiteral(" "));
    if (closed) break;
  }
  statement.m_lastLine = last;
  if (!text.isEmpty()) statement.m_text = GetDirectiveArgument(text);
  return last;
}

bool ScriptCompiler::ReadBoxLine() {
  ResetBoxState();
  const ScriptLineItem* item = std::as_const(*this).GetAt(GetPosition());
  if (!item || !item->Line().IsBoxLine()) return false;
  m_boxLine.text = item->GetText();
  m_boxLine.startCode = item->Line().StartCode();
  m_boxLine.level = item->Line().Level();
  m_boxLine.endCode = item->Line().EndCode();
  m_boxLine.firstLine = m_boxLine.lastLine = item->GetLineNumber();
  if (m_boxLine.endCode == kEndNone && !item->IsByline()) ContinueBoxText();
  return true;
}

void ScriptCompiler::ContinueBoxText() {
  // A text without an end marker goes on while the following plain lines are
  // empty or indented at least as deep, and ends with the first marked one.
  for (;;) {
    const ScriptLineItem* next = std::as_const(*this).GetAt(GetPosition() + 1);
    if (!next || next->Line().StartCode() != kStartPlain) return;
    if (next->Line().Level() < m_boxLine.level && !next->GetText().isEmpty()) return;
    SetPosition(GetPosition() + 1);
    m_boxLine.text += kScriptLineEnd;
    m_boxLine.text += next->GetText();
    m_boxLine.lastLine = next->GetLineNumber();
    if (next->Line().EndCode() != kEndNone) {
      m_boxLine.endCode = next->Line().EndCode();
      return;
    }
  }
}

int ScriptCompiler::GetBoxType() const {
  if (m_boxLine.startCode == kStartAssistant) return 3;
  switch (m_boxLine.endCode) {
    case kEndIf: return 0;
    case kEndCase: return 2;
    case kEndTree: return 4;
    default: return 1;
  }
}

bool ScriptCompiler::HasExclamationMark() const {
  QStringView examined = m_boxLine.text;
  if (examined.isEmpty()) return false;
  if (m_boxLine.startCode == kStartBranch) {
    const qsizetype close = examined.indexOf(u')');
    if (close <= 0) return false;
    examined = examined.mid(close + 1);
  }
  qsizetype i = 0;
  while (i < examined.size() && examined[i].isSpace()) ++i;
  return i < examined.size() && examined[i] == u'!';
}

void ScriptCompiler::MarkBylineScopes(const ScriptStatementList& statements) {
  // Scopes may overlap, so they are summed up first and the lines flagged in
  // one pass.
  const int count = GetCount();
  std::vector<int> starts(static_cast<size_t>(count) + 1, 0);
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordByline) continue;
    const int from = std::clamp(s.m_firstLine + 1, 0, count);
    const int to = s.m_lastLine == -1 ? count : std::clamp(s.m_lastLine, 0, count);
    if (from >= to) continue;
    ++starts[static_cast<size_t>(from)];
    --starts[static_cast<size_t>(to)];
  }
  int open = 0;
  for (int line = 0; line < count; ++line) {
    open += starts[static_cast<size_t>(line)];
    if (open > 0) GetAtForFlags(line)->SetByline(true);
  }
}

}  // namespace vorrel
