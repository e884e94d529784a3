// The box list and the records that boxes are made from or kept beside: the
// stored order after readers and imports, external ids, the boxes of XML
// records and of data-import rows, the imported formats, and the anchors
// of free objects that follow renumbered boxes.

#include "engine/model/box_list.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box_data_record.h"
#include "engine/model/box_format.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_relayout.h"
#include "engine/model/object_format.h"
#include "engine/model/selection.h"
#include "engine/model/sole_selection.h"
#include "engine/model/step_table_names.h"
#include "engine/model/xml_box_record.h"
#include "engine/platform/stored_geometry.h"
#include "engine/script/script_line.h"
#include "engine/script/script_text_utils.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {

// The marker a text without its own end gets, so that it reads as one box.
const QString kFullStop = QStringLiteral(".");
constexpr int kMaxFontPoints = 1638;
// Font heights are screen pixels at 96 per inch, negative for the height of
// the characters.
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kFillColourValue = 0;
constexpr int kFillRgbValue = ObjectFormat::kFirstRgbValue + StyleAttributes::kFillRgb * 3;

// Whether a record's text needs the full stop to end its box. The layer is
// rebuilt from its script, so a text without an end would run on into the
// next box's text and that box would be lost. A leading "(label)" names the
// branch into the box and ends nothing: such a text is judged by its end.
bool NeedsFullStop(const QString& text) {
  if (text.trimmed().startsWith(u'(')) return GetEndCodeOfText(text) == kEndNone;
  return ClassifyScriptText(text) == kEndNone;
}

// The text an imported box is built with, so that the script gives it back
// as one box: the text itself where it can, else the nearest text that it
// can, noted with its row; either with the full stop a text without an end
// needs. An empty text, which the script cannot hold at all, becomes the
// full stop alone.
QString ImportedBoxText(const QString& text, int row, std::vector<AlteredImportText>& altered) {
  const QString trimmed = text.trimmed();
  const QString held = ScriptHoldableBoxText(trimmed);
  const bool alters = trimmed.isEmpty() || held != trimmed;
  QString out = alters ? held : text;
  if (NeedsFullStop(out)) out += kFullStop;
  if (alters) altered.push_back({row, text, out});
  return out;
}

// The Options cell of an imported row with the label of each item (the
// text before its first ")", which goes in front of the box it leads to, on
// an option box or on a GOTO line, all written as script before the layer
// is rebuilt) as the script can hold it; a changed cell is noted with its
// row. The items that link layers hold no script and stay as they are.
QString ImportedOptionsCell(const QString& cell, int row, std::vector<AlteredImportText>& altered) {
  QStringList items = cell.split(u';');
  bool alters = false;
  for (QString& item : items) {
    const qsizetype close = item.indexOf(u')');
    if (close < 0) continue;
    const QString label = item.left(close);
    if (label.contains(step_table::Word(step_table::kLinkToId)) ||
        label.contains(step_table::Word(step_table::kLinkId)))
      continue;
    // Blanks around the label mean nothing to the import: only what the
    // script would misread changes the cell.
    const QString held = ScriptHoldableLabelText(label);
    if (held == label.trimmed()) continue;
    item = held + item.mid(close);
    alters = true;
  }
  if (!alters) return cell;
  const QString out = items.join(u';');
  altered.push_back({row, cell, out});
  return out;
}

// The box type the script gives a text of one line.
int BoxTypeOfText(const QString& text) {
  ScriptLine line;
  line.SetText(text);
  line.Classify();
  return line.GetBoxTypeOfEnd();
}

// A decimal integer of a position text; junk, an empty text and numbers
// beyond the diagram's range read as nothing.
bool ReadCoordinate(QStringView text, int& out) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok);
  if (!ok || value < -kMaxStoredCoordinate || value > kMaxStoredCoordinate) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// --- Position and order.

void BoxList::SortByIndex() {
  ObjectListBase::SortByIndex();
  RebuildIndex(1);
}

std::vector<int> BoxList::SortByIndexWithMap() {
  std::vector<ListElement*> before;
  CollectObjects(before);
  SortByIndex();
  // Where each box went: its stored index when those were a permutation.
  std::vector<int> map;
  map.reserve(before.size());
  for (const ListElement* e : before) map.push_back(e->GetPosition());
  return map;
}

void BoxList::AttachRootBoxes() {
  Box* root = RootBox();
  if (!root) return;
  Box* last = root->GetLastChild();
  for (Box* box : GetBoxes())
    if (!box->GetParent()) last = root->AddChildAfter(last, box);
}

void BoxList::RememberPositions() {
  ForEachBox([](Box* box) { box->SaveAnchorPosition(); });
}

void BoxList::RememberScriptPositions() {
  ForEachBox([](Box* box) { box->SaveRebuildPosition(); });
}

int BoxList::RemapAnchors() {
  std::vector<std::pair<int, int>> moves;
  ForEachBox([&moves](Box* box) {
    if (box->GetAlternation() >= 0) moves.emplace_back(box->GetAlternation(), box->GetPosition());
  });
  RemapAnchorMoves(moves);
  return GetCount();
}

void BoxList::RemapAnchorMoves(const std::vector<std::pair<int, int>>& moves) {
  DiagramModel* model = GetModel();
  if (!model) return;
  ClearAnchorRemapFlags(model);
  // One look-up per anchor: each moves at most once, whatever the order of
  // the moves.
  QHash<int, int> target;
  target.reserve(static_cast<qsizetype>(moves.size()));
  for (const auto& [from, to] : moves)
    if (from != to && !target.contains(from)) target.insert(from, to);
  if (target.isEmpty()) return;
  for (auto slot : {DiagramModel::kFreeShapeSlot, DiagramModel::kFreeLineSlot}) {
    ObjectList* list = model->GetObjectList(slot);
    if (!list) continue;
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      auto* object = static_cast<DiagramObject*>(e);
      const int from = object->GetAnchor().boxIndex;
      const auto it = target.constFind(from);
      if (from >= 0 && it != target.cend()) object->RemapAnchor(from, it.value());
    }
  }
}

// --- Data numbers.

void BoxList::SaveDataNumbers() {
  m_savedDataNumbers.clear();
  const std::vector<Box*> boxes = GetBoxes();
  m_savedDataNumbers.resize(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->GetDataNumbers(m_savedDataNumbers[i]);
}

void BoxList::RestoreDataNumbers() {
  if (m_savedDataNumbers.empty()) return;
  const std::vector<Box*> boxes = GetBoxes();
  for (std::size_t i = 0; i < boxes.size() && i < m_savedDataNumbers.size(); ++i)
    boxes[i]->SetDataNumbers(m_savedDataNumbers[i]);
}

// --- External ids.

std::vector<int> BoxList::SaveExternalIds() {
  std::vector<int> ids;
  for (Box* box : GetBoxes()) ids.push_back(box->GetExternalId());
  return ids;
}

void BoxList::RestoreExternalIds(const std::vector<int>& ids) {
  const std::vector<Box*> boxes = GetBoxes();
  if (ids.empty() || ids.size() != boxes.size()) return;
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetExternalId(ids[i]);
}

// --- Boxes from records.

std::vector<AlteredImportText> BoxList::CreateBoxesFromRecords(std::vector<XmlBoxRecord>& records) {
  Box* root = RootBox();
  Box* lastTop = root ? root->GetLastChild() : nullptr;
  std::vector<AlteredImportText> altered;
  for (std::size_t i = 0; i < records.size(); ++i) {
    XmlBoxRecord& record = records[i];
    const QString original = record.GetText();
    const QString text = ImportedBoxText(original, static_cast<int>(i + 1), altered);
    if (text != original) record.boxRuns.SetText(text);
    auto* box = new Box(text);
    box->SetProcessStrings(record.processInfoValues);
    box->SetExternalId(record.boxId);
    AddBox(box);
    int type = BoxTypeOfText(text);
    if (record.boxType == kBoxTypeLoopHead || record.boxType == kBoxTypeLoopUntil) type = record.boxType;
    // A plain box of a tree keeps its kind, so the tree's script names it.
    if (record.boxType == kBoxTypeTreeHead && type == kBoxTypeRegular) type = kBoxTypeTreeHead;
    box->GetFormat().Set(BoxFormat::Field::BoxType, type);
    record.box = box;
    box->SetSourceRecord(&record);
    if (record.parentId == -1 && root) lastTop = root->AddChildAfter(lastTop, box);
    if (record.boxOrientation >= 0) box->GetFormat().Set(BoxFormat::Field::Orientation, record.boxOrientation & 7);
  }
  RebuildIndex(0);
  return altered;
}

std::vector<AlteredImportText> BoxList::CreateBoxesFromImportRows(std::vector<BoxDataRecord>& rows) {
  Box* root = RootBox();
  Box* lastTop = root ? root->GetLastChild() : nullptr;
  std::vector<AlteredImportText> altered;
  for (BoxDataRecord& row : rows) {
    const QString text = ImportedBoxText(row.boxText, row.sourceRow, altered);
    row.boxText = text;
    row.optionsCell = ImportedOptionsCell(row.optionsCell, row.sourceRow, altered);
    auto* box = new Box(text);
    box->SetImportText(row.step);
    AddBox(box);
    int type = BoxTypeOfText(text);
    if (row.loopMark)
      type = kBoxTypeLoopHead;
    else if (row.untilMark)
      type = kBoxTypeLoopUntil;
    box->GetFormat().Set(BoxFormat::Field::BoxType, type);
    row.box = box;
    box->SetSourceRecord(&row);
    if (!row.HasParent() && root) lastTop = root->AddChildAfter(lastTop, box);
    if (!row.attachments.isEmpty()) {
      AttachmentList attachments;
      attachments.LoadFromText(row.attachments);
      box->SetAttachments(attachments);
    }
  }
  RebuildIndex(0);
  return altered;
}

void BoxList::RestoreAfterRebuild(std::vector<XmlBoxRecord>& records, const std::vector<int>& map) {
  if (records.empty() || map.empty()) return;
  const int count = GetCount();
  auto boxOf = [&](std::size_t i) { return i < map.size() ? GetAt(map[i]) : nullptr; };
  SoleSelectionRun formats(GetModel());
  for (std::size_t i = 0; i < records.size() && static_cast<int>(i) < count; ++i)
    if (Box* box = boxOf(i)) box->ApplyRecord(records[i], formats);
  if (Selection* selection = GetModel() ? GetModel()->GetSelection() : nullptr) selection->SelectObject(nullptr, 0);
  // The layout brings each box with a stored position there; each is then
  // locked absolutely at that place, whatever mode the file names.
  ReapplyPositionLocks();
  ApplyPendingPositionLock(kLockAbsolute);
}

void BoxList::ApplyImportedFormats(const std::vector<BoxDataRecord>& rows, const std::vector<int>& map) {
  if (rows.size() != map.size()) return;
  DiagramModel* model = GetModel();
  SoleSelectionRun formats(model);
  bool positioned = false;
  bool positionedTopLevel = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Box* box = GetAt(map[i]);
    if (!box) continue;
    const BoxDataRecord& row = rows[i];
    if (!row.color.isEmpty()) {
      const COLORREF colour = ColorFromHexString(row.color);
      ObjectFormat s;
      s.CopyFrom(box);
      s.style[kFillColourValue] = GetPaletteIndex(colour);
      s.style[kFillRgbValue] = GetRValue(colour);
      s.style[kFillRgbValue + 1] = GetGValue(colour);
      s.style[kFillRgbValue + 2] = GetBValue(colour);
      formats.Apply(*box, s);
    }
    if (!row.position.isEmpty()) {
      const qsizetype separator = row.position.indexOf(u'_');
      int x = 0;
      int y = 0;
      const QStringView text(row.position);
      const bool read = separator < 0
                            ? ReadCoordinate(text, y)
                            : ReadCoordinate(text.left(separator), x) && ReadCoordinate(text.mid(separator + 1), y);
      if (read) {
        box->ApplyPositionLock(kLockAbsolute);
        box->SetFixedPoint({x, y});
        positioned = true;
        positionedTopLevel = positionedTopLevel || box->IsTopLevel();
      }
    }
    if (row.fontSize > 0 && row.fontSize <= kMaxFontPoints) {
      ObjectFormat s;
      s.CopyFrom(box);
      s.logFont.height = -MulDiv(row.fontSize, kScreenDpi, kPointsPerInch);
      formats.Apply(*box, s);
    }
  }
  // A positioned top-level box has ReapplyPositionLocks lay the layer out
  // before anything moves: a layout here first would change nothing, and
  // rows that are all top-level would wait for one more.
  if (positioned && !positionedTopLevel) RelayoutLayerView(model);
  ReapplyPositionLocks();
}

void BoxList::RecordImportedRows(std::vector<ImportedRowEntry>& table, const std::vector<BoxDataRecord>& rows) {
  LayerList* layers = GetModel() ? GetModel()->GetLayerList() : nullptr;
  DiagramModel* current = layers ? layers->GetCurrentLayer() : nullptr;
  const int position = current ? layers->IndexOf(current) : -1;
  const QString name = current ? current->GetName() : QString();
  table.reserve(table.size() + rows.size());
  for (const BoxDataRecord& row : rows)
    table.push_back({position, name, row.boxText, row.step, row.box ? row.box->GetPosition() : -1});
}

}  // namespace vorrel
