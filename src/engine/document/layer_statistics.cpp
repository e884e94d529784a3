/*
 * Gathers object counts, version names and a consistency report for the statistics windows. The
 * report copies the boxes and GOTO lines into vectors once, then runs its checks over those copies
 * and appends one section per check, in a fixed order. Headings come from the string table, while
 * the findings are built here with one-based box numbers. Missing lists count as empty, and a null
 * layer gives zero counts or an empty report.
 */
#include "engine/document/layer_statistics.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/model/picture_list.h"
#include "engine/platform/string_table.h"

#include <QSet>

#include <utility>
#include <vector>

namespace vorrel {

namespace {
constexpr int kGotoInTreeHeading = 42450;
constexpr int kCaseHeading = 42451;  // "%d" the number of conditions
constexpr int kIfHeading = 42452;
constexpr int kFlowAndTreeHeading = 42453;
constexpr int kRedundantGotoHeading = 42454;
constexpr int kNotAvailableText = 6830;
constexpr int kCaseBoxType = 2;
constexpr int kIfBoxType = 0;

const QString kReportLineEnd = QStringLiteral("\r\n");
const QString kReportNone = QStringLiteral("-NONE-");

// Takes a null list as empty, so callers can pass on optional lists unchecked.
int ObjectCountOf(ObjectListBase* list) { return list ? list->GetCount() : 0; }

// The lines of a list in list order, read without moving its cursor.
std::vector<ConnectorLine*> LinesOf(LineList* list) {
  std::vector<ConnectorLine*> lines;
  if (!list) return lines;
  std::vector<ListElement*> elements;
  list->CollectObjects(elements);
  // The cast skips elements that are not connector lines, so the result can be shorter than the
  // list.
  for (ListElement* element : elements)
    if (auto* line = dynamic_cast<ConnectorLine*>(element)) lines.push_back(line);
  return lines;
}

// Positions count from 0 and the report from 1; 0 marks a line end without a box. A line from no
// box to the box at position 3 reads "Boxes 0-4".
int BoxNumber(const Box* box) { return box ? box->GetPosition() + 1 : 0; }

// A section is its heading, its findings or "-NONE-", and an empty line that separates it from the
// next.
void AppendSection(QString& report, const QString& heading, const QStringList& findings) {
  report += heading + kReportLineEnd;
  if (findings.isEmpty())
    report += kReportNone + kReportLineEnd;
  else
    for (const QString& finding : findings) report += finding + kReportLineEnd;
  report += kReportLineEnd;
}

QString BoxesFinding(const ConnectorLine* line) {
  return QStringLiteral("Boxes %1-%2").arg(BoxNumber(line->GetStartBox())).arg(BoxNumber(line->GetEndBox()));
}

// The program version names of the file version numbers, by ranges.
struct VersionRange {
  int first;
  int last;
  const char* name;
};
// The ranges do not overlap, so at most one matches a version. Numbers in the gaps, such as 6272,
// 6302 or 6326, keep the not-available text.
constexpr VersionRange kVersionRanges[] = {
    {6260, 6271, "5.XX"},     {6273, 6276, "5.XX"},     {6290, 6300, "6.00.01?"}, {6301, 6301, "6.00.02"},
    {6303, 6307, "6.10.00"},  {6308, 6308, "6.10.01"},  {6309, 6309, "6.10.XX"},  {6310, 6325, "7.00.00"},
    {6332, 6332, "7.10.00"},
};
}  // namespace

LayerObjectCounts LayerObjectCounts::Of(DiagramModel* layer) {
  LayerObjectCounts counts;
  if (!layer) return counts;
  counts.pages = layer->GetPageGrid().GetPageCount();
  counts.boxes = ObjectCountOf(layer->GetBoxList());
  counts.freeBoxes = ObjectCountOf(GetFreeShapes(layer));
  counts.automaticLines = ObjectCountOf(layer->GetConnectorLines());
  counts.gotoLines = ObjectCountOf(layer->GetGotoLines());
  counts.freeLines = ObjectCountOf(GetFreeLines(layer));
  counts.oleObjects = ObjectCountOf(layer->GetOleObjects());
  counts.images = layer->GetPictureList().GetCount();
  counts.deployments = ObjectCountOf(layer->GetDeploymentTables());
  return counts;
}

QString FormatFileVersion(int version) {
  QString name = LoadResourceString(kNotAvailableText);
  for (const VersionRange& range : kVersionRanges)
    if (version >= range.first && version <= range.last) name = QString::fromLatin1(range.name);
  // The ordinal starts again at 1 for the later versions: 6276 gives 17, 6290 gives 1 and 6301
  // gives "12 (6.00.02)". The version 6335 lies outside the ranges but still gets its ordinal, 46.
  const int ordinal = version <= 6276 ? version - 6259 : version - 6289;
  return QStringLiteral("%1 (%2)").arg(ordinal).arg(name);
}

QString BuildConsistencyReport(DiagramModel* layer) {
  QString report;
  BoxList* boxList = layer ? layer->GetBoxList() : nullptr;
  if (!boxList) return report;
  const std::vector<Box*> boxes = boxList->GetBoxes();
  const std::vector<ConnectorLine*> gotos = LinesOf(layer->GetGotoLines());

  QStringList findings;
  for (const ConnectorLine* line : gotos) {
    const Box* start = line->GetStartBox();
    const Box* end = line->GetEndBox();
    // One tree box at either end is enough, and a line that has tree boxes at both ends is still
    // listed once.
    if ((start && start->IsTreeBox()) || (end && end->IsTreeBox())) findings << BoxesFinding(line);
  }
  AppendSection(report, LoadResourceString(kGotoInTreeHeading), findings);

  // Builds the findings of a check that looks at one box at a time; the test gets each box of the
  // layer in list order.
  const auto boxesWhere = [&boxes](const auto& test) {
    QStringList found;
    for (const Box* box : boxes)
      if (test(*box)) found << QStringLiteral("Box %1").arg(BoxNumber(box));
    return found;
  };
  // CASE boxes get two sections, first those with two conditions and then those with one. The
  // number goes into the heading as well as into the test.
  for (const int conditions : {2, 1})
    AppendSection(report, LoadResourceString(kCaseHeading).arg(conditions), boxesWhere([conditions](const Box& box) {
                    return box.GetBoxType() == kCaseBoxType && box.CountBranchChildren() == conditions;
                  }));
  AppendSection(report, LoadResourceString(kIfHeading).arg(1), boxesWhere([](const Box& box) {
                  return box.GetBoxType() == kIfBoxType && box.GetChildCount() == 1;
                }));

  // The two flags are gathered over the whole layer, because the mix is a property of the layer
  // and names no single box.
  bool plain = false;
  bool tree = false;
  for (const Box* box : boxes) {
    plain = plain || box->IsPlainBox();
    tree = tree || box->IsTreeBox();
  }
  // This section always has its one line: "-NONE-" there means no mix.
  report += LoadResourceString(kFlowAndTreeHeading) + kReportLineEnd +
            (plain && tree ? QStringLiteral("-YES-") : kReportNone) + kReportLineEnd + kReportLineEnd;

  // The connector lines by their two boxes, read once: the look-up per GOTO
  // line then costs nothing and moves no cursor.
  using BoxPair = std::pair<const Box*, const Box*>;
  // The pairs are ordered, start box first: a GOTO line from box 2 to box 5 repeats a connector
  // from 2 to 5, but not one from 5 to 2.
  QSet<BoxPair> connected;
  for (const ConnectorLine* line : LinesOf(layer->GetConnectorLines()))
    connected.insert(BoxPair(line->GetStartBox(), line->GetEndBox()));
  // The list still holds the tree findings of the first check and must be emptied before it is
  // used again.
  findings.clear();
  for (const ConnectorLine* line : gotos)
    if (connected.contains(BoxPair(line->GetStartBox(), line->GetEndBox()))) findings << BoxesFinding(line);
  AppendSection(report, LoadResourceString(kRedundantGotoHeading), findings);
  return report;
}

}  // namespace vorrel
