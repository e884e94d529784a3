/*
 * Drives the explorer of recorded paths through its tree and grids and checks that the view and
 * the path list behind it agree. The base fixture builds a diagram and files paths in groups; a
 * test then marks the tree dirty, calls Refresh and clicks items of the rebuilt tree. The item
 * clicked decides whether a group's totals or a path's steps show, while the grid cell clicked
 * last decides the grid menu and the chart's source. A derived fixture adds a third path to the
 * analysis group and does the refresh and click itself, for the tests on sorting, menus and name
 * editing.
 */
#include "windows/analyzer/analysis_explorer_dialog.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/message_beep.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/instant_chart_dialog.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/tree_ctrl_ex.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QMenu>
#include <QTreeWidgetItem>

#include <map>
#include <memory>

namespace vorrel {
namespace {

// Boxes "A", "B", "C" with a visible "Cost" and a hidden "Time"; an
// analysis group of two paths, a simulation group of one run and a manual
// group whose path lost its boxes.
class AnalysisExplorerTest : public ::testing::Test {
 protected:
  AnalysisExplorerTest() {
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nA.\r\nB.\r\nC.\r\n"));
    DiagramModel& layer = *controller.GetModel();
    for (const char* name : {"Cost", "Time"}) {
      auto field = std::make_unique<DataField>();
      field->SetName(QString::fromLatin1(name));
      // Only the name starting with C is made visible, so Cost shows and Time is hidden.
      field->SetVisible(name[0] == 'C' ? 1 : 0);
      layer.GetDataFields().AddField(std::move(field));
    }
    // The cost doubles from box to box: A, B and C cost 1, 2 and 4 and take 10, 20 and 40. The
    // values are added in the order of the fields, Cost first. The path A B therefore costs 3 and
    // A B A C costs 1 + 2 + 1 + 4 = 8, the sums the later tests expect.
    double cost = 1;
    for (const char* text : {"A", "B", "C"}) {
      Box* box = Named(text);
      box->GetDataValues().Add(DataValue(cost));
      box->GetDataValues().Add(DataValue(10 * cost));
      cost *= 2;
    }
    // The order of these calls fixes the path indexes: the analysis paths are 0 and 1, the run is
    // 2 and the manual path is 3.
    AddPath(AnalysisPath::kAnalysisKind, AnalysisPath::kTerminatedOnStop, {"A", "B"});
    AddPath(AnalysisPath::kAnalysisKind, AnalysisPath::kTerminatedOnLoop, {"A", "B", "A", "C"});
    AddPath(AnalysisPath::kSimulationKind, AnalysisPath::kTerminatedOnLoop, {"A", "C"})->GetVisitCounts() = {3, 2};
    AddPath(AnalysisPath::kManualKind, AnalysisPath::kNotTerminated, {});
    explorer.SetController(&controller);
    explorer.resize(600, 400);
  }
  // Finds a box by its text without the full stop that the script puts after it. The result is
  // null when no box matches, and the constructor uses it unchecked, so the names must come from
  // the script above.
  Box* Named(const char* text) {
    for (Box* box : controller.GetModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == QString::fromLatin1(text) + u'.') return box;
    return nullptr;
  }
  // A path filed in the last group of its list, or a new group when the
  // list has none or a new one is asked for.
  AnalysisPath* AddPath(int kind, int termination, std::initializer_list<const char*> steps) {
    AnalysisData& paths = controller.GetPathList();
    AnalysisPath* path = paths.AddNewPath();
    path->SetKind(kind);
    path->SetTermination(termination);
    // The steps are added directly rather than by a walk, so the path is not left marked as being
    // recorded.
    path->SetRecording(0);
    for (const char* step : steps) path->AddStep(Named(step));
    // The kind also serves as the index of the group list. A group is made only while that list is
    // empty, so both analysis paths end up in the one group "G0".
    if (paths.GetGroupList(kind).empty()) {
      auto group = std::make_unique<PathGroup>();
      group->SetName(QStringLiteral("G%1").arg(kind));
      paths.AddGroup(kind, std::move(group));
    }
    AnalysisData::FilePathInGroup(*paths.GetGroupList(kind).back(), *path);
    return path;
  }
  AnalysisData& Paths() { return controller.GetPathList(); }
  // The item is looked up anew on each call because a refresh may replace the tree's items. It
  // needs a tree that has been filled, and child 0 is enough since each list holds one group.
  QTreeWidgetItem* GroupItem(int list) { return explorer.GetListItem(list)->child(0); }
  void Click(QTreeWidgetItem* item) { explorer.GetTree()->SelectByClick(item, Qt::NoModifier, QPoint()); }
  static QStringList Row(const GridCtrl& grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid.GetColumnCount(); ++column) cells << grid.GetItemText(row, column);
    return cells;
  }

  // Members are destroyed in reverse order, so the explorer, which was given the controller's
  // address, goes first. Keep the controller declared before it.
  ViewController controller;
  AnalysisExplorerDialog explorer;
};

TEST_F(AnalysisExplorerTest, TheTreeShowsTheThreeListsWithIconsByHowThePathsEnded) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  QStringList lists;
  std::vector<std::vector<int>> images;
  for (int list = 0; list < 3; ++list) {
    lists << explorer.GetListItem(list)->text(0);
    std::vector<int> shown;
    for (int i = 0; i < GroupItem(list)->childCount(); ++i)
      shown.push_back(GroupItem(list)->child(i)->data(0, AnalysisExplorerDialog::kImageRole).toInt());
    images.push_back(shown);
  }
  EXPECT_EQ(lists, (QStringList{"Analysis", "Simulation", "Manual"}));
  // Stopped 2, loop 4; a run that looped 8; a manual path without boxes 8 + 1.
  EXPECT_EQ(images, (std::vector<std::vector<int>>{{2, 4}, {8}, {9}}));
  EXPECT_FALSE(Paths().IsTreeDirty());
  // With no path or group selected beforehand, the refresh makes the first list's own item
  // current.
  EXPECT_EQ(explorer.GetTree()->currentItem(), explorer.GetListItem(0)) << "nothing was selected";
}

TEST_F(AnalysisExplorerTest, AGroupFillsTheTotalsAndAPathItsSteps) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  Click(GroupItem(0));
  EXPECT_FALSE(explorer.IsStepsPaneShown());
  const GridCtrl& totals = *explorer.GetTotalsGrid();
  ASSERT_EQ(totals.GetRowCount(), 5) << "titles, two paths, average, deviation";
  EXPECT_EQ(Row(totals, 0), (QStringList{"Path ID", "Path Name", "Cost", "Time"}));
  // A + B in the field's format.
  EXPECT_EQ(Row(totals, 1).mid(0, 3), (QStringList{"1", "Path 1", FormatDataValue(0, 3, QString())}));
  EXPECT_EQ(totals.GetItemText(3, 1), "Average");
  EXPECT_EQ(totals.GetItemText(4, 1), "Stand.Dev.");
  // A hidden field still has its column, title included, and is only narrowed to width 0. Column
  // numbers therefore do not depend on which fields are visible.
  EXPECT_EQ(totals.GetColumnWidth(3), 0) << "the hidden field";
  EXPECT_GT(totals.GetColumnWidth(2), 0);

  // This path is A B A C. Its steps grid has a title row and one row for each different box in
  // order of first visit: A in row 1 with counter 2, B in row 2 and C in row 3.
  Click(GroupItem(0)->child(1));
  EXPECT_TRUE(explorer.IsStepsPaneShown());
  EXPECT_EQ(Paths().GetCurrentPathIndex(), 1);
  const GridCtrl& steps = *explorer.GetStepsGrid();
  ASSERT_EQ(steps.GetRowCount(), 4) << "A met twice keeps one row";
  EXPECT_EQ(Row(steps, 0).mid(0, 3), (QStringList{"ID", "Counter", "Box Text"}));
  EXPECT_EQ(steps.GetItemText(1, 1), "2");
  EXPECT_EQ(steps.GetItemText(1, 2), "A.");
  EXPECT_TRUE(steps.GetItemText(1, 0).startsWith("L1:B"));
  EXPECT_EQ(steps.GetItemText(3, 2), "C.");

  // A run counts its visits.
  Click(GroupItem(1)->child(0));
  // The run's steps name A only once, so the 3 comes from the visit counts stored with the path
  // and not from counting steps.
  EXPECT_EQ(explorer.GetStepsGrid()->GetItemText(1, 1), "3");
}

TEST_F(AnalysisExplorerTest, DuringAWalkTheTreeKeepsThePathBeingRecorded) {
  int beeps = 0;
  // The beep handler is shared by the whole program. The one installed here refers to a local
  // counter, so the saved handler has to be put back before the test returns.
  const auto saved = SetBeepHandler([&beeps](unsigned) { ++beeps; });
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  Click(GroupItem(0)->child(0));
  Paths().SetWalkActive(1);
  // The click on another group is refused: it beeps once, the current path stays 0 and the tree
  // goes back to the item of that path.
  Click(GroupItem(2));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Paths().GetCurrentPathIndex(), 0);
  EXPECT_EQ(explorer.GetTree()->currentItem(), GroupItem(0)->child(0));
  // The flag is cleared by a rebuild, so finding it still set after Refresh shows that the rebuild
  // was held back and remains due.
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  EXPECT_TRUE(Paths().IsTreeDirty()) << "no rebuild during a walk";
  Paths().SetWalkActive(0);
  SetBeepHandler(saved);
}

TEST_F(AnalysisExplorerTest, RenamingAnItemRenamesItsPathOrGroupButNeverToNothing) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  // Changing the item's text stands in for an edit in the tree. The explorer has to carry the new
  // text over to the path, here the one with index 1.
  GroupItem(0)->child(1)->setText(0, QStringLiteral("Long way"));
  EXPECT_EQ(Paths().GetPath(1)->GetName(), "Long way");
  GroupItem(1)->setText(0, QStringLiteral("Runs"));
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kSimulationKind).front()->GetName(), "Runs");
  // An empty text is rejected on both sides: the group keeps its name, and the item gets that name
  // back instead of staying blank.
  GroupItem(1)->setText(0, QString());
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kSimulationKind).front()->GetName(), "Runs");
  EXPECT_EQ(GroupItem(1)->text(0), "Runs");
}

TEST_F(AnalysisExplorerTest, ThePopupMenuFollowsTheSelectionAndDescriptionsAreKept) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  EXPECT_EQ(explorer.CreatePathTreeMenu(), nullptr) << "nothing selected";
  // Builds a new menu for each call, because the enabled states belong to the selection at the
  // time the menu is created.
  const auto enabled = [this] {
    std::unique_ptr<QMenu> menu = explorer.CreatePathTreeMenu();
    std::map<QString, bool> states;
    for (QAction* action : menu->actions()) states[action->text()] = action->isEnabled();
    return states;
  };
  Click(GroupItem(0)->child(0));
  std::map<QString, bool> one = enabled();
  EXPECT_TRUE(one["Rename"]);
  EXPECT_TRUE(one["Description"]);
  EXPECT_FALSE(one["Merge Paths"]);
  EXPECT_TRUE(one["Delete"]);
  // The control key adds the second path to the selection. Rename and Description need a single
  // item and turn off, while Merge Paths needs more than one and turns on.
  explorer.GetTree()->SelectByClick(GroupItem(0)->child(1), Qt::ControlModifier, QPoint());
  std::map<QString, bool> two = enabled();
  EXPECT_FALSE(two["Rename"]);
  EXPECT_FALSE(two["Description"]);
  EXPECT_TRUE(two["Merge Paths"]);
  EXPECT_TRUE(Paths().GetPath(0)->IsSelected() && Paths().GetPath(1)->IsSelected()) << "both take part in a merge";

  Click(GroupItem(0));
  QString offered;
  // The callback takes the place of the input dialog: it receives the caption, may change the text
  // in place, and its result says whether the change is to be kept.
  explorer.EditDescription([&offered](const QString& caption, QString& text) {
    offered = caption;
    text = QStringLiteral("first tries");
    return true;
  });
  EXPECT_EQ(offered, "Group Description");
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kAnalysisKind).front()->GetDescription(), "first tries");
  Click(GroupItem(0)->child(1));
  explorer.EditDescription([](const QString&, QString& text) {
    text = QStringLiteral("ignored");
    return false;
  });
  EXPECT_EQ(Paths().GetPath(1)->GetDescription(), QString()) << "Cancel keeps the old text";
}

TEST_F(AnalysisExplorerTest, AnInstantChartTakesTheSelectionOfTheGridClickedLast) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  Click(GroupItem(0));
  InstantChartDialog chart(nullptr);
  explorer.FillInstantChart(&chart, QStringLiteral("Plan"));
  EXPECT_EQ(chart.GetContent().values.GetColumns(), 3) << "no grid clicked yet: the placeholder stays";

  GridCtrl& totals = *explorer.GetTotalsGrid();
  // The signal tells the explorer which grid was clicked last; the selected range is set
  // separately, and the chart needs both.
  emit totals.CellClicked(1, 2);
  // Rows 0 to 2 of column 2 are the Cost title and the two paths. The title becomes the row label
  // and the path names become the series labels, so three selected cells give one chart row with
  // two values.
  totals.SetSelectedRange(CellRange{0, 2, 2, 2});
  explorer.FillInstantChart(&chart, QStringLiteral("Plan"));
  const InstantChartDialog::Content& content = chart.GetContent();
  // The Cost column of the two paths: one chart row, a series per path.
  ASSERT_EQ(content.values.GetRows(), 1);
  ASSERT_EQ(content.values.GetColumns(), 2);
  // The expected numbers are parsed from the cell texts, so the chart is compared with what the
  // grid displays. Chart values count from 1, so series 2 belongs to grid row 2.
  const NumberFormatList formats(0);
  EXPECT_EQ(content.values.GetAt(1, 1), formats.ParseValue(0, totals.GetItemText(1, 2)));
  EXPECT_EQ(content.values.GetAt(1, 2), formats.ParseValue(0, totals.GetItemText(2, 2)));
  EXPECT_EQ(content.rowLabels, QStringList{"Cost"});
  EXPECT_EQ(content.seriesLabels, (QStringList{"Path 1", "Path 2"}));
  EXPECT_TRUE(content.legend);
  EXPECT_EQ(content.title, "Analysis Path Totals for : G0");
  EXPECT_EQ(chart.windowTitle(), "Chart : Plan");
}

TEST_F(AnalysisExplorerTest, TheStatisticsRowsStandApartInBoldOnLightGrey) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  Click(GroupItem(0));
  const GridCtrl& totals = *explorer.GetTotalsGrid();
  ASSERT_EQ(totals.GetItemText(3, 1), "Average");
  // Each comparison is checked against the statistic flag in both directions: rows 3 and 4 must be
  // grey and bold, and the path rows 1 and 2 must be neither.
  for (int row = 1; row < totals.GetRowCount(); ++row) {
    const bool statistic = row >= 3;
    for (int column = 0; column < totals.GetColumnCount(); ++column) {
      const QModelIndex cell = totals.model()->index(row, column);
      EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>() == QColor(0xEE, 0xEE, 0xEE), statistic) << row;
      EXPECT_EQ(cell.data(Qt::FontRole).value<QFont>().weight() == QFont::Bold, statistic) << row;
    }
  }
}

TEST_F(AnalysisExplorerTest, TheStatisticsRowsDescribeTheWhatIfTotalsWhileTheyShow) {
  Paths().SetTreeDirty(1);
  explorer.Refresh(0);
  Click(GroupItem(0));
  // A costs 11 instead of 1: the paths A B and A B A C total 13 and 28.
  BoxList& boxes = *controller.GetModel()->GetBoxList();
  boxes.ResetVariations();
  // The values follow the field order: Cost 11 and an unchanged Time of 10. A occurs once in the
  // first path and twice in the second, so the totals rise by 10 and by 20.
  boxes.SetVariations(Named("A"), {11, 10});
  const GridCtrl& totals = *explorer.GetTotalsGrid();
  constexpr int kCost = AnalysisExplorerDialog::kTotalsFixedColumns;
  // The grid holds formatted text, so expected numbers go through the same formatting before they
  // are compared.
  const auto shown = [](double value) { return FormatDataValue(0, value, QString()); };
  struct Case {
    bool whatIf;
    double first, second, mean, deviation;
  };
  // The deviation divides by the number of paths less one. For 13 and 28 the mean is 20.5, the
  // squares add up to 2 * 7.5 * 7.5 = 112.5, and the root of 112.5 / 1 is 10.6066. The second case
  // switches back and must bring the plain totals 3 and 8 again.
  for (const Case& c : {Case{true, 13, 28, 20.5, 10.6066}, Case{false, 3, 8, 5.5, 3.5355}}) {
    explorer.ShowTotals(c.whatIf);
    EXPECT_EQ(totals.GetItemText(1, kCost), shown(c.first)) << c.whatIf;
    EXPECT_EQ(totals.GetItemText(2, kCost), shown(c.second)) << c.whatIf;
    EXPECT_EQ(totals.GetItemText(3, kCost), shown(c.mean)) << c.whatIf;
    EXPECT_EQ(totals.GetItemText(4, kCost), shown(c.deviation)) << c.whatIf;
  }
}

// The analysis group gains a one-step path: its paths are then "Path 1"
// (2 steps, Cost 3), "Path 2" (4 steps, Cost 8) and "Short" (1 step, Cost 4).
class AnalysisExplorerGroupTest : public AnalysisExplorerTest {
 protected:
  AnalysisExplorerGroupTest() {
    // The analysis list already has a group, so the path joins that one, after the paths from the
    // base constructor. It is added before the first refresh, which then shows all three.
    AddPath(AnalysisPath::kAnalysisKind, AnalysisPath::kTerminatedOnStop, {"C"})->SetName(QStringLiteral("Short"));
    Paths().SetTreeDirty(1);
    explorer.Refresh(0);
    Click(GroupItem(0));
  }
  QStringList TreeOrder() {
    QStringList names;
    for (int i = 0; i < GroupItem(0)->childCount(); ++i) names << GroupItem(0)->child(i)->text(0);
    return names;
  }
  // Rows 1 to 3 hold the three paths; stopping there leaves out the title row and the two
  // statistics rows.
  QStringList GridOrder() {
    QStringList names;
    for (int row = 1; row <= 3; ++row) names << explorer.GetTotalsGrid()->GetItemText(row, 1);
    return names;
  }
  // The totals grid's title cell clicked, then the grid's popup menu.
  QStringList MenuAfterClick(GridCtrl& grid, int row, int column) {
    emit grid.HeaderClicked(row, column);
    // The menu may be null when the clicked grid has none, which is returned as an empty list.
    std::unique_ptr<QMenu> menu = explorer.CreateGridMenu();
    QStringList texts;
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) texts << action->text();
    return texts;
  }
  // Clicks a title cell of the totals grid and triggers the menu entry whose data equals the
  // command. Going through the menu also proves that the command is offered for that column; one
  // that is missing fails the test.
  void RunFromMenu(int column, unsigned command) {
    emit explorer.GetTotalsGrid()->HeaderClicked(0, column);
    std::unique_ptr<QMenu> menu = explorer.CreateGridMenu();
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->data().toUInt() == command) return action->trigger();
    FAIL() << "not in the menu: " << command;
  }
};

TEST_F(AnalysisExplorerGroupTest, EachIdentificationOrdersTheTreeAndTheTotalsGrid) {
  // Cost totals are 3, 8 and 4 for "Path 1", "Path 2" and "Short", so the critical order is 8, 4,
  // 3 and the optimal one 3, 4, 8. The shortest and longest orders go by the step counts 2, 4 and
  // 1, in which a repeated box counts again.
  const struct {
    unsigned command;
    int column;
    QStringList order;
    QString label;
  } cases[] = {
      {AnalysisExplorerDialog::kCriticalPathCommand, 2, {"Path 2", "Short", "Path 1"},
       "Path Totals: Critical Path ( Cost )"},
      {AnalysisExplorerDialog::kOptimalPathCommand, 2, {"Path 1", "Short", "Path 2"},
       "Path Totals: Optimal Path ( Cost )"},
      {AnalysisExplorerDialog::kShortestPathCommand, 0, {"Short", "Path 1", "Path 2"}, "Path Totals: Shortest Path"},
      {AnalysisExplorerDialog::kLongestPathCommand, 1, {"Path 2", "Path 1", "Short"}, "Path Totals: Longest Path"},
      // Straight lines: no branch has a probability, so nothing moves.
      {AnalysisExplorerDialog::kNormalizedPathCommand, 3, {"Path 2", "Path 1", "Short"},
       "Path Totals: Normalized Path"},
      {AnalysisExplorerDialog::kSortByIdCommand, 0, {"Path 1", "Path 2", "Short"}, "Path Totals: Sorted By Path ID"},
  };
  // The cases share one group and run in sequence. The normalized case expects the order the
  // longest case left behind, so moving a case changes what the next one must expect.
  for (const auto& c : cases) {
    RunFromMenu(c.column, c.command);
    EXPECT_EQ(TreeOrder(), c.order) << c.command;
    EXPECT_EQ(GridOrder(), c.order) << c.command;
    EXPECT_EQ(explorer.GetTotalsLabel()->text(), c.label);
    EXPECT_FALSE(explorer.GetTotalsGrid()->GetSelectedCellRange().IsValid()) << c.command;
  }
  // A field's order needs a field's column.
  emit explorer.GetTotalsGrid()->CellClicked(1, 1);
  // The last click was on the name column, which belongs to no field, so the command changes
  // nothing and the ID order of the last case stays.
  explorer.Identify(AnalysisExplorerDialog::kCriticalPathCommand);
  EXPECT_EQ(TreeOrder(), (QStringList{"Path 1", "Path 2", "Short"}));
  EXPECT_EQ(Paths().GetGroupList(0).front()->GetSortKind(), PathGroup::kIdSort);
}

TEST_F(AnalysisExplorerGroupTest, TheTotalsGridsMenuFollowsTheCellClickedLast) {
  GridCtrl& totals = *explorer.GetTotalsGrid();
  const QStringList byCount{"Normalized Path", "Shortest Path", "Longest Path", "Sort By PathID"};
  EXPECT_EQ(MenuAfterClick(totals, 0, 1), byCount);
  // A field's column offers the two orders by that field's values ahead of those that need no
  // field, even though column 3 is the hidden one.
  EXPECT_EQ(MenuAfterClick(totals, 0, 3), QStringList({"Optimal Path", "Critical Path"}) + byCount);
  EXPECT_EQ(MenuAfterClick(totals, 2, 3), QStringList{"&Copy"}) << "a data row";
  EXPECT_EQ(MenuAfterClick(*explorer.GetStepsGrid(), 1, 1), QStringList()) << "only the totals grid has one";
  // Selecting a path switches the view to its steps, and the same title cell then offers no
  // sorting.
  Click(GroupItem(0)->child(0));
  EXPECT_EQ(MenuAfterClick(totals, 0, 3), QStringList{"&Copy"}) << "a path's steps show";
}

TEST_F(AnalysisExplorerGroupTest, ANameTypedInTheGridNamesThePathShownInThatRow) {
  // The shortest order puts "Short" in row 1, so the row number no longer agrees with the order in
  // which the paths were added. A rename that took the row for a path index would hit "Path 1".
  RunFromMenu(0, AnalysisExplorerDialog::kShortestPathCommand);
  GridCtrl& totals = *explorer.GetTotalsGrid();
  EXPECT_FALSE(totals.IsCellEditable(1, 0));
  EXPECT_FALSE(totals.IsCellEditable(4, 1)) << "the Average row";
  // The first round gives a name with a tab in it, which must be kept as typed; the second tries
  // to replace it with nothing.
  for (const QString& typed : {QStringLiteral("Quick\tway"), QString()}) {
    ASSERT_TRUE(totals.EditCell(1, 1));
    totals.GetEditor()->setText(typed);
    totals.EndEditing();
  }
  // The empty name kept the one before.
  const AnalysisPath* shortPath = Paths().GetGroupList(0).front()->GetPaths().front();
  EXPECT_EQ(shortPath->GetName(), "Quick\tway");
  EXPECT_EQ(totals.GetItemText(1, 1), "Quick\tway");
  EXPECT_EQ(TreeOrder().front(), "Quick\tway");
  EXPECT_EQ(Paths().GetPath(0)->GetName(), "Path 1") << "not the path numbered 1";
}

TEST_F(AnalysisExplorerGroupTest, TheCaptionHidesWhenTheSplitterLeavesItTooLittleRoom) {
  // A widget counts as visible only when its window is shown, so without this call the last check
  // could not pass.
  explorer.show();
  const int width = explorer.width();
  // The first pane takes the whole width and leaves the caption no room. The later call gives it a
  // third, for example 200 of 600, and the caption has to come back.
  explorer.GetSplitter()->setSizes({width, 0});
  EXPECT_FALSE(explorer.GetCaption()->isVisible());
  explorer.GetSplitter()->setSizes({width / 3, width - width / 3});
  EXPECT_TRUE(explorer.GetCaption()->isVisible());
}

}  // namespace
}  // namespace vorrel
