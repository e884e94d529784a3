/*
 * Checks a dialog that lets the user reorder and drop list entries before a merge. Each entry
 * shows a name and stands for a number from the second constructor argument. The tests click the
 * buttons, compare the names left in the list, and on save expect the numbers in the order shown.
 */
#include "windows/analyzer/merge_paths_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace vorrel {
namespace {

std::vector<QString> Names(const MergePathsDialog& dialog) {
  std::vector<QString> names;
  for (int i = 0; i < dialog.GetList()->count(); ++i) names.push_back(dialog.GetList()->item(i)->text());
  return names;
}

// Sends a press and release as a user would, so a disabled button does nothing. The checks at the
// ends of the list use that.
void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

TEST(MergePathsDialog, MovesAndRemovesEntriesAndSavesTheirOrder) {
  MergePathsDialog dialog({"A", "B", "C"}, {10, 11, 12});
  EXPECT_EQ(dialog.GetList()->currentRow(), 0) << "the first entry starts selected";
  EXPECT_FALSE(dialog.GetUpButton()->isEnabled());
  EXPECT_TRUE(dialog.GetDownButton()->isEnabled());

  dialog.GetList()->setCurrentRow(1);
  // The order goes from A, B, C to B, A, C; the two clicks down then carry B past A and C to the
  // end.
  Click(dialog.GetUpButton());
  EXPECT_EQ(Names(dialog), (std::vector<QString>{"B", "A", "C"}));
  EXPECT_EQ(dialog.GetList()->currentRow(), 0) << "the moved entry stays selected";
  Click(dialog.GetDownButton());
  Click(dialog.GetDownButton());
  EXPECT_EQ(Names(dialog), (std::vector<QString>{"A", "C", "B"}));
  EXPECT_FALSE(dialog.GetDownButton()->isEnabled()) << "the last entry is selected";

  // Removes B from row 2, so the selection has to move up to row 1.
  Click(dialog.GetRemoveButton());
  EXPECT_EQ(Names(dialog), (std::vector<QString>{"A", "C"}));
  EXPECT_EQ(dialog.GetList()->currentRow(), 1) << "the new last entry";
  dialog.GetList()->setCurrentRow(0);
  Click(dialog.GetUpButton());
  EXPECT_EQ(Names(dialog), (std::vector<QString>{"A", "C"})) << "the first entry cannot go up";

  Click(dialog.GetSaveButton());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The number 11 left together with B, and the other two kept their order.
  EXPECT_EQ(dialog.GetReferences(), (std::vector<int>{10, 12}));
}

TEST(MergePathsDialog, NeverEmptiesTheListAndCancelSavesNothing) {
  MergePathsDialog dialog({"A", "B"}, {1, 2});
  Click(dialog.GetRemoveButton());
  // The first click took A, so only B is left and this one must change nothing.
  Click(dialog.GetRemoveButton());
  EXPECT_EQ(Names(dialog), std::vector<QString>{"B"}) << "the last entry stays";

  MergePathsDialog unselected({"A", "B"}, {1, 2});
  // Row -1 clears the selection, leaving the three buttons with no entry to act on.
  unselected.GetList()->setCurrentRow(-1);
  for (QPushButton* button : {unselected.GetUpButton(), unselected.GetDownButton(), unselected.GetRemoveButton()})
    Click(button);
  EXPECT_EQ(Names(unselected), (std::vector<QString>{"A", "B"})) << "nothing selected, nothing changes";

  Click(unselected.GetCancelButton());
  EXPECT_EQ(unselected.result(), QDialog::Rejected);
  EXPECT_TRUE(unselected.GetReferences().empty());
}

}  // namespace
}  // namespace vorrel
