/*
 * Builds small layers in memory with a fixture and compares what the statistics code returns for
 * them: a text report of structural oddities, object counts and the wording of file version
 * numbers. The report tests rebuild the whole expected text with the helpers below, so heading
 * order, line ends and fallback lines all have to match exactly. The other tests compare plain
 * values. Report and counts are both asked for a null layer as well.
 */
#include "engine/document/layer_statistics.h"

#include "engine/model/box_format.h"
#include "engine/model/box_layer_fixture.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The report as the sections give it, each heading followed by its lines.
QString Report(const QStringList& sections) { return sections.join(QString()); }

QString Section(const QString& heading, const QStringList& lines) {
  QString text = heading + QStringLiteral("\r\n");
  // An empty list still yields a line: Section(heading, {}) gives the heading, "-NONE-" and a
  // blank line, so no section ever collapses to its heading.
  for (const QString& line : lines.isEmpty() ? QStringList{QStringLiteral("-NONE-")} : lines)
    text += line + QStringLiteral("\r\n");
  return text + QStringLiteral("\r\n");
}

// The arguments follow the order of the sections, with two conditions ahead of one. Only the mixed
// flag has no box list, since that section answers just yes or none.
QString ExpectedReport(const QStringList& gotoInTree, const QStringList& case2, const QStringList& case1,
                       const QStringList& if1, bool mixed, const QStringList& redundant) {
  return Report({Section(QStringLiteral("-GoTo used in a TREE structure-"), gotoInTree),
                 Section(QStringLiteral("-CASE with 2 conditions-"), case2),
                 Section(QStringLiteral("-CASE with 1 conditions-"), case1),
                 Section(QStringLiteral("-IF with 1 conditions-"), if1),
                 Section(QStringLiteral("-Diagram contains FLOW and TREE elements-"),
                         {mixed ? QStringLiteral("-YES-") : QStringLiteral("-NONE-")}),
                 Section(QStringLiteral("-Redundant GOTO connection-"), redundant)});
}

TEST(ConsistencyReport, AnEmptyLayerHasSixSectionsOfNoneAndNoLayerNoReport) {
  BoxLayerFixture f;
  EXPECT_EQ(BuildConsistencyReport(&f.model), ExpectedReport({}, {}, {}, {}, false, {}));
  EXPECT_TRUE(BuildConsistencyReport(nullptr).isEmpty());
}

TEST(ConsistencyReport, FindsEachOddityAndMovesNoCursor) {
  BoxLayerFixture f;
  // 1: a CASE head with two branches (2, 3); 4: one with one (5); 6: an IF
  // head with one child (7); 8: a tree box.
  Box* case2 = f.AddBox(QStringLiteral("Case2"), 0, 0);
  Box* a = f.AddBox(QStringLiteral("A"), 0, 50, case2);
  Box* b = f.AddBox(QStringLiteral("B"), 50, 50, case2);
  Box* case1 = f.AddBox(QStringLiteral("Case1"), 100, 0);
  Box* c = f.AddBox(QStringLiteral("C"), 100, 50, case1);
  Box* if1 = f.AddBox(QStringLiteral("If1"), 200, 0);
  Box* d = f.AddBox(QStringLiteral("D"), 200, 50, if1);
  Box* tree = f.AddBox(QStringLiteral("Tree"), 300, 0);
  case2->GetFormat().SetBoxType(kBoxTypeCaseHead);
  case1->GetFormat().SetBoxType(kBoxTypeCaseHead);
  if1->GetFormat().SetBoxType(kBoxTypeIfHead);
  tree->GetFormat().SetBoxType(kBoxTypeTree);
  // The condition branches; D under the IF head is a plain child.
  for (Box* branch : {a, b, c}) branch->GetFormat().SetBranch(true);
  // A GOTO into the tree box; one that repeats a connector line; one that
  // runs against a connector line's direction.
  f.Connect(f.gotoLines, d, tree);
  f.Connect(f.lines, a, b);
  // With the GOTO from D to B below, this forms a pair in opposite directions, which must stay out
  // of the redundant section. Only A to B, present in both lists in the same direction, appears
  // there as "Boxes 2-3".
  ConnectorLine* kept = f.Connect(f.lines, b, d);
  f.Connect(f.gotoLines, a, b);
  f.Connect(f.gotoLines, d, b);
  // Sets a known cursor, so that a report that walks the list without restoring its position is
  // noticed.
  f.lines->Find(kept);
  ListElement* gotoCurrent = f.gotoLines->GetCurrent();

  EXPECT_EQ(BuildConsistencyReport(&f.model).toStdString(),
            ExpectedReport({"Boxes 7-8"}, {"Box 1"}, {"Box 4"}, {"Box 6"}, true, {"Boxes 2-3"}).toStdString());
  EXPECT_EQ(f.lines->GetCurrent(), kept);
  EXPECT_EQ(f.gotoLines->GetCurrent(), gotoCurrent);
}

TEST(LayerStatistics, CountsTheLayersObjects) {
  BoxLayerFixture f;
  Box* a = f.AddBox(QStringLiteral("A"), 0, 0);
  Box* b = f.AddBox(QStringLiteral("B"), 0, 50);
  f.AddBox(QStringLiteral("C"), 0, 100);
  f.Connect(f.lines, a, b);
  f.Connect(f.gotoLines, b, a);
  // Repeats the connector line from A to B, yet still counts: the totals are per list, with no
  // merging of equal connections.
  f.Connect(f.gotoLines, a, b);
  const LayerObjectCounts counts = LayerObjectCounts::Of(&f.model);
  EXPECT_EQ(counts.boxes, 3);
  EXPECT_EQ(counts.automaticLines, 1);
  EXPECT_EQ(counts.gotoLines, 2);
  // One sum covers the five remaining counts, as counts that cannot be negative add up to 0 only
  // if each is 0.
  EXPECT_EQ(counts.freeBoxes + counts.freeLines + counts.oleObjects + counts.images + counts.deployments, 0);
  EXPECT_EQ(LayerObjectCounts::Of(nullptr).boxes, 0);
}

TEST(LayerStatistics, FileVersionsAtTheEdgesOfTheirRanges) {
  struct Case {
    int version;
    const char* text;
  };
  // The leading number is the version less 6259 up to 6276, and less 6289 from 6277 on: 6276 gives
  // 17, 6277 gives -12 and 6290 gives 1. Single versions inside a range, such as 6272 and 6302,
  // have no name and show N/A.
  const Case cases[] = {
      {6259, "0 (N/A)"},      {6260, "1 (5.XX)"},      {6271, "12 (5.XX)"},     {6272, "13 (N/A)"},
      {6273, "14 (5.XX)"},    {6276, "17 (5.XX)"},     {6277, "-12 (N/A)"},     {6289, "0 (N/A)"},
      {6290, "1 (6.00.01?)"}, {6300, "11 (6.00.01?)"}, {6301, "12 (6.00.02)"}, {6302, "13 (N/A)"},
      {6303, "14 (6.10.00)"}, {6308, "19 (6.10.01)"},  {6309, "20 (6.10.XX)"}, {6310, "21 (7.00.00)"},
      {6325, "36 (7.00.00)"}, {6326, "37 (N/A)"},      {6331, "42 (N/A)"},      {6332, "43 (7.10.00)"},
      {6335, "46 (N/A)"},     {0, "-6259 (N/A)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFileVersion(c.version), QString::fromLatin1(c.text)) << c.version;
}

}  // namespace
}  // namespace vorrel::test
