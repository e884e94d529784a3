#include "engine/document/legacy_script_lines.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/script_writer.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/legacy_text.h"
#include "engine/platform/message_beep.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line_item.h"
#include "engine/script/script_text_utils.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorrel {

namespace {

constexpr int kMinStoredLineSize = 1 + 4 + 1 + 4 + 4;
constexpr int kGotoLabelBase = 100;
constexpr int kTitleLineCode = kStartPlain;
constexpr int kConvertedGotoCode = 1;

ScriptLineItem MakeLine(int startCode, int level, int blockIndex, const QString& text) {
  ScriptLineItem item;
  item.Line().SetStartCode(startCode);
  item.Line().SetLevel(level);
  item.SetBlockIndex(blockIndex);
  if (!text.isEmpty()) item.SetText(text);
  return item;
}

bool IsBoxIndexValid(int index, int count) { return index >= 0 && index < count; }

// An old GOTO line holds only the arrow and its labels (">L0100"), which
// the arrow conversion leaves alone since no box text comes before it; it
// becomes the GOTO directive those labels name.
void ConvertBareGotoArrow(ScriptLineItem& item) {
  const QString t = item.GetText().trimmed();
  if (!t.startsWith(u'>')) return;
  const QStringList labels = t.mid(1).simplified().split(u' ', Qt::SkipEmptyParts);
  const QString argument = CutAtAnyOf(labels.join(u';'), QStringLiteral(".,")).trimmed();
  if (argument.isEmpty()) return;
  item.SetText(QStringLiteral("[%1 = %2]").arg(GetKeywordText(kKeywordGoto), argument));
  item.Line().SetStartCode(kConvertedGotoCode);
}

}  // namespace

void ReadLegacyLines(ScriptCompiler& compiler, Archive& ar) {
  if (!compiler.GetModel()) return;
  const qint32 n = ar.ReadInt32();
  std::vector<ScriptLineItem> read;
  if (n > 0) {
    ar.CheckCount(n, kMinStoredLineSize);
    read.reserve(static_cast<std::size_t>(n));
  }
  for (qint32 i = 0; i < n; ++i) {
    const int startCode = ar.ReadUInt8();
    qint32 level = ar.ReadInt32();
    ar.Skip(1);
    const qint32 boxIndex = ar.ReadInt32();
    const qint32 length = ar.ReadInt32();
    QString text;
    if (length > 0) {
      // The text and its closing zero byte.
      ar.CheckCount(static_cast<qint64>(length) + 1, 1);
      text = ReadLegacyChars(ar, static_cast<qint64>(length) + 1);
    }
    if (level > 0) --level;
    // No line stands deeper than the count of lines above it; a deeper
    // stored level is damage and would only indent the line by that many
    // tabs.
    level = std::min(level, i);
    read.push_back(MakeLine(startCode, level, boxIndex, text));
  }
  compiler.ReplaceAll(std::move(read));
}

void BuildLegacyLines(ScriptCompiler& compiler) {
  DiagramModel* model = compiler.GetModel();
  if (!model) return;
  compiler.RemoveAll();
  if (const TitleBoxCollection* titles = model->GetTitleBoxes()) {
    if (const TitleBox* title = titles->GetTitleBox())
      compiler.Append(MakeLine(kTitleLineCode, 0, -1, title->GetText()));
  }
  BoxList* boxes = model->GetBoxList();
  if (!boxes) return;
  boxes->RebuildIndex(1);
  // The GOTO lines at each box, in list order, looked up once.
  std::unordered_map<const Box*, std::vector<int>> ending;
  std::unordered_map<const Box*, std::vector<int>> starting;
  if (LineList* gotoLines = model->GetGotoLines()) {
    gotoLines->RenumberObjects();
    for (ListElement* e = gotoLines->GetFirst(); e; e = e->GetNext()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      if (line->GetEndBox()) ending[line->GetEndBox()].push_back(line->GetPosition());
      if (line->GetStartBox()) starting[line->GetStartBox()].push_back(line->GetPosition());
    }
  }
  static const std::vector<int> kNone;
  const auto lines = [](const std::unordered_map<const Box*, std::vector<int>>& at,
                        const Box* box) -> const std::vector<int>& {
    const auto found = at.find(box);
    return found == at.end() ? kNone : found->second;
  };
  for (Box* box : boxes->GetBoxes()) {
    for (int position : lines(ending, box))
      compiler.Append(MakeLine(LegacyLineCode::kLabel, box->GetDepth(), -1,
                               QStringLiteral("-L0%1").arg(position + kGotoLabelBase)));
    compiler.Append(MakeLine(LegacyLineCode::kBox, box->GetDepth(), box->GetPosition(), box->GetText()));
    for (int position : lines(starting, box))
      compiler.Append(
          MakeLine(LegacyLineCode::kGoto, box->GetDepth(), -1, QStringLiteral(">L0%1").arg(position + kGotoLabelBase)));
  }
}

void ReorderBoxesByScriptLines(BoxList& boxes, ScriptLineList& lines) {
  if (boxes.GetCount() == 0 || lines.IsEmpty()) return;
  const std::vector<Box*> old = boxes.GetBoxes();
  const int count = static_cast<int>(old.size());
  std::vector<int> newPosition(old.size(), -1);
  std::vector<Box*> order;
  order.reserve(old.size());
  for (int i = 0; i < lines.GetCount(); ++i) {
    ScriptLineItem* item = lines.GetAt(i);
    if (item->Line().StartCode() != LegacyLineCode::kBox) continue;
    const int index = item->GetBlockIndex();
    if (!IsBoxIndexValid(index, count)) {
      MessageBeep(kDefaultBeep);
      continue;
    }
    int& position = newPosition[static_cast<std::size_t>(index)];
    // A box named twice keeps the place it got first.
    if (position < 0) {
      position = static_cast<int>(order.size());
      order.push_back(old[static_cast<std::size_t>(index)]);
    }
    item->SetBlockIndex(position);
  }
  for (std::size_t i = 0; i < old.size(); ++i)
    if (newPosition[i] < 0) order.push_back(old[i]);
  // Lines built from the boxes name them in list order: the list stays as
  // it is, and a large layer is not walked twice more to take it apart and
  // put it together again.
  if (order != old) {
    for (Box* box : old) boxes.Remove(box);
    for (Box* box : order) boxes.Add(box);
  }
  boxes.RebuildIndex(1);
}

void ConvertLegacyLines(ScriptCompiler& compiler) {
  DiagramModel* model = compiler.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return;

  // The list is rebuilt rather than changed in place where lines go or
  // come, so that long scripts stay linear.
  const auto dropped = [&compiler](int i) { return compiler.GetAt(i)->Line().StartCode() > LegacyLineCode::kLastKept; };
  int firstDropped = 0;
  while (firstDropped < compiler.GetCount() && !dropped(firstDropped)) ++firstDropped;
  if (firstDropped < compiler.GetCount()) {
    std::vector<ScriptLineItem> kept;
    kept.reserve(static_cast<std::size_t>(compiler.GetCount()));
    for (int i = 0; i < compiler.GetCount(); ++i) {
      if (!dropped(i)) kept.push_back(std::move(*compiler.GetAt(i)));
    }
    compiler.ReplaceAll(std::move(kept));
  }
  ReorderBoxesByScriptLines(*boxes, compiler);
  if (compiler.IsEmpty()) return;

  for (int i = 0; i < compiler.GetCount(); ++i) {
    compiler.ConvertGotoArrowAt(i, ScriptLineItem::GotoArrowVariant::kMarkFollowingGoto);
    ScriptLineItem& item = *compiler.GetAt(i);
    ScriptText::FormatLabelLine(item);
    if (item.Line().StartCode() == LegacyLineCode::kGoto) ConvertBareGotoArrow(item);
  }
  const std::vector<Box*> list = boxes->GetBoxes();
  const int boxCount = static_cast<int>(list.size());
  auto boxOf = [&list](const ScriptLineItem& item) { return list[static_cast<std::size_t>(item.GetBlockIndex())]; };
  // A blank line after the first; each box line takes its box's text and
  // end marker, with "[HEAD]" before a top-level box.
  std::vector<ScriptLineItem> converted;
  converted.reserve(static_cast<std::size_t>(compiler.GetCount()) + 1);
  bool stopped = false;
  for (int i = 0; i < compiler.GetCount(); ++i) {
    if (i == 1) converted.push_back(MakeLine(kTitleLineCode, 0, -1, QStringLiteral(" ")));
    ScriptLineItem& item = *compiler.GetAt(i);
    if (!stopped && item.Line().StartCode() == LegacyLineCode::kBox) {
      if (!IsBoxIndexValid(item.GetBlockIndex(), boxCount)) {
        MessageBeep(kDefaultBeep);
        stopped = true;
      } else {
        Box* box = boxOf(item);
        item.SetText(box->GetText());
        item.SetEndMarkerForType(box->GetBoxType());
        if (box->IsTopLevel())
          converted.push_back(
              MakeLine(kStartDirective, item.Line().Level(), -1, FormatBracketKeyword(GetKeywordText(kKeywordHead))));
      }
    }
    converted.push_back(std::move(item));
  }
  if (compiler.GetCount() == 1) converted.push_back(MakeLine(kTitleLineCode, 0, -1, QStringLiteral(" ")));
  compiler.ReplaceAll(std::move(converted));
  compiler.ExpandMultiLineItems();

  // The last line bound to each box, -1 for a box no line was bound to, kept
  // beside the lines: marking the tree heads' lines then reads only the boxes
  // whose last line stands at the top level, not every box once more.
  std::vector<int> lastLine(list.size(), -1);
  for (int i = 0; i < compiler.GetCount(); ++i) {
    const ScriptLineItem& item = *compiler.GetAt(i);
    if (item.Line().StartCode() != LegacyLineCode::kBox) continue;
    if (!IsBoxIndexValid(item.GetBlockIndex(), boxCount)) {
      MessageBeep(kDefaultBeep);
      break;
    }
    lastLine[static_cast<std::size_t>(item.GetBlockIndex())] = i;
    Box* box = boxOf(item);
    if (box->GetFirstScriptLine() == 0) {
      box->SetFirstScriptLine(i);
      box->SetDepth(item.Line().Level());
    }
    box->SetLastScriptLine(i);
  }
  for (std::size_t b = 0; b < list.size(); ++b) {
    if (lastLine[b] < 0) continue;
    ScriptLineItem& line = *compiler.GetAt(lastLine[b]);
    if (line.Line().Level() == 0 && list[b]->GetBoxType() == kBoxTypeTreeHead) line.AppendBackslash();
  }
  boxes->AttachRootBoxes();
}

}  // namespace vorrel
