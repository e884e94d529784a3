// The script writer: a layer's boxes and GOTO lines as script lines, lines
// joined into text, the export form of a script, and the adjustments of an
// existing script from the diagram.

#include "engine/model/script_writer.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line.h"
#include "engine/script/script_line_list.h"
#include "engine/script/script_text_utils.h"
#include "engine/util/string_functions.h"

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {

constexpr int kLoopBoxType = 6;
constexpr int kUntilBoxType = 7;
// An empty line this much deeper than every line before it is dropped.
constexpr int kMaxLevelJump = 10;
const QString kLabelTemplate = QStringLiteral("L0000");

// "L" and the line's place in the GOTO list, counted from 1.
QString GotoLabel(const ConnectorLine& line) { return FormatNumberInTemplate(kLabelTemplate, line.GetPosition() + 1); }

QString KeywordWithArgument(int code, const QString& argument) {
  return QStringLiteral("[%1 = %2]").arg(GetKeywordText(code), argument);
}

ScriptLineItem MakeLine(const QString& text, int level) {
  ScriptLineItem item(text);
  item.Line().SetLevel(level);
  return item;
}

// A box text of several lines keeps its further lines at the box's depth,
// so that they are read back as the same box.
QString IndentFurtherLines(const QString& text, int level) {
  if (level <= 0 || !text.contains(u'\r')) return text;
  const QString tabs = MakeTabIndent(level);
  const QStringList lines = text.split(kScriptLineEnd);
  QString out = lines.front();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    out += kScriptLineEnd;
    if (!lines[i].isEmpty()) out += tabs;
    out += lines[i];
  }
  return out;
}

// The part of a GOTO or LABEL line from its "=" on, up to its "]", without
// blanks.
QString CompactArgument(const QString& text) {
  QString part = text.mid(text.indexOf(u'='));
  const qsizetype close = part.indexOf(u']');
  if (close > 0) part.truncate(close);
  part.remove(u' ');
  part.remove(u'\t');
  return part;
}

// The keyword between "[" and "=" is the code's; read without warnings, as
// the export has looked the line up already.
bool IsDirectiveWithEquals(const ScriptLineItem& item, int code) {
  const QString& text = item.GetText();
  const qsizetype equals = text.indexOf(u'=');
  if (item.Line().GetStartCode() != kStartDirective || equals < 1) return false;
  return FindKeywordCode(text.mid(1, equals - 1).trimmed().toUpper()) == code;
}

}  // namespace

// --- Pieces.

QString FormatBracketKeyword(const QString& keyword) { return QStringLiteral("[%1]").arg(keyword); }

QString NormaliseLeadingWhitespace(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text[n].isSpace()) ++n;
  return QString(n, u'\t') + text.mid(n);
}

QString BuildScriptFromLines(const QStringList& lines) {
  if (lines.isEmpty()) return {};
  QString out;
  qsizetype first = 0;
  if (lines.size() >= 2 && QStringView(lines[1]).trimmed().isEmpty()) {
    out += lines[0] + kScriptLineEnd + lines[1] + kScriptLineEnd;
    first = 2;
  }
  out += FormatBracketKeyword(GetKeywordText(kKeywordByline)) + kScriptLineEnd;
  out += FormatBracketKeyword(GetKeywordText(kKeywordHead)) + kScriptLineEnd;
  for (qsizetype i = first; i < lines.size(); ++i) out += lines[i] + kScriptLineEnd;
  return out;
}

// --- Line conversions of the export.

void ScriptLineItem::GotoToArrowForm() {
  if (!IsDirectiveWithEquals(*this, kKeywordGoto)) return;
  QString part = CompactArgument(GetText());
  part.replace(u';', u' ');
  part.replace(u'=', u'>');
  SetText(part);
}

void ScriptLineItem::LabelToDashForm() {
  if (!IsDirectiveWithEquals(*this, kKeywordLabel)) return;
  QString part = CompactArgument(GetText());
  part.replace(u'=', u'-');
  SetText(part);
}

// --- Line lists.

void ScriptLineList::InsertAt(int index, ScriptLineItem item) {
  Touch();
  if (index < 0) return;
  const auto at = m_items.begin() + std::min<std::ptrdiff_t>(index, GetCount());
  m_items.insert(at, std::move(item));
}

void ScriptLineList::RemoveAt(int index) {
  Touch();
  if (index < 0 || index >= GetCount()) return;
  m_items.erase(m_items.begin() + index);
}

QString ScriptLineList::GetText() {
  Touch();
  // The lines dropped are closed up in place and the text is sized before it
  // is written: a long script is neither moved into a second list nor copied
  // each time its text outgrows its room.
  std::size_t kept = 0;
  qsizetype length = 0;
  int max = 0;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    ScriptLineItem& item = m_items[i];
    const int level = item.Line().Level();
    if (level > max + kMaxLevelJump && item.GetText().isEmpty()) continue;
    max = std::max(max, level);
    length += std::max(level, 0) + item.GetText().size() + kScriptLineEnd.size();
    if (kept != i) m_items[kept] = std::move(item);
    ++kept;
  }
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(kept), m_items.end());
  QString out;
  out.reserve(length);
  for (const ScriptLineItem& item : m_items) {
    if (const int level = item.Line().Level(); level > 0) out.resize(out.size() + level, u'\t');
    out += item.GetText();
    out += kScriptLineEnd;
  }
  return out;
}

QString ScriptLineList::BuildExportText() {
  Touch();
  std::vector<ScriptLineItem> kept;
  kept.reserve(m_items.size());
  for (int i = 0; i < GetCount(); ++i) {
    ScriptLineItem& item = m_items[static_cast<std::size_t>(i)];
    if (i >= 2 && item.GetText().isEmpty()) continue;
    const int code = item.Line().GetKeywordCode(item.GetLineNumber());
    if (code == kKeywordLabel) {
      item.LabelToDashForm();
    } else if (code == kKeywordGoto) {
      item.GotoToArrowForm();
    } else if (code < kKeywordNone) {
      if (i >= 2) continue;
      item.Reset();
    }
    kept.push_back(std::move(item));
  }
  m_items = std::move(kept);

  // A branch label followed by its GOTO arrow becomes one line.
  for (int i = 0; i + 1 < GetCount(); ++i) {
    ScriptLineItem& item = m_items[static_cast<std::size_t>(i)];
    if (GetStartCodeOfText(item.GetText()) != kStartBranch) continue;
    const QString& next = m_items[static_cast<std::size_t>(i) + 1].GetText();
    if (!next.trimmed().startsWith(u'>')) continue;
    QString label = item.GetText();
    while (!label.isEmpty() && label.back().isSpace()) label.chop(1);
    const qsizetype close = label.indexOf(u')');
    if (close < 0 || close != label.size() - 1) continue;
    item.SetText(label + next);
    RemoveAt(i + 1);
  }
  return GetText();
}

namespace {

// The keyword of a directive line, without the warnings that reading a
// statement gives; -1 for any other line.
int DirectiveKeyword(const QString& text) {
  const QStringView trimmed = QStringView(text).trimmed();
  if (trimmed.isEmpty() || trimmed.front() != u'[') return -1;
  qsizetype end = trimmed.indexOf(u'=');
  if (end < 0) end = trimmed.indexOf(u']');
  if (end < 0) end = trimmed.size();
  return FindKeywordCode(trimmed.mid(1, end - 1).trimmed());
}

}  // namespace

void ScriptLineList::InsertGotoLogicHeader() {
  Touch();
  // A script says it once.
  for (const ScriptLineItem& item : m_items)
    if (DirectiveKeyword(item.GetText()) == kKeywordGotoLogic) return;
  QString title;
  const int last = GetTitleText(title);
  const QString header = FormatBracketKeyword(GetKeywordText(kKeywordGotoLogic));
  // With no line after the title the header ends the script.
  InsertAt(last < 0 ? 0 : GetPosition() + 1, ScriptLineItem(header));
}

// --- The compiler's side.

void ScriptCompiler::ApplyToBox(Box& box) const {
  BoxFormat& format = box.GetFormat();
  format.Set(BoxFormat::Field::Branch, 0);
  format.Set(BoxFormat::Field::Assistant, 0);
  format.Set(BoxFormat::Field::BoxType, GetBoxType());
  if (m_boxLine.startCode == kStartBranch) format.Set(BoxFormat::Field::Branch, 1);
  if (m_boxLine.startCode == kStartAssistant) format.Set(BoxFormat::Field::Assistant, 1);
  box.SetFirstScriptLine(m_boxLine.firstLine);
  box.SetLastScriptLine(m_boxLine.lastLine);
  box.SetText(m_boxLine.text);
  box.SetDepth(m_boxLine.level);
  format.Set(BoxFormat::Field::NoLines, HasExclamationMark() ? 1 : 0);
}

void ScriptCompiler::GenerateScript() {
  RemoveAll();
  ResetBoxState();
  if (!m_model) return;

  const TitleBoxCollection* titles = m_model->GetTitleBoxes();
  const TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  Append(MakeLine(title ? title->GetText() : QStringLiteral("Title") + kScriptLineEnd, 0));

  BoxList* boxes = m_model->GetBoxList();
  if (!boxes) return;
  LineList* gotoLines = m_model->GetGotoLines();
  if (gotoLines) gotoLines->RenumberObjects();
  // Each box's GOTO lines and labels come from the list's indexes by start
  // and end box, made once: a walk of the list from each box would make the
  // script of a large layer wait.
  const std::vector<Box*> list = boxes->GetBoxes();
  for (Box* box : list) {
    const int depth = box->GetDepth();
    if (box->IsTopLevel()) Append(MakeLine(FormatBracketKeyword(GetKeywordText(kKeywordHead)), 0));
    if (gotoLines) {
      for (ConnectorLine* line : gotoLines->LinesInto(box))
        Append(MakeLine(KeywordWithArgument(kKeywordLabel, GotoLabel(*line)), depth));
    }
    // The head of a tree keeps its kind through the script unless its text
    // already ends with the tree mark; the boxes under it follow their head.
    const Box* parent = box->GetParent();
    const QString& text = box->GetText();
    const bool markedByText = GetEndCodeOfText(QStringView(text).mid(text.lastIndexOf(u'\n') + 1)) == kEndTree;
    if (box->GetBoxType() == kBoxTypeTreeHead && !markedByText && !(parent && parent->GetBoxType() == kBoxTypeTreeHead))
      Append(MakeLine(FormatBracketKeyword(GetKeywordText(kKeywordTree)), depth));
    if (box->GetBoxType() == kLoopBoxType)
      Append(MakeLine(FormatBracketKeyword(GetKeywordText(kKeywordLoop)), depth));
    if (box->GetBoxType() == kUntilBoxType)
      Append(MakeLine(FormatBracketKeyword(GetKeywordText(kKeywordUntil)), depth));
    Append(MakeLine(IndentFurtherLines(box->GetText(), depth), depth));
    if (gotoLines) {
      for (ConnectorLine* line : gotoLines->LinesFrom(box)) {
        QString argument = GotoLabel(*line);
        if (!line->GetText().isEmpty()) argument += u',' + line->GetText();
        Append(MakeLine(KeywordWithArgument(kKeywordGoto, argument), depth));
      }
    }
  }
  // As the look-ups of a walk per box left it: no line current.
  if (gotoLines && !list.empty()) gotoLines->Find(nullptr);
}

void ScriptCompiler::ApplyBoxDepthsToLevels() {
  if (!m_model || !m_model->GetBoxList()) return;
  const std::vector<Box*> boxes = m_model->GetBoxList()->GetBoxes();
  const auto setLevels = [this](int first, int last, int level) {
    for (int line = first; line <= last; ++line) {
      ScriptLineItem* item = GetAt(line);
      if (!item) return false;
      item->Line().SetLevel(level);
    }
    return true;
  };
  for (const Box* box : boxes) {
    if (!setLevels(box->GetFirstScriptLine(), box->GetLastScriptLine(), box->GetDepth())) return;
  }
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const Box* earlier = boxes[i - 1];
    if (!setLevels(earlier->GetLastScriptLine() + 1, boxes[i]->GetFirstScriptLine() - 1, earlier->GetDepth())) return;
  }
}

void ScriptCompiler::InsertHeadLines() {
  if (!m_model || !m_model->GetBoxList()) return;
  const std::vector<Box*> boxes = m_model->GetBoxList()->GetBoxes();
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    if (!(*it)->IsTopLevel()) continue;
    const int line = (*it)->GetFirstScriptLine();
    if (line < 0 || line >= GetCount()) return;
    // A box that has its HEAD line already, among the directives and empty
    // lines right before it, keeps it as the only one.
    bool headed = false;
    for (int before = line - 1; before >= 0 && !headed; --before) {
      const QString& text = GetAt(before)->GetText();
      const int keyword = DirectiveKeyword(text);
      if (keyword < 0 && !text.trimmed().isEmpty()) break;
      headed = keyword == kKeywordHead;
    }
    if (headed) continue;
    InsertAt(line, ScriptLineItem(FormatBracketKeyword(GetKeywordText(kKeywordHead))));
  }
}

}  // namespace vorrel
