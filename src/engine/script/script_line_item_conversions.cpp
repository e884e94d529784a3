/*
 * Rewrites line forms of older scripts in place: arrows, shape comments, labels and end markers.
 * Where a line has to split, the item keeps the first part and hands back the second, and the list
 * methods at the end put that part directly behind the item. ConvertLabelPrefix instead leaves
 * both parts in one text with a line break between them. ConvertShapeComment and MarkExclamation
 * decide by the stored start code, so it must be right before they run. A start code set here
 * lasts until the next Classify, which recomputes it unless it equals kStartComment.
 */
#include "engine/script/box_type.h"
#include "engine/script/legacy_shape_numbers.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line_item.h"
#include "engine/script/script_line_list.h"
#include "engine/script/script_text_utils.h"
#include "engine/util/string_functions.h"

#include <limits>

namespace vorrel {

namespace {

// Start codes the conversions give their results. An arrow line split off a
// labelled line is marked like an old GOTO line; converted GOTO and LABEL
// lines get codes that no box line has, so they are never read as boxes.
constexpr int kStartOldGoto = 4;
constexpr int kStartConvertedGoto = 1;
constexpr int kStartConvertedLabel = 2;
constexpr int kMaxBoxType = 4;
constexpr int kNoEndMarkerWord = 5;

const QString kArgumentCuts = QStringLiteral(".,");
const QString kLineBreak = QStringLiteral("\r\n");

QString OpenDirective(int keyword) { return QStringLiteral("[%1 = ").arg(GetKeywordText(keyword)); }

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The number a word starts with, as the old files' readers took it: leading
// digits, 0 without any, large values held below the overflow of n + 1.
int LeadingItemNumber(QStringView word) {
  qint64 value = 0;
  qsizetype i = 0;
  const bool negative = !word.isEmpty() && word[0] == u'-';
  if (negative || (!word.isEmpty() && word[0] == u'+')) ++i;
  for (; i < word.size() && word[i].isDigit(); ++i) {
    value = value * 10 + word[i].digitValue();
    if (value > std::numeric_limits<int>::max() - 1) value = std::numeric_limits<int>::max() - 1;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::optional<ScriptLineItem> ScriptLineItem::ConvertGotoArrow(GotoArrowVariant variant) {
  const QString t = GetText().trimmed();
  if (t.isEmpty()) return std::nullopt;
  const qsizetype arrow = t.indexOf(u'>');
  if (arrow < 0) return std::nullopt;
  if (GetStartCodeOfText(t) == kStartBranch) {
    const qsizetype close = t.indexOf(u')');
    if (close < 0 || arrow < close) return std::nullopt;
    ScriptLineItem following(t.mid(arrow).trimmed());
    following.Line().Classify();
    // Classify has just set the level to 0, since the cut text has no leading tabs, so the
    // original level must be put back after it.
    following.Line().SetLevel(m_line.Level());
    following.ConvertGotoArrow(GotoArrowVariant::kKeepFollowingCode);
    // This code equals kStartComment, the one start code that a later Classify keeps, so the mark
    // lasts.
    if (variant == GotoArrowVariant::kMarkFollowingGoto) following.Line().SetStartCode(kStartOldGoto);
    SetText(TrimmedRight(t.left(arrow)));
    return following;
  }
  if (arrow == 0) return std::nullopt;
  // Only the labels are cut at "." or ",": the box text before the arrow may
  // end with its own marker, which must not swallow the GOTO.
  const QStringList labels = t.mid(arrow + 1).simplified().split(u' ', Qt::SkipEmptyParts);
  // For "Ship order > L2 L3." the labels join to "L2;L3." and the cut leaves "L2;L3", which gives
  // "Ship order [GOTO = L2;L3]".
  const QString argument = CutAtAnyOf(labels.join(u';'), kArgumentCuts);
  SetText((t.left(arrow) + OpenDirective(kKeywordGoto) + argument).trimmed() + u']');
  m_line.SetStartCode(kStartConvertedGoto);
  return std::nullopt;
}

bool ScriptLineItem::ConvertShapeComment(std::optional<ScriptLineItem>* following) {
  const QString old = TrimmedRight(GetText());
  if (old.trimmed().isEmpty() || m_line.StartCode() != kStartComment) return false;
  const QString upper = old.trimmed().toUpper();
  const qsizetype star = upper.indexOf(u'*');
  const qsizetype shape = upper.indexOf(QLatin1String("SHAPE"));
  if (star < 0 || shape < star) return false;
  qsizetype blank = shape;
  while (blank < upper.size() && !IsBlank(upper[blank])) ++blank;
  if (blank == upper.size()) return false;
  qsizetype wordStart = blank;
  while (wordStart < upper.size() && IsBlank(upper[wordStart])) ++wordStart;
  // The number may touch the closing brace. In "{*SHAPE 12} Ship" the blank is at 7 and the word
  // runs from 8 up to the brace at 10, so "12" is read.
  qsizetype wordEnd = wordStart;
  while (wordEnd < upper.size() && !IsBlank(upper[wordEnd]) && upper[wordEnd] != u'}') ++wordEnd;
  if (wordEnd == wordStart) return false;

  const int oldShape = LeadingItemNumber(QStringView(upper).mid(wordStart, wordEnd - wordStart));
  const int shapeNumber = MapLegacyShapeNumber(MapOldShapeNumber(oldShape)) + 1;
  SetText(QStringLiteral("[%1 = %2]").arg(GetKeywordText(kKeywordShape)).arg(shapeNumber));
  m_line.SetStartCode(kStartDirective);
  m_line.SetLevel(0);

  // Searched in the text as written, not in the upper-case copy, so the rest keeps its letter
  // case.
  const qsizetype close = old.indexOf(u'}');
  if (close >= 0 && following) {
    const QString rest = old.mid(close + 1);
    if (!rest.trimmed().isEmpty()) {
      ScriptLineItem item(rest);
      item.Line().Classify();
      *following = std::move(item);
    }
  }
  return true;
}

void ScriptLineItem::ConvertLabelPrefix() {
  const QString text = GetText();
  if (!text.startsWith(u'(')) return;
  const qsizetype close = text.indexOf(u')');
  if (close < 0) return;
  const QString label = text.mid(1, close - 1);
  // An empty label also means that the line already has the new form, so a second conversion
  // changes nothing.
  if (label.isEmpty()) return;
  QString converted = QStringLiteral("()") + label;
  if (!label.contains(u'.')) converted += u'.';
  const QString rest = text.mid(close + 1).trimmed();
  // At level 2, "(Yes) Ship" becomes "()Yes.", a line break, two tabs and "Ship"; the tabs let a
  // later split and Classify find the level again.
  if (!rest.isEmpty()) converted += kLineBreak + QString(qMax(0, m_line.Level()), u'\t') + rest;
  SetText(converted);
}

void ScriptLineItem::AppendBackslash() {
  const QString text = TrimmedRight(GetText());
  if (text.isEmpty()) return;
  const int end = GetEndCodeOfText(text);
  if (end == kEndNone || end == kEndFullStop) SetText(text + u'\\');
}

void ScriptLineItem::SetEndMarkerForType(int boxType) {
  const QString text = TrimmedRight(GetText());
  if (text.isEmpty() || boxType < 0 || boxType > kMaxBoxType) return;
  const int end = GetEndCodeOfText(text);
  // Stays null when the text already ends as its type needs, and then nothing is appended. A
  // different marker is not replaced but followed by the new one: "Ship." as an IF head becomes
  // "Ship.?".
  QChar marker;
  switch (boxType) {
    case kBoxTypeIfHead:
      if (end != kEndIf) marker = u'?';
      break;
    case kBoxTypeCaseHead:
      if (end != kEndCase) marker = u':';
      break;
    case kBoxTypeTreeHead:
      // Below the top level a marker of another kind is kept: at level 1 "Ship." stays and "Ship"
      // gets the backslash, while at level 0 "Ship." becomes "Ship.\".
      if (end != kEndTree && !(m_line.Level() > 0 && end != kEndNone)) marker = u'\\';
      break;
    default:
      if (end != kEndFullStop) marker = u'.';
      break;
  }
  if (!marker.isNull()) SetText(text + marker);
}

bool ScriptLineItem::MarkExclamation() {
  const QString text = GetText();
  if (m_line.StartCode() != kStartBranch) {
    SetText(u'!' + text);
    return true;
  }
  const qsizetype close = text.indexOf(u')');
  const QString rest = TrimmedRight(text.mid(close + 1));
  if (rest.isEmpty()) return false;
  SetText(text.left(close + 1) + u'!' + rest);
  return true;
}

int EndMarkerWordIndex(ScriptLineItem& item) {
  static const QString kWords[] = {QStringLiteral("?END"), QStringLiteral(":END"), QStringLiteral("\\END")};
  const QString upper = item.GetText().trimmed().toUpper();
  for (int i = 0; i < 3; ++i) {
    if (upper == kWords[i]) {
      item.SetText(QString());
      return i;
    }
  }
  return kNoEndMarkerWord;
}

namespace ScriptText {

int FormatLabelLine(ScriptLineItem& item) {
  const QString t = item.GetText().trimmed();
  if (!t.startsWith(u'-')) return 0;
  // "-L7, old" is cut at the comma to "L7" and gives "[LABEL = L7]".
  item.SetText((OpenDirective(kKeywordLabel) + CutAtAnyOf(t.mid(1), kArgumentCuts).trimmed()).trimmed() + u']');
  item.Line().SetStartCode(kStartConvertedLabel);
  item.Line().SetLevel(0);
  return 1;
}

}  // namespace ScriptText

void ScriptLineList::ConvertGotoArrowAt(int index, ScriptLineItem::GotoArrowVariant variant) {
  ScriptLineItem* item = GetAt(index);
  if (!item) return;
  // The item itself is already shortened, so without this insertion the split-off labels would be
  // lost.
  if (std::optional<ScriptLineItem> following = item->ConvertGotoArrow(variant))
    InsertAt(index + 1, std::move(*following));
}

bool ScriptLineList::ConvertShapeCommentAt(int index) {
  ScriptLineItem* item = GetAt(index);
  std::optional<ScriptLineItem> following;
  if (!item || !item->ConvertShapeComment(&following)) return false;
  if (following) InsertAt(index + 1, std::move(*following));
  return true;
}

void ScriptLineList::MarkExclamationAt(int index) {
  // The index moves on while a line holds just a label: for "(Yes)" followed by "Ship" the second
  // line becomes "!Ship". The walk ends when GetAt gives no item.
  for (ScriptLineItem* item = GetAt(index); item && !item->MarkExclamation(); item = GetAt(++index)) {
  }
}

}  // namespace vorrel
