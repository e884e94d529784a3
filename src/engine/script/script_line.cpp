/*
 * Classifies one script line by its outermost characters and reads the parts of a directive from
 * its text. Classify sets the level, trims the text and stores both codes; the box-line checks
 * then rely on those stored codes, whereas the directive readers search the text again at each
 * call. Changing the text therefore leaves the level and codes stale until Classify runs.
 * GetKeywordCode and GetColourArgument also add to the global warning list, so they are more than
 * plain queries although they are const.
 */
#include "engine/script/script_line.h"

#include "engine/script/syntax_warning_list.h"

#include <limits>

namespace vorrel {

namespace {

int StartCodeOf(QStringView text) {
  if (text.isEmpty()) return kStartPlain;
  const QChar first = text.front();
  for (const ScriptMarkerEntry& entry : ScriptLineStartTable) {
    if (entry.code == kStartPlain) break;
    if (entry.character == first) return entry.code;
  }
  return kStartPlain;
}

int EndCodeOf(QStringView text, int* position) {
  if (position) *position = -1;
  if (text.isEmpty()) return kEndNone;
  const QChar last = text.back();
  for (const ScriptMarkerEntry& entry : ScriptLineEndTable) {
    if (entry.code == kEndNone) break;
    if (entry.character == last) {
      if (position) *position = static_cast<int>(text.size() - 1);
      return entry.code;
    }
  }
  return kEndNone;
}

// The decimal number at the start of a text: an optional sign, then digits;
// 0 when there is none. Numbers beyond the int range are held at its ends.
int LeadingNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  qint64 value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i].unicode() - u'0');
    if (value > std::numeric_limits<int>::max()) {
      // Held one above the int maximum, so that negating it gives exactly the int minimum; without
      // a minus sign it is cut to the maximum below. Thus "-9999999999" yields -2147483648 and
      // "9999999999" yields 2147483647.
      value = std::numeric_limits<int>::max() + qint64{1};
      break;
    }
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// True when the text's first "=" comes before its first "]".
bool HasEqualsBeforeClose(QStringView text, qsizetype* eq, qsizetype* close) {
  *eq = text.indexOf(u'=');
  *close = text.indexOf(u']');
  return *eq >= 0 && *close > *eq;
}

}  // namespace

void ScriptLine::Reset() {
  m_startCode = kStartPlain;
  m_endCode = kEndNone;
  m_level = 0;
  m_text.clear();
}

int ScriptLine::Classify() {
  // The tabs must be counted before trimming removes them. For the same reason a second call on an
  // unchanged line, whose text is already trimmed, sets the level to 0.
  m_level = CountLeadingTabs(m_text);
  m_text = std::move(m_text).trimmed();
  if (m_startCode != kStartComment) m_startCode = GetStartCode();
  m_endCode = GetEndCode();
  return m_endCode;
}

int ScriptLine::GetStartCode() const { return StartCodeOf(m_text); }

int ScriptLine::GetEndCode(int* position) const { return EndCodeOf(m_text, position); }

int ScriptLine::GetBoxTypeOfEnd() const {
  switch (m_endCode) {
    case kEndIf: return 0;
    case kEndCase: return 2;
    case kEndTree: return 4;
    default: return 1;
  }
}

bool ScriptLine::IsBoxLine() const {
  return !m_text.isEmpty() &&
         (m_startCode == kStartAssistant || m_startCode == kStartBranch || m_startCode == kStartPlain);
}

int ScriptLine::GetClosingKind() const {
  static const QLatin1StringView kClosingWords[] = {QLatin1StringView("?END"), QLatin1StringView(":END"),
                                                    QLatin1StringView("\\END")};
  const QStringView trimmed = QStringView(m_text).trimmed();
  // The array index is the end code, so the words must stay in the order kEndIf, kEndCase,
  // kEndTree.
  for (int kind = kEndIf; kind <= kEndTree; ++kind)
    if (trimmed.compare(kClosingWords[kind], Qt::CaseInsensitive) == 0) return kind;
  return kEndNone;
}

bool ScriptLine::IsJoinLine() const {
  const QStringView trimmed = QStringView(m_text).trimmed();
  if (trimmed.size() > 1 && trimmed.front() == u'-') return true;
  if (trimmed.isEmpty() || trimmed.front() != u'[') return false;
  // The keyword ends at the "=" if there is one, else at the "]", else at the end of the line. In
  // "[LABEL = L1]" the "=" is at 7, so the six characters from 1 give "LABEL " before trimming.
  qsizetype end = trimmed.indexOf(u'=');
  if (end < 0) end = trimmed.indexOf(u']');
  if (end < 0) end = trimmed.size();
  switch (FindKeywordCode(trimmed.mid(1, end - 1).trimmed().toString())) {
    case kKeywordLabel:
    case kKeywordLink:
    case kKeywordHead:
    case kKeywordFishbone:
    case kKeywordTree:
    case kKeywordLoop:
    case kKeywordUntil:
      return true;
    default:
      return false;
  }
}

int ScriptLine::GetKeywordCode(int lineNumber) const {
  if (m_text.isEmpty() || m_text.front() != u'[') return kKeywordNone;
  const qsizetype close = m_text.indexOf(u']');
  const bool unclosed = close <= 0;
  qsizetype end = unclosed ? m_text.size() : close;
  const qsizetype eq = m_text.indexOf(u'=');
  if (eq >= 0) end = eq;
  // Trimming first spares a copy; upper-casing never makes or removes blanks.
  const QString keyword = QStringView(m_text).mid(1, end - 1).trimmed().toString().toUpper();
  int code = FindKeywordCode(keyword);
  if (code < 0) code = kKeywordNone;

  SyntaxWarningList& warnings = SyntaxWarningList::Global();
  // A LINETEXT or DESCRIPTION may run on over further lines, so its bracket may be missing here
  // without a warning.
  if (unclosed && code != kKeywordLineText && code != kKeywordDescription)
    warnings.Add(lineNumber, kWarnMissingBracket);
  if (code == kKeywordNone) {
    warnings.Add(lineNumber, kWarnUnknownDirective);
  } else if (code > kKeywordFishbone && code != kKeywordGotoLogic && eq < 0) {
    // The codes above FISHBONE need an argument, GOTOLOGIC excepted. Without "=" the directive is
    // reported and then treated as no directive, so the caller doesn't go on to read an argument
    // that isn't there.
    warnings.Add(lineNumber, kWarnMissingEquals);
    code = kKeywordNone;
  }
  return code;
}

QString ScriptLine::GetArgument() const { return GetDirectiveArgument(m_text); }

int ScriptLine::GetNumberArgument() const {
  qsizetype eq = 0;
  qsizetype close = 0;
  // -1 marks a missing argument, which differs from 0, the result for an argument without digits:
  // "[SHAPE]" gives -1, "[SHAPE = x]" gives 0.
  if (!HasEqualsBeforeClose(m_text, &eq, &close)) return -1;
  return LeadingNumber(QStringView(m_text).mid(eq + 1, close - eq - 1).trimmed());
}

int ScriptLine::GetColourArgument(int lineNumber) const {
  const qsizetype eq = m_text.indexOf(u'=');
  if (eq < 0 || m_text.indexOf(u']', eq + 1) < 0) return -1;
  const QString argument = GetArgument().toUpper().trimmed();
  int index = FindColourIndex(argument);
  if (index < 0) {
    // Numbers in a script count from 1 and palette indexes from 0: "[COLOR = 12]" gives 11, while
    // 0 or 65 leaves the index at -1 and raises the warning.
    const int n = LeadingNumber(argument);
    if (n >= 1 && n <= kScriptPaletteSize) index = n - 1;
  }
  if (index < 0) SyntaxWarningList::Global().Add(lineNumber, kWarnUnknownColor);
  return index;
}

int GetStartCodeOfText(QStringView text) { return StartCodeOf(text); }

int GetEndCodeOfText(QStringView text) {
  return EndCodeOf(text.trimmed(), nullptr);
}

int ClassifyScriptText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return kEndNone;
  // A labelled text gives 6, one past the end codes, so a caller can tell it from an open text,
  // which gives 5.
  if (trimmed.front() == u'(') return trimmed.size() == 1 ? int{kEndNone} : int{kStartPlain};
  return EndCodeOf(trimmed, nullptr);
}

int CountLeadingTabs(QStringView text) {
  int count = 0;
  while (count < text.size() && text[count] == u'\t') ++count;
  return count;
}

int CountLeadingBlanks(const QString& text) {
  if (text.isEmpty()) return 0;
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  return static_cast<int>(i);
}

QString GetDirectiveArgument(QStringView text) {
  qsizetype eq = 0;
  qsizetype close = 0;
  if (!HasEqualsBeforeClose(text, &eq, &close)) return QString();
  return text.mid(eq + 1, close - eq - 1).trimmed().toString();
}

}  // namespace vorrel
