// The Options cells of a step table: GOTO lines and option boxes within the
// layer, link records for the links between layers.
#include "engine/data/record_table.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/step_table_names.h"

#include <memory>

namespace vorrel {

namespace {

// Decides in ConnectOptions whether a plain box can start a GOTO line itself: one ending in "?" or
// ":" does, any other gets an option box in between.
bool EndsAsQuestionOrCase(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.endsWith(u'?') || trimmed.endsWith(u':');
}

// A box between a LOOP box and its last child in the list: the loop already
// holds the way back.
bool LiesWithinLoop(const Box* box, const Box* loop) {
  if (!loop->IsLoop() || box->GetParent()) return false;
  const Box* last = loop->GetLastChild();
  // Both ends are excluded: with the loop at 4 and its last child at 9, a box at 6 lies within,
  // one at 9 does not.
  return last && box->GetPosition() > loop->GetPosition() && box->GetPosition() < last->GetPosition();
}

// Looks for the same words as CollectLinks, so an item recorded there as a link gets no GOTO line
// here.
bool IsLinkLabel(const QString& label) {
  return label.contains(step_table::Word(step_table::kLinkToId)) ||
         label.contains(step_table::Word(step_table::kLinkId));
}

}  // namespace

// Needs the records' boxes to exist already; a record without one is skipped. An item such as
// "(Yes) 5" asks for a line with the text Yes to the box of step 5.
void RecordTable::ConnectOptions(DiagramModel& model) {
  LineList* gotoLines = model.GetGotoLines();
  LineList* connectors = model.GetConnectorLines();
  BoxList* boxes = model.GetBoxList();
  if (!gotoLines || !boxes) return;
  const QString continueWord = step_table::ContinueKeyword().toUpper();
  const QString optionWord = step_table::OptionKeyword().toUpper();
  bool madeBoxes = false;
  for (BoxDataRecord& record : m_records.Records()) {
    Box* box = record.box;
    if (!box) continue;
    const QStringList items = record.optionsCell.split(u';');
    for (int n = 0; n < items.size(); ++n) {
      const QString& item = items[n];
      const qsizetype close = item.indexOf(u')');
      if (close < 0) continue;
      const QString labelPart = item.left(close + 1);
      if (IsLinkLabel(labelPart)) continue;
      const QString targetStep = item.mid(close + 1).trimmed();
      const BoxDataRecord* target = m_records.FindByStep(targetStep);
      Box* end = target ? target->box : nullptr;
      // No line is drawn for an unknown step, for the box itself or for its own child, which the
      // tree already joins to it.
      if (!end || end == box || end->GetParent() == box) continue;
      if (connectors && connectors->FindBetween(box, end)) continue;
      if (gotoLines->FindBetween(box, end)) continue;
      if (LiesWithinLoop(box, end)) continue;
      Box* start = box;
      if (box->IsPlainBox() && !EndsAsQuestionOrCase(box->GetTextWithoutPrefix())) {
        auto optionBox = std::make_unique<Box>(record.GetOptionLabel(targetStep));
        start = optionBox.get();
        // The box list takes ownership here; start stays a plain pointer for the steps below.
        boxes->AddBox(optionBox.release());
        // The item's place in the cell decides the place among the branches. Item 1 goes in at 1
        // when the box has three branch children, but is appended when it has only one.
        if (n < box->CountBranchChildren())
          box->InsertChildAt(n, start);
        else
          box->AddChild(start);
        start->GetFormat().SetBranch(true);
        start->SetDepth(box->GetDepth() + 1);
        madeBoxes = true;
      }
      QString text = labelPart;
      text.remove(u'(');
      text.remove(u')');
      text = text.trimmed();
      const QString upper = text.toUpper();
      // A label that contains either keyword, in any letter case, gives a line without text.
      if (upper.contains(continueWord) || upper.contains(optionWord)) text.clear();
      auto line = std::make_unique<ConnectorLine>(start, end, gotoLines->GetLineLayer());
      line->SetText(text);
      line->ApplyGotoStyle();
      gotoLines->Add(line.release());
    }
  }
  gotoLines->RebuildIndex(1);
  // New boxes joined the list apart from their place in the tree, so the tree is numbered again
  // before the list is sorted by index.
  if (madeBoxes) {
    boxes->RebuildIndex(1);
    int counter = -1;
    if (Box* root = model.GetRootBox()) root->NumberTree(counter);
    boxes->SortByIndex();
  }
}

// Only collects: the target step and layer are noted as text and not looked up here. With the word
// LINK, "(LINK=Go:Sub) 3" gives the text Go, the layer name Sub and the target step 3.
void RecordTable::CollectLinks(std::vector<LinkRecord>& links, LayerList& layers) {
  const DiagramModel* current = layers.GetCurrentLayer();
  const int layer = layers.GetCurrentLayerIndex();
  const QString linkTo = step_table::Word(step_table::kLinkToId);
  const QString link = step_table::Word(step_table::kLinkId);
  for (int row = 0; row < m_records.GetCount(); ++row) {
    const BoxDataRecord& record = m_records.Records()[static_cast<std::size_t>(row)];
    for (const QStringView item : QStringView(record.optionsCell).split(u';')) {
      const qsizetype close = item.indexOf(u')');
      if (close < 0) continue;
      const qsizetype open = item.indexOf(u'(');
      // Without an opening bracket before the closing one, the label starts at the beginning of
      // the item.
      const QString label =
          (open >= 0 && open < close ? item.mid(open + 1, close - open - 1) : item.left(close)).trimmed().toString();
      LinkRecord entry;
      // LINKTO contains LINK, so it must be tested first; the other way round every LINKTO item
      // would be recorded as kLink.
      if (label.contains(linkTo))
        entry.kind = LinkRecord::kLinkTo;
      else if (label.contains(link))
        entry.kind = LinkRecord::kLink;
      else
        continue;
      const qsizetype equals = label.indexOf(u'=');
      QString text = equals < 0 ? QString() : label.mid(equals + 1).trimmed();
      // The first colon divides text from layer name. Without one the link stays in the current
      // layer, and the name is empty if there is none.
      if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        entry.layerName = text.mid(colon + 1);
        text = text.left(colon);
      } else if (current) {
        entry.layerName = current->GetName();
      }
      entry.text = text;
      entry.targetStep = item.mid(close + 1).trimmed().toString();
      // This is the index into the records, not the line in the source, so it holds only while
      // their order is unchanged.
      entry.row = row;
      entry.layer = layer;
      links.push_back(std::move(entry));
    }
  }
}

}  // namespace vorrel
