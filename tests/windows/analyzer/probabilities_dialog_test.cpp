/*
 * Checks the window that edits the percentages and group numbers of a box's outgoing connections.
 * The tests select a box through a broadcast message, type into grid cells and read back either
 * the cells, which hold the edits, or the line objects, which change at Apply. Covered are the
 * messages shown when there is nothing to distribute, the balancing of rows around the typed one,
 * refused input, the marking of boxes whose sum is off, undo and the movement between boxes.
 * Notices go to a recorder, so refusals can be counted.
 */
#include "windows/analyzer/probabilities_dialog.h"

#include "../../engine/data/recording_notice.h"
#include "engine/app/dialog_rect_map.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/branch_record.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"
#include "engine/platform/window_messages.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/grid_ctrl.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorrel {
namespace {

using test::RecordingNotice;

// The window on a document of its own instead of the main window's.
class DocumentProbabilities : public ProbabilitiesDialog {
 public:
  DocumentProbabilities(CZorbDoc* document, UserNotice* notice)
      : ProbabilitiesDialog(nullptr, notice), m_document(document) {}

 protected:
  // A virtual call made while the base constructor runs does not reach this override, so
  // m_document is not read before it is set.
  CZorbDoc* FindActiveDocument() const override { return m_document; }

 private:
  CZorbDoc* m_document;
};

// "Start." goes on to "Late?" and jumps to "Done."; "Late?" has two
// branches, "Way?" three; the others have one line or none.
class ProbabilitiesDialogTest : public ::testing::Test {
 protected:
  ProbabilitiesDialogTest() {
    document.OnNewDocument();
    Controller().SetScriptAndApply(
        QStringLiteral("Title\r\n\r\n[HEAD]\r\nStart.\r\n[GOTO = E]\r\nLate?\r\n\t(Yes) Home.\r\n\t(No) Work.\r\n"
                       "Way?\r\n\t(A) Left.\r\n\t(B) Right.\r\n\t(C) Straight.\r\n[LABEL = E]\r\nDone.\r\n"));
    // Recording starts after the script is in, so the newest undo step in a test comes from the
    // test's own edits.
    Controller().GetUndoManager().OpenSnapshotFile();
    Controller().GetUndoManager().SetRecording(true);
    window.resize(600, 300);
  }
  // The rectangle map outlives the fixture; emptying it keeps a window position from reaching the
  // next test.
  ~ProbabilitiesDialogTest() override { GetDialogRectMap().RemoveAll(); }
  ViewController& Controller() { return document.GetViewController(); }
  Box* Named(const QString& text) {
    for (Box* box : Controller().GetModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  // The count travels in wParam apart from the object, so a test can announce several selected
  // objects. Taking a DiagramObject* makes a Box* convert to its base before the cast to an
  // integer, which keeps no type.
  void Select(DiagramObject* object, int count = 1) {
    Controller().GetSelection().SelectObject(object, 0);
    window.OnMessage(kMsgSelectionBroadcast, count, reinterpret_cast<LPARAM>(object));
  }
  // Types the text into the cell as the user would.
  void Type(int row, int col, const QString& text) {
    GridCtrl* grid = window.GetGrid();
    // The editor is used only after EditCell has opened it. A failed ASSERT leaves this helper but
    // not the test that called it.
    ASSERT_TRUE(grid->EditCell(row, col)) << row << "," << col;
    grid->GetEditor()->setText(text);
    grid->EndEditing();
  }
  // The texts on show, pending edits included, as opposed to what Stored() reads from the lines.
  std::vector<QString> Percentages() const {
    std::vector<QString> texts;
    for (int row = 1; row < window.GetGrid()->GetRowCount(); ++row)
      texts.push_back(window.GetGrid()->GetItemText(row, ProbabilitiesDialog::kProbabilityColumn));
    return texts;
  }
  // The stored percentages of the box's lines, connector lines first, read
  // from the lines themselves.
  std::vector<int> Stored(Box* box) {
    std::vector<int> values;
    // Lines that are hidden or lead to a hidden box are left out, so the result shrinks when a
    // target box is hidden.
    for (LineList* lines : {Controller().GetModel()->GetConnectorLines(), Controller().GetModel()->GetGotoLines()})
      for (ConnectorLine* l = lines->FindByStartBox(box); l; l = lines->FindNextByStartBox(box))
        if (l->IsVisible() && l->GetEndBox()->IsVisible()) values.push_back(l->GetProbability());
    return values;
  }
  // -1 stands for a box without a branch record, to tell it from a record that is consistent (0).
  int Unbalanced(Box* box) { return box->GetBranchRecord() ? box->GetBranchRecord()->IsInconsistent() : -1; }

  CZorbDoc document;
  RecordingNotice notice;
  // Comes last because it takes the addresses of the two members above; it is also destroyed
  // before them.
  DocumentProbabilities window{&document, &notice};
};

TEST_F(ProbabilitiesDialogTest, BoxesWithoutTwoConnectionsShowWhyInsteadOfTheGrid) {
  struct Case {
    const char* box;
    int count;
    const char* message;
  };
  // The second case passes a real box together with a count of 2: several selected objects are
  // treated like none.
  const Case cases[] = {
      {nullptr, 0, "No box selected."},
      {"Way?", 2, "No box selected."},
      {"Done.", 1, "Box has no outgoing connections."},
      {"Home.", 1, "Box has only one outgoing connection."},
  };
  for (const Case& c : cases) {
    Select(c.box ? Named(QString::fromLatin1(c.box)) : nullptr, c.count);
    EXPECT_TRUE(window.GetMessageText()->text().contains(QString::fromLatin1(c.message))) << c.box;
    EXPECT_TRUE(window.GetGrid()->isHidden()) << c.box;
    EXPECT_FALSE(window.GetEqualizeButton()->isEnabled()) << c.box;
  }

  Select(Named(QStringLiteral("Way?")));
  EXPECT_FALSE(window.GetGrid()->isHidden());
  EXPECT_TRUE(window.GetMessageText()->isHidden());
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(", Way?"))) << window.windowTitle().toStdString();
  ASSERT_EQ(window.GetGrid()->GetRowCount(), 4);
  EXPECT_EQ(window.GetGrid()->GetItemText(2, ProbabilitiesDialog::kNextStepColumn), "(B) Right.");
  // The lines hold whole percentages, so three equal branches start at 33 and not at 33.33.
  EXPECT_EQ(Percentages(), (std::vector<QString>{"33.00", "33.00", "33.00"}));
  EXPECT_FALSE(window.GetGrid()->IsCellEditable(1, ProbabilitiesDialog::kNextStepColumn));
  EXPECT_TRUE(window.GetGrid()->IsCellEditable(1, ProbabilitiesDialog::kProbabilityColumn));
  EXPECT_FALSE(window.GetApplyButton()->isEnabled());
}

TEST_F(ProbabilitiesDialogTest, TypingBalancesTheRowsAroundTheEditedOne) {
  Select(Named(QStringLiteral("Way?")));
  struct Step {
    int row;
    const char* typed;
    std::vector<QString> shown;
  };
  // The steps build on one another, as a typed row stays fixed. After 50, the other 50 is split
  // into 25 and 25. Typing 30 in row 2 leaves 100 - 50 - 30 = 20 for row 3. At 40 in row 3 no free
  // row remains, so rows 1 and 2 share 60. Then 90 with the fixed 40 would make 130, so the other
  // two share 10, and 80 after 90 leaves 20 to share.
  const Step steps[] = {
      {1, "50", {"50.00", "25.00", "25.00"}},
      {2, "30", {"50.00", "30.00", "20.00"}},
      {3, "40", {"30.00", "30.00", "40.00"}},  // all fixed: the others give way
      {1, "90", {"90.00", "5.00", "5.00"}},  // the fixed rows exceed 100
      {2, "80", {"10.00", "80.00", "10.00"}},
  };
  for (const Step& s : steps) {
    Type(s.row, ProbabilitiesDialog::kProbabilityColumn, QString::fromLatin1(s.typed));
    EXPECT_EQ(Percentages(), s.shown) << s.row << " " << s.typed;
  }
  EXPECT_TRUE(window.GetApplyButton()->isEnabled());

  window.GetEqualizeButton()->click();
  EXPECT_EQ(Percentages(), (std::vector<QString>{"33.33", "33.33", "33.33"}));

  window.GetBalanceCheck()->setChecked(false);
  // The other rows stay as they are although the sum is now 136.66.
  Type(1, ProbabilitiesDialog::kProbabilityColumn, "70");
  EXPECT_EQ(Percentages(), (std::vector<QString>{"70.00", "33.33", "33.33"})) << "without balancing";
}

TEST_F(ProbabilitiesDialogTest, CellTextsOutsideTheirRangeAreRefusedAndRestored) {
  Select(Named(QStringLiteral("Late?")));
  struct Case {
    int col;
    QString typed;
    QString kept;
    const char* message;
  };
  // 300 nines are far beyond any built-in integer type but still below the largest double, about
  // 1.8e308.
  const QString huge(300, u'9');
  // Each case starts from what the one before left: "12abc" is read as its leading 12, "0"
  // replaces it, and the refused texts then bring back 0.00. -1 counts as a number out of range,
  // not as text without digits. In the group column 255 is the largest value taken.
  const Case cases[] = {
      {ProbabilitiesDialog::kProbabilityColumn, "12abc", "12.00", nullptr},
      {ProbabilitiesDialog::kProbabilityColumn, "0", "0.00", nullptr},
      {ProbabilitiesDialog::kProbabilityColumn, "abc", "0.00", "Only digits"},
      {ProbabilitiesDialog::kProbabilityColumn, "", "0.00", "Only digits"},
      {ProbabilitiesDialog::kProbabilityColumn, "101", "0.00", "between 0 and 100"},
      {ProbabilitiesDialog::kProbabilityColumn, "-1", "0.00", "between 0 and 100"},
      {ProbabilitiesDialog::kProbabilityColumn, huge, "0.00", "between 0 and 100"},
      {ProbabilitiesDialog::kGroupColumn, "255", "255", nullptr},
      {ProbabilitiesDialog::kGroupColumn, "256", "255", "between 0 and 255"},
      {ProbabilitiesDialog::kGroupColumn, "x7", "255", "Only digits"},
  };
  window.GetBalanceCheck()->setChecked(false);
  for (const Case& c : cases) {
    // Cleared for each case, so the count below is 1 for a refused text and 0 for an accepted one.
    notice.messages.clear();
    Type(1, c.col, c.typed);
    EXPECT_EQ(window.GetGrid()->GetItemText(1, c.col), c.kept) << c.typed.left(10).toStdString();
    ASSERT_EQ(notice.messages.size(), c.message ? 1 : 0) << c.typed.left(10).toStdString();
    if (c.message) {
      EXPECT_TRUE(notice.messages[0].contains(QString::fromLatin1(c.message)));
    }
  }
  // GetRows() has no header entry, so grid row 1 is element 0. The refused texts did not reach it
  // either.
  EXPECT_EQ(window.GetRows()[0].group, 255);
  EXPECT_EQ(window.GetRows()[0].probability, 0.0);
}

TEST_F(ProbabilitiesDialogTest, ApplyStoresWholePercentagesAndMarksSumsOutsideNinetyNineToHundred) {
  Box* way = Named(QStringLiteral("Way?"));
  Box* late = Named(QStringLiteral("Late?"));
  Select(way);
  // Three times 33.33 is stored as three times 33, which is why a sum of 99 must not be marked.
  window.GetEqualizeButton()->click();
  window.GetApplyButton()->click();
  EXPECT_EQ(Stored(way), (std::vector<int>{33, 33, 33}));
  EXPECT_EQ(Unbalanced(way), 0) << "99 counts as balanced";
  EXPECT_FALSE(window.GetApplyButton()->isEnabled());

  struct Case {
    const char* first;
    const char* second;
    int unbalanced;
  };
  // The sums are 98, 99, 100 and 101: both ends of the accepted range and the first whole number
  // beyond each.
  const Case cases[] = {{"49", "49", 1}, {"49", "50", 0}, {"40", "60", 0}, {"61", "40", 1}};
  // With balancing on, 49 in one of the two rows would set the other to 51, and no wrong sum could
  // be typed.
  window.GetBalanceCheck()->setChecked(false);
  Select(late);
  for (const Case& c : cases) {
    Type(1, ProbabilitiesDialog::kProbabilityColumn, QString::fromLatin1(c.first));
    Type(2, ProbabilitiesDialog::kProbabilityColumn, QString::fromLatin1(c.second));
    Type(2, ProbabilitiesDialog::kGroupColumn, "7");
    window.Apply();
    EXPECT_EQ(Unbalanced(late), c.unbalanced) << c.first << "+" << c.second;
  }
  ASSERT_NE(late->GetBranchRecord(), nullptr);
  // GetGroup counts the lines from 0, so index 1 is grid row 2.
  EXPECT_EQ(late->GetBranchRecord()->GetGroup(1), 7);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoChangeProbability);

  // Undo brings the percentages of before the last Apply back.
  Controller().UndoRedo(nullptr, 0);
  // The last Apply wrote 61 and 40, the one before it 40 and 60; one undo goes back by one Apply.
  // The box is looked up again, so the check does not rely on the undo keeping the same object.
  EXPECT_EQ(Stored(Named(QStringLiteral("Late?"))), (std::vector<int>{40, 60}));
}

TEST_F(ProbabilitiesDialogTest, ABoxWhoseConnectionsChangedIsNotWritten) {
  Box* way = Named(QStringLiteral("Way?"));
  Select(way);
  window.GetEqualizeButton()->click();
  Type(1, ProbabilitiesDialog::kProbabilityColumn, "80");
  // Taken before the box is hidden, since Stored() leaves hidden targets out.
  const std::vector<int> before = Stored(way);
  // The window still has three rows from the selection, while the box now has two visible
  // connections. Rows and lines no longer match one to one, so Apply has to leave the lines as
  // they are.
  Named(QStringLiteral("Straight."))->GetFormat().SetVisible(false);
  window.Apply();
  EXPECT_EQ(Stored(way).size(), 2u);
  Named(QStringLiteral("Straight."))->GetFormat().SetVisible(true);
  EXPECT_EQ(Stored(way), before);
}

TEST_F(ProbabilitiesDialogTest, SumGroupBelongsToDecisionBoxesOnly) {
  Box* start = Named(QStringLiteral("Start."));
  Box* late = Named(QStringLiteral("Late?"));
  Select(start);
  ASSERT_EQ(window.GetGrid()->GetRowCount(), 3) << "a line and a jump";
  EXPECT_FALSE(window.GetSumGroupCheck()->isEnabled());
  Select(late);
  ASSERT_TRUE(window.GetSumGroupCheck()->isEnabled());
  EXPECT_FALSE(window.GetSumGroupCheck()->isChecked());
  // click() emits clicked as a user's click does, which setChecked() would not.
  window.GetSumGroupCheck()->click();
  EXPECT_TRUE(window.GetApplyButton()->isEnabled());
  window.Apply();
  EXPECT_EQ(late->GetFormat().Get(BoxFormat::Field::AnalyzerFlag), 1);
  // Going to another box and back makes the window read the flag from the box again.
  Select(start);
  Select(late);
  EXPECT_TRUE(window.GetSumGroupCheck()->isChecked());
}

TEST_F(ProbabilitiesDialogTest, NavigationAppliesFirstAndFindsUnbalancedBoxesAround) {
  Box* start = Named(QStringLiteral("Start."));
  Box* late = Named(QStringLiteral("Late?"));
  Box* way = Named(QStringLiteral("Way?"));
  window.GetBalanceCheck()->setChecked(false);
  Select(start);
  EXPECT_FALSE(window.GetPreviousButton()->isEnabled());
  EXPECT_TRUE(window.GetNextButton()->isEnabled());
  EXPECT_FALSE(window.GetNextUnbalancedButton()->isEnabled());

  // This edit is still pending when Next is clicked, and moving on has to store it.
  Type(1, ProbabilitiesDialog::kProbabilityColumn, "10");
  window.GetNextButton()->click();
  EXPECT_EQ(window.GetBox(), late);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), late);
  EXPECT_EQ(Stored(start)[0], 10) << "the box left was applied";
  EXPECT_EQ(Unbalanced(start), 1);

  window.GetNextButton()->click();
  EXPECT_EQ(window.GetBox(), way);
  EXPECT_FALSE(window.GetNextButton()->isEnabled()) << "no box with branches after the last";
  // 33 + 90 + 33 makes 156. The click below first applies this and then searches on from here,
  // past the last box.
  Type(2, ProbabilitiesDialog::kProbabilityColumn, "90");
  window.GetNextUnbalancedButton()->click();
  EXPECT_EQ(window.GetBox(), start) << "the search goes round to the first box";
  EXPECT_EQ(Unbalanced(way), 1);

  // Late? lies between the two and is passed over because it is not marked as unbalanced.
  window.GetNextUnbalancedButton()->click();
  EXPECT_EQ(window.GetBox(), way);
  // Previous goes by branches and not by balance, so this time Late? is reached.
  window.GetPreviousButton()->click();
  EXPECT_EQ(window.GetBox(), late);

  // Once every box adds up, the search finds nothing and stays.
  Select(start);
  window.GetEqualizeButton()->click();
  window.Apply();
  Select(way);
  window.GetEqualizeButton()->click();
  window.Apply();
  EXPECT_FALSE(window.GetNextUnbalancedButton()->isEnabled());
  // Called directly because click() does nothing on a disabled button.
  window.GoToNextUnbalancedBox();
  EXPECT_EQ(window.GetBox(), way);
}

}  // namespace
}  // namespace vorrel
