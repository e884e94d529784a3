/*
 * Fills a compiler's line list with a script in its old form and rewrites that form into current
 * script text. The list comes either from an archive or from the model's boxes and goto lines; in
 * both cases a box line is tied to its box by a block index, the box's place in the box list. The
 * conversion then puts the boxes into the order of their lines, rewrites labels, arrows and box
 * texts, and binds the boxes to their lines. Block indexes must fit the box list when it starts,
 * and line numbers are settled only after its last insertion.
 */
#include "script/legacy_script_lines.h"

#include "document/diagram_model.h"
#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "platform/archive.h"
#include "platform/legacy_text.h"
#include "platform/message_beep.h"
#include "script/script_compiler.h"
#include "script/script_language.h"
#include "script/script_line_item.h"
#include "script/script_text_utils.h"
#include "script/script_writer.h"
#include "script/title_box.h"
#include "script/title_box_collection.h"

#include <vector>

namespace vorrel {

namespace {

// The bytes of a line without text: start code, level, a skipped byte, box index and text length,
// 14 together.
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
  // ">L0100 L0101" gives the argument "L0100;L0101", which is cut at a full stop or comma.
  const QString argument = CutAtAnyOf(labels.join(u';'), QStringLiteral(".,")).trimmed();
  // An arrow without labels keeps its text and its start code.
  if (argument.isEmpty()) return;
  item.SetText(QStringLiteral("[%1 = %2]").arg(GetKeywordText(kKeywordGoto), argument));
  item.Line().SetStartCode(kConvertedGotoCode);
}

}  // namespace

void ReadLegacyLines(ScriptCompiler& compiler, Archive& ar) {
  if (!compiler.GetModel()) return;
  const qint32 n = ar.ReadInt32();
  // The lines are gathered here first, so the compiler's old list stays until the whole input has
  // been read.
  std::vector<ScriptLineItem> read;
  if (n > 0) {
    // The count comes from the input, so it is checked against the smallest size of a line before
    // memory is reserved for it.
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
    // Stored levels lie one above those used here: 3 becomes 2, while 1 and 0 both become 0.
    if (level > 0) --level;
    read.push_back(MakeLine(startCode, level, boxIndex, text));
  }
  compiler.RemoveAll();
  for (ScriptLineItem& item : read) compiler.Append(std::move(item));
}

// Around each box line stand the labels of the gotos that end at the box, before it, and the
// arrows of the gotos that start from it, after it.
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
  // Positions become block indexes and label numbers below, so both lists are numbered afresh
  // before any line uses them.
  boxes->RebuildIndex(1);
  LineList* gotoLines = model->GetGotoLines();
  if (gotoLines) gotoLines->RenumberObjects();
  // The goto line at position 3 gives "-L0103" at its end box and ">L0103" at its start box; the
  // shared number is what joins the two.
  auto label = [](const QString& form, const ConnectorLine* line) {
    return form.arg(line->GetPosition() + kGotoLabelBase);
  };
  for (Box* box : boxes->GetBoxes()) {
    if (gotoLines) {
      for (ConnectorLine* line = gotoLines->FindByEndBox(box); line; line = gotoLines->FindNextByEndBox(box))
        compiler.Append(MakeLine(LegacyLineCode::kLabel, box->GetDepth(), -1, label(QStringLiteral("-L0%1"), line)));
    }
    compiler.Append(MakeLine(LegacyLineCode::kBox, box->GetDepth(), box->GetPosition(), box->GetText()));
    if (gotoLines) {
      for (ConnectorLine* line = gotoLines->FindByStartBox(box); line; line = gotoLines->FindNextByStartBox(box))
        compiler.Append(MakeLine(LegacyLineCode::kGoto, box->GetDepth(), -1, label(QStringLiteral(">L0%1"), line)));
    }
  }
}

// Puts the boxes into the order in which box lines first name them and renumbers the lines to
// match. With boxes A, B, C and lines naming 2, 0, 2, the order becomes C, A, B and the lines then
// name 0, 1, 0.
void ReorderBoxesByScriptLines(BoxList& boxes, ScriptLineList& lines) {
  if (boxes.GetCount() == 0 || lines.IsEmpty()) return;
  // A copy, since the boxes are taken out of the list and added again below.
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
  // Boxes that no line names follow in their old order, so none drops out of the list.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (newPosition[i] < 0) order.push_back(old[i]);
  for (Box* box : old) boxes.Remove(box);
  for (Box* box : order) boxes.Add(box);
  boxes.RebuildIndex(1);
}

void ConvertLegacyLines(ScriptCompiler& compiler) {
  DiagramModel* model = compiler.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return;

  // Runs backwards so that a removal does not shift the lines still to be looked at.
  for (int i = compiler.GetCount() - 1; i >= 0; --i) {
    if (compiler.GetAt(i)->Line().StartCode() > LegacyLineCode::kLastKept) compiler.RemoveAt(i);
  }
  ReorderBoxesByScriptLines(*boxes, compiler);
  if (compiler.IsEmpty()) return;

  for (int i = 0; i < compiler.GetCount(); ++i) {
    compiler.ConvertGotoArrowAt(i, ScriptLineItem::GotoArrowVariant::kMarkFollowingGoto);
    ScriptLineItem& item = *compiler.GetAt(i);
    ScriptText::FormatLabelLine(item);
    if (item.Line().StartCode() == LegacyLineCode::kGoto) ConvertBareGotoArrow(item);
  }
  compiler.InsertAt(1, MakeLine(kTitleLineCode, 0, -1, QStringLiteral(" ")));

  // Taken after the reordering, because the block indexes now mean the new places.
  const std::vector<Box*> list = boxes->GetBoxes();
  const int boxCount = static_cast<int>(list.size());
  auto boxOf = [&list](const ScriptLineItem& item) { return list[static_cast<std::size_t>(item.GetBlockIndex())]; };
  for (int i = 0; i < compiler.GetCount(); ++i) {
    ScriptLineItem& item = *compiler.GetAt(i);
    if (item.Line().StartCode() != LegacyLineCode::kBox) continue;
    if (!IsBoxIndexValid(item.GetBlockIndex(), boxCount)) {
      MessageBeep(kDefaultBeep);
      break;
    }
    Box* box = boxOf(item);
    item.SetText(box->GetText());
    item.SetEndMarkerForType(box->GetBoxType());
    if (box->IsTopLevel()) {
      const int level = item.Line().Level();
      // The insertion pushes the box line to i + 1; without the extra step the loop would meet it
      // again and insert heads without end.
      compiler.InsertAt(i, MakeLine(kStartDirective, level, -1, FormatBracketKeyword(GetKeywordText(kKeywordHead))));
      ++i;
    }
  }
  // A box text can hold several lines, so this can shift line numbers once more; binding therefore
  // needs a pass of its own afterwards.
  compiler.ExpandMultiLineItems();

  std::vector<bool> bound(list.size(), false);
  for (int i = 0; i < compiler.GetCount(); ++i) {
    const ScriptLineItem& item = *compiler.GetAt(i);
    if (item.Line().StartCode() != LegacyLineCode::kBox) continue;
    if (!IsBoxIndexValid(item.GetBlockIndex(), boxCount)) {
      MessageBeep(kDefaultBeep);
      break;
    }
    bound[static_cast<std::size_t>(item.GetBlockIndex())] = true;
    Box* box = boxOf(item);
    // A first line of 0 counts as not set: the first line found gives the start and the depth, and
    // each further line only moves the end.
    if (box->GetFirstScriptLine() == 0) {
      box->SetFirstScriptLine(i);
      box->SetDepth(item.Line().Level());
    }
    box->SetLastScriptLine(i);
  }
  const int lineCount = compiler.GetCount();
  for (std::size_t b = 0; b < list.size(); ++b) {
    Box* box = list[b];
    const int last = box->GetLastScriptLine();
    // A box no line was bound to has no line of its own to mark.
    if (!bound[b] || last < 0 || last >= lineCount) {
      MessageBeep(kDefaultBeep);
      continue;
    }
    ScriptLineItem& line = *compiler.GetAt(last);
    if (line.Line().Level() == 0 && box->GetBoxType() == kBoxTypeTreeHead) line.AppendBackslash();
  }
  boxes->AttachRootBoxes();
}

}  // namespace vorrel
