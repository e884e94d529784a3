/*
 * Holds the box records of a layer on their way between the model, the XML form and the boxes
 * rebuilt on import. For export the records are filled from the model and written; for import they
 * are read, and the later steps work on the box pointer of each record, which has to be set before
 * boxes are linked or lines made. Tree links come first, then GOTO lines and connector lines,
 * which leave out pairs the tree already joins. Look-ups by box id share an index that is built on
 * demand, so a change to the records must mark it stale.
 */
#include "engine/xml/xml_box_table.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/script/script_language.h"
#include "engine/script/script_statement_list.h"
#include "engine/xml/xml_box_element.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_line_table.h"
#include "engine/xml/xml_link_name.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace vorrel {

namespace {

// Box IDs count from 1; 0 names no box.
constexpr qint32 kNoBoxId = 0;

// The box of record i, null outside the table.
Box* BoxOf(const std::vector<XmlBoxRecord>& records, int i) {
  return i >= 0 && i < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i)].box : nullptr;
}

// The plain pointer is taken before release empties the unique_ptr. The list receives the line;
// the caller gets the pointer to go on working with it, as CreateLinks does for the GOTO style.
ConnectorLine* AddLine(LineList& lines, Box* start, Box* end, const QString& text) {
  auto line = std::make_unique<ConnectorLine>(start, end, lines.GetLineLayer());
  line->SetText(text);
  ConnectorLine* added = line.get();
  lines.Add(line.release());
  return added;
}

// A decision's text ends with "?", ":" or a backslash: its GOTO lines leave
// the box itself rather than a branch of their own.
bool EndsAsDecision(const QString& text) {
  // Blanks and line ends after the mark are ignored, so "Paid? " still counts as a decision.
  const QString trimmed = text.trimmed();
  return trimmed.endsWith(QLatin1Char('?')) || trimmed.endsWith(QLatin1Char(':')) ||
         trimmed.endsWith(QLatin1Char('\\'));
}

// A childless box between a LOOP box and its last child in the box list
// stands inside the loop: it gets no line back to the LOOP box.
bool IsInsideLoopOf(const Box* box, const Box* loop) {
  // Both bounds are strict. With the LOOP box at position 3 and its last child at 8, a childless
  // box at 5 is inside, while the last child itself at 8 is not and may get its line.
  if (!loop->IsLoop() || box->GetFirstChild()) return false;
  const Box* last = loop->GetLastChild();
  return last && box->GetPosition() > loop->GetPosition() && box->GetPosition() < last->GetPosition();
}

}  // namespace

// Rebuilds the index when the records have changed since the last look-up. With duplicate ids the
// first record counts, since try_emplace leaves an existing entry alone: ids 4, 7, 4 give 4 at
// index 0 and 7 at index 1.
void XmlBoxTable::IndexIds() {
  if (!m_indexStale) return;
  m_indexById.clear();
  m_indexById.reserve(m_records.size());
  for (std::size_t i = 0; i < m_records.size(); ++i) m_indexById.try_emplace(m_records[i].boxId, static_cast<int>(i));
  m_indexStale = false;
}

int XmlBoxTable::FindIndexById(qint32 boxId) {
  // Refused before the look-up, so a record that carries id 0 cannot be found by it.
  if (boxId == kNoBoxId) return -1;
  IndexIds();
  const auto found = m_indexById.find(boxId);
  return found == m_indexById.end() ? -1 : found->second;
}

// The pointer leads into m_records: it is invalid once the table grows or is cleared, and after
// SwapRecords it may show another box's record.
XmlBoxRecord* XmlBoxTable::FindRecordById(qint32 boxId) {
  const int index = FindIndexById(boxId);
  return index < 0 ? nullptr : &m_records[static_cast<std::size_t>(index)];
}

// Replaces the whole content; without a box list the table ends up empty. The callback may move
// from the record because ForEachModelRecord builds a new one for each box and does not touch it
// after the call.
void XmlBoxTable::FillFromModel(DiagramModel& model) {
  m_records.clear();
  m_indexStale = true;
  if (BoxList* boxes = model.GetBoxList()) m_records.reserve(static_cast<std::size_t>(boxes->GetCount()));
  ForEachModelRecord(model, [this](XmlBoxRecord& record) { m_records.push_back(std::move(record)); });
}

// Hands out one record at a time, so a caller can use each without holding them all in a table.
void XmlBoxTable::ForEachModelRecord(DiagramModel& model, const std::function<void(XmlBoxRecord&)>& use) {
  BoxList* boxes = model.GetBoxList();
  if (!boxes) return;
  const std::vector<Box*> list = boxes->GetBoxes();
  for (Box* box : list) {
    XmlBoxRecord record;
    box->FillRecord(record);
    // The record describes the box without pointing to it; the methods that link boxes or walk the
    // tree pass over records whose box is null.
    record.box = nullptr;
    // A text without formatting travels as one run.
    for (TextRunArray* runs : {&record.boxRuns, &record.notes}) {
      // An array that already has runs stays as it is, and an empty text gets no run.
      if (!runs->IsEmpty() || runs->GetText().isEmpty()) continue;
      TextRun run;
      run.Reset();
      run.text = runs->GetText();
      runs->Add(std::move(run));
    }
    use(record);
  }
}

void XmlBoxTable::WriteBoxes(XmlOut& layer) const {
  XmlOut boxes = XmlAppendElement(layer, xml_names::kBoxes);
  for (const XmlBoxRecord& record : m_records) WriteBox(record, boxes);
}

// Appends to the records already there and changes nothing when the layer has no element for its
// boxes. One working record serves all elements, so the field names are set once, ahead of the
// loop.
void XmlBoxTable::ReadBoxes(const XmlNode& layer, const QStringList& processInfoNames) {
  const XmlNode boxes = XmlFindChild(layer, xml_names::kBoxes);
  if (!XmlNodeExists(layer, boxes)) return;
  XmlBoxRecord working;
  working.processInfoNames = processInfoNames;
  for (XmlNode element = XmlFirstElement(boxes); !element.IsNull(); element = XmlNextElement(element))
    ReadBoxElement(element, working);
  m_indexStale = true;
}

void XmlBoxTable::ReadBoxElement(const XmlNode& element, XmlBoxRecord& working) {
  ReadBox(working, element);
  // The record moves into the table rather than being copied. The next
  // element starts from what ReadBox leaves as the box before had it: the
  // tabular fields and the process information; it sets everything else.
  const XmlBoxRecord& record = m_records.emplace_back(std::move(working));
  // After the move its content is unspecified, so it starts afresh. The cast below then assigns
  // the base part alone, which brings over the tabular fields and leaves the other members as
  // constructed.
  working = XmlBoxRecord();
  static_cast<BoxDataRecord&>(working) = record;
  working.processInfoNames = record.processInfoNames;
  working.processInfoValues = record.processInfoValues;
  m_indexStale = true;
}

// Hangs each parentless box under the box its record names as parent. A parent id that is 0,
// unknown or the box's own leaves the box without a parent.
void XmlBoxTable::LinkImportedBoxes() {
  const int n = GetCount();
  // Each box's topmost linked ancestor so far: a box joins under a parent
  // only when that parent's tree is not headed by the box itself.
  std::vector<int> head(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) head[static_cast<std::size_t>(i)] = i;
  auto findHead = [&head](int i) {
    // The first loop climbs to the top, the second points each box on the way straight at it. With
    // heads 0, 0, 1, 2 a call for 3 climbs 3, 2, 1, 0 and leaves 0 for all four, so later calls
    // take one step.
    int top = i;
    while (head[static_cast<std::size_t>(top)] != top) top = head[static_cast<std::size_t>(top)];
    while (head[static_cast<std::size_t>(i)] != top) {
      const int next = head[static_cast<std::size_t>(i)];
      head[static_cast<std::size_t>(i)] = top;
      i = next;
    }
    return top;
  };
  for (int i = 0; i < n; ++i) {
    XmlBoxRecord& record = m_records[static_cast<std::size_t>(i)];
    if (!record.box || record.box->GetParent() || record.parentId == -1) continue;
    const int parentIndex = FindIndexById(record.parentId);
    Box* parent = BoxOf(m_records, parentIndex);
    if (!parent || parentIndex == i) continue;
    const int top = findHead(parentIndex);
    // Joining here would close a ring. If A names B as parent and B names A, A goes under B first;
    // for B the top above A is then B itself, so B stays without a parent.
    if (top == i) continue;
    parent->AddChild(record.box);
    head[static_cast<std::size_t>(i)] = top;
    // The type is passed on at the moment of linking, so it runs down a whole chain when parents
    // stand before their children in the table.
    if (parent->GetBoxType() == kBoxTypeTreeHead && record.box->GetBoxType() == kBoxTypeRegular)
      record.box->GetFormat().SetBoxType(kBoxTypeTreeHead);
  }
  // Runs after the loop because it needs the complete child lists, among them which child of a
  // loop is the last. Depths stay as they are.
  RestoreBranchFlags(false);
}

// Marks as branches the children that an option of their parent's record names. Flags are set here
// but not cleared.
void XmlBoxTable::RestoreBranchFlags(bool depthCorrection) {
  for (XmlBoxRecord& record : m_records) {
    Box* box = record.box;
    if (!box || !(box->IsPlainBox() || box->IsLoop())) continue;
    const Box* last = box->GetLastChild();
    for (Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) {
      const XmlBoxRecord* childRecord = FindRecordById(child->GetExternalId());
      // With duplicate ids the look-up gives the first record, which may belong to another box;
      // such a child is left alone.
      if (!childRecord || childRecord->box != child) continue;
      const bool named = !record.OptionMarkFor(childRecord->boxId).isEmpty();
      // The last child of a loop is exempt even when an option names it. The flag has to be set
      // before the depth test below, which reads it.
      if (named && (!box->IsLoop() || child != last)) child->GetFormat().SetBranch(true);
      // A flow continuation stays at its parent's depth: only branches and
      // the children of a loop lie below it.
      const bool below = child->IsBranch() || box->IsLoop();
      // A branch at depth 2 under a box at depth 2 moves to 3; one that already lies deeper keeps
      // its depth.
      if (depthCorrection && below && child->GetDepth() <= box->GetDepth()) child->SetDepth(box->GetDepth() + 1);
    }
  }
}

// True when a GOTO option leads from a record to another one that names it as its parent, and no
// parent stands at or after its child. SetGotoJoinDepths relies on the same parent-first order.
bool XmlBoxTable::ReadsAsGotoLogic() {
  bool joined = false;
  for (int i = 0; i < GetCount(); ++i) {
    const XmlBoxRecord& record = m_records[static_cast<std::size_t>(i)];
    // An unknown parent id gives index -1 and passes. One record out of order decides the answer,
    // even after a join was found.
    if (record.parentId != -1 && FindIndexById(record.parentId) >= i) return false;
    for (const XmlOptionItem& option : record.options) {
      if (!IsXmlGotoLinkName(option.linkName)) continue;
      const XmlBoxRecord* target = FindRecordById(option.boxId);
      joined = joined || (target && target->parentId == record.boxId && target != &record);
    }
  }
  return joined;
}

// Lists the boxes tree by tree, from record start on; a negative start counts as 0. With reset at
// 0 the boxes are appended to the order already there.
void XmlBoxTable::BuildTreeOrder(int start, int reset) {
  if (reset) m_treeOrder.clear();
  for (int i = std::max(start, 0); i < GetCount(); ++i) {
    Box* box = m_records[static_cast<std::size_t>(i)].box;
    // A box below another one is reached by the walk from its root; starting a walk at it as well
    // would list it twice.
    if (!box || (box->GetParent() && !box->IsTopLevel())) continue;
    Box::WalkSubtree(box, [this](Box* b) {
      m_treeOrder.push_back(b);
      return true;
    });
  }
}

// Makes the GOTO lines the options call for and returns their number. Options that lead out of the
// layer go to linkTable instead and do not count.
int XmlBoxTable::CreateLinks(DiagramModel& model, const XmlLineTable& lines, std::vector<DataRecord>& linkTable) {
  Q_UNUSED(lines);
  if (IsEmpty()) return 0;
  LineList* gotoLines = model.GetGotoLines();
  LineList* connectors = model.GetConnectorLines();
  BoxList* boxes = model.GetBoxList();
  const bool gotoLogic = boxes && boxes->GetGotoLogic();
  int made = 0;
  bool inserted = false;
  for (std::size_t r = 0; r < m_records.size(); ++r) {
    XmlBoxRecord& record = m_records[r];
    Box* box = record.box;
    int found = 0;
    for (std::size_t k = 0; k < record.options.size(); ++k) {
      const XmlOptionItem& option = record.options[k];
      const XmlLinkName link = ParseXmlLinkName(option.linkName);
      // Handled before the test for a box, so the entry is made even when the record has none. It
      // keeps ids and indices, not pointers.
      if (link.kind != XmlLinkName::kInLayer) {
        DataRecord entry;
        entry.m_leading = {link.kind, record.boxId};
        entry.m_texts[0] = link.name;
        entry.m_trailing[1] = m_layerIndex;
        entry.m_trailing[2] = option.layerId;
        entry.m_trailing[3] = option.boxId;
        linkTable.push_back(std::move(entry));
        continue;
      }
      const XmlBoxRecord* target = FindRecordById(option.boxId);
      if (!target || !target->box || !box) continue;
      // Counts each option whose target has a box, also those that get no line below; the box type
      // after the loop depends on this number.
      ++found;
      // A plain connection ("NULL") names a connector line, which the tree
      // built again from the script brings back by itself; GOTO
      // connections carry their label names.
      if (option.linkName == kXmlNoColour) continue;
      Box* end = target->box;
      // A child's line comes with the tree, but for the one a GOTO line
      // reaches, which GOTO logic hangs there.
      const bool treeLine = end->GetParent() == box && !IsXmlGotoLinkName(option.linkName);
      if (treeLine || (connectors && connectors->FindBetween(box, end))) continue;
      if (IsInsideLoopOf(box, end)) continue;
      if (!gotoLines) continue;
      Box* start = box;
      // Without GOTO logic a plain box that is no decision gets a new branch child, and the line
      // starts there. The option at index 2 puts its branch in as child 2, one level deeper than
      // the box. With GOTO logic, or from a decision or a loop, the line leaves the box itself.
      if (!gotoLogic && box->IsPlainBox() && !EndsAsDecision(box->GetTextWithoutPrefix()) && boxes) {
        auto branch = std::make_unique<Box>(record.OptionMarkFor(record.boxId));
        start = branch.get();
        boxes->AddBox(branch.release());
        box->InsertChildAt(static_cast<int>(k), start);
        start->GetFormat().SetBranch(true);
        start->SetDepth(box->GetDepth() + 1);
        inserted = true;
      }
      AddLine(*gotoLines, start, end, QString())->ApplyGotoStyle();
      ++made;
    }
    // The type is set again after the loop, when the branches are in place. It needs more than one
    // resolved option and a type the file gave, as -1 stands for none.
    if (found > 1 && box && record.boxType >= 0) box->GetFormat().SetBoxType(record.boxType);
  }
  if (gotoLines) gotoLines->RebuildIndex(1);
  // The new branches joined the box list outside the tree order, so the tree is numbered from the
  // root and the list sorted by those numbers. Without new boxes the order still holds and this is
  // skipped.
  if (inserted && boxes) {
    boxes->RebuildIndex(1);
    int counter = -1;
    if (Box* root = model.GetRootBox()) root->NumberTree(counter);
    boxes->SortByIndex();
  }
  return made;
}

// Gives the GOTO and LABEL statements the names kept in the options, first in the statement list
// and then in the script text, so that both agree. Returns the number of GOTO statements renamed.
int XmlBoxTable::ApplyGotoLabelNames(DiagramModel& model) {
  ScriptStatementList& statements = model.GetStatements();
  LineList* gotoLines = model.GetGotoLines();
  if (statements.IsEmpty() || !gotoLines) return 0;
  // The generator's label names and the names they take back, by the
  // statement they stand in.
  QHash<QString, QString> labelNames;
  std::unordered_map<int, QString> gotoNames;
  std::unordered_map<int, QString> labelsToRename;  // LABEL statement -> old name
  for (int i = 0; i < gotoLines->GetCount(); ++i) {
    ConnectorLine* line = gotoLines->LineAt(i);
    if (!line || !line->GetStartBox() || !line->GetEndBox()) continue;
    // A line may start at a branch that CreateLinks added; when no record has the id of either
    // end, the line keeps its generated name.
    const XmlBoxRecord* start = FindRecordById(line->GetStartBox()->GetExternalId());
    const XmlBoxRecord* end = FindRecordById(line->GetEndBox()->GetExternalId());
    if (!start || !end) continue;
    const XmlOptionItem option = start->FindOption(*end);
    if (option.linkName.isEmpty()) continue;
    int gotoIndex = -1;
    int labelIndex = -1;
    gotoLines->FindGotoStatements(line, statements, gotoIndex, labelIndex);
    ScriptStatement* gotoStatement = statements.GetAt(gotoIndex);
    ScriptStatement* label = statements.GetAt(labelIndex);
    if (!gotoStatement || !label || gotoStatement->m_text == option.linkName) continue;
    // GOTO statements are kept by index, labels by their old name: several GOTO lines may lead to
    // one label, and the script text below can be searched by name alone.
    gotoNames[gotoIndex] = option.linkName;
    labelNames.insert(label->m_text, option.linkName);
  }
  if (gotoNames.empty()) return 0;
  // Each statement is renamed at most once, from its old text. Names that change places therefore
  // come out right: with L1 to L2 and L2 to L1, a label L1 becomes L2 and is not turned back.
  for (int s = 0; s < statements.GetCount(); ++s) {
    ScriptStatement* statement = statements.GetAt(s);
    if (const auto found = gotoNames.find(s); found != gotoNames.end())
      statement->m_text = found->second;
    else if (statement->m_kind == kKeywordLabel && labelNames.contains(statement->m_text))
      statement->m_text = labelNames.value(statement->m_text);
  }
  // The script names the labels as the generator wrote them: "[GOTO = name]",
  // "[GOTO = name,text]" and "[LABEL = name]", one statement a line.
  const QString gotoStart = QStringLiteral("[%1 = ").arg(GetKeywordText(kKeywordGoto));
  const QString labelStart = QStringLiteral("[%1 = ").arg(GetKeywordText(kKeywordLabel));
  QStringList lines = model.GetScriptText().split(QStringLiteral("\r\n"));
  for (QString& line : lines) {
    const QString trimmed = line.trimmed();
    const QString& start = trimmed.startsWith(gotoStart) ? gotoStart : labelStart;
    if (!trimmed.startsWith(start)) continue;
    // The search runs on the untrimmed line, so its indentation stays. In "  [GOTO = L1,next]" the
    // name starts at 10 and ends before the comma at 12; with L1 renamed to Order the line reads "
    // [GOTO = Order,next]".
    const qsizetype from = line.indexOf(start) + start.size();
    qsizetype to = from;
    while (to < line.size() && line[to] != QLatin1Char(']') && line[to] != QLatin1Char(',')) ++to;
    const auto renamed = labelNames.constFind(line.mid(from, to - from));
    if (renamed != labelNames.constEnd()) line.replace(from, to - from, renamed.value());
  }
  // Joined with the separator it was split at, so the number of lines does not change.
  model.SetScriptText(lines.join(QStringLiteral("\r\n")));
  return static_cast<int>(gotoNames.size());
}

// Exchanges the places of two records, found by their ids; if either id is not in the table
// nothing happens. The index still holds the old places, hence the stale mark.
void XmlBoxTable::SwapRecords(const XmlBoxRecord& a, const XmlBoxRecord& b) {
  const int first = FindIndexById(a.boxId);
  const int second = FindIndexById(b.boxId);
  if (first < 0 || second < 0) return;
  std::swap(m_records[static_cast<std::size_t>(first)], m_records[static_cast<std::size_t>(second)]);
  m_indexStale = true;
}

// Adds the connector lines that run beside the tree and returns how many were made. The map leads
// from a record index to a place in the rebuilt box list: with map 0, 3, 1 a link that starts at
// record 2 starts at the box in place 1.
int XmlBoxTable::CreateConnectorLines(DiagramModel& model, const XmlLineTable& table, const std::vector<int>& map) {
  LineList* connectors = model.GetConnectorLines();
  BoxList* boxes = model.GetBoxList();
  if (!connectors || !boxes) return 0;
  auto rebuilt = [&](int record) -> Box* {
    // A link index outside the map gives no box, and the loop below then skips the link.
    if (record < 0 || record >= static_cast<int>(map.size())) return nullptr;
    return boxes->GetAt(map[static_cast<std::size_t>(record)]);
  };
  int made = 0;
  for (const XmlBoxLink& line : table.links) {
    Box* start = rebuilt(line.startIndex);
    Box* end = rebuilt(line.endIndex);
    if (line.kind != XmlBoxLink::kConnector || !start || !end || start == end) continue;
    // The tree's own lines come with the layout.
    if (end->GetParent() == start || connectors->FindBetween(start, end)) continue;
    AddLine(*connectors, start, end, line.text);
    ++made;
  }
  return made;
}

}  // namespace vorrel
