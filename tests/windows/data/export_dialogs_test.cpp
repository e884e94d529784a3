// Export Diagram Logic, Export Selection and Open Workbook, driven headless.
#include "windows/data/export_data_selection_dlg.h"
#include "windows/data/export_diagram_logic_dlg.h"
#include "windows/data/open_workbook_dlg.h"

#include "engine/data/recording_notice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Checks what the two export dialogs and the workbook chooser preselect, refuse and hand back. The
// tests build a dialog, call its slots and accept() directly or click with QTest, then read the
// result from the widgets and getters. Refusals land in a RecordingNotice instead of a message
// box. Column lists are compared through the integer codes kept under Qt::UserRole, in row order,
// so the position of a code in the vector is also its row.
std::vector<int> Codes(const QListWidget* list) {
  std::vector<int> codes;
  for (int i = 0; i < list->count(); ++i) codes.push_back(list->item(i)->data(Qt::UserRole).toInt());
  return codes;
}

// The index follows the order of the dialog's child objects, so adding or reordering line edits in
// the dialog shifts which field a test writes to.
QLineEdit* Edit(QDialog& dialog, int index) { return dialog.findChildren<QLineEdit*>().at(index); }

// The extension of the path picks the preselection: the .csv list holds codes 0 to 11, and only
// the blank column is left in Available.
TEST(ExportDiagramLogicDialog, PreselectsTwelveColumnsForTextAndElevenForAWorkbook) {
  EXPORT_DIAGRAM_LOGIC_DLG csv(ExportSettings{}, QStringLiteral("/tmp/plan.csv"));
  EXPECT_EQ(Codes(csv.ExportedList()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Codes(csv.AvailableList()), std::vector<int>{kColumnBlank});
  EXPECT_EQ(csv.ExportedList()->currentRow(), 0);
  EXPECT_TRUE(csv.RemoveButton()->isEnabled());  // DocumentName

  EXPORT_DIAGRAM_LOGIC_DLG workbook(ExportSettings{}, QStringLiteral("/tmp/plan.xls"));
  // The workbook list is the same sequence without code 8, which makes eleven.
  EXPECT_EQ(Codes(workbook.ExportedList()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}));
}

TEST(ExportDiagramLogicDialog, AddRemoveUpDownAndTheBlankColumn) {
  RecordingNotice notice;
  EXPORT_DIAGRAM_LOGIC_DLG dialog(ExportSettings{}, QStringLiteral("/tmp/plan.csv"), nullptr, &notice);
  QListWidget* exported = dialog.ExportedList();
  QListWidget* available = dialog.AvailableList();
  // BlankColumn is copied: it can be added twice.
  exported->setCurrentRow(1);
  // OnAdd puts the blank (code 12) behind the current exported row and makes the new row current.
  // From row 1 two calls give 0, 1, 12, 12, 2 and so on, and the OnRemove below hits a blank
  // without a new selection.
  available->setCurrentRow(0);
  dialog.OnAdd();
  dialog.OnAdd();
  EXPECT_EQ(Codes(exported), (std::vector<int>{0, 1, 12, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(available->count(), 1);
  // A blank entry is only deleted; another entry goes back to Available.
  dialog.OnRemove();
  const std::vector<int> afterRemove = Codes(exported);
  EXPECT_EQ(std::count(afterRemove.begin(), afterRemove.end(), 12), 1);
  EXPECT_EQ(available->count(), 1);
  // Code 0 is an ordinary column, so it moves back and is appended after the blank: Available
  // becomes 12, 0.
  exported->setCurrentRow(0);
  dialog.OnRemove();
  EXPECT_EQ(Codes(available), (std::vector<int>{12, 0}));
  // The mandatory columns cannot be removed.
  for (int code : {kColumnStep, kColumnBoxText, kColumnParent, kColumnOptions, kColumnNumOptions, kColumnLayer}) {
    const std::vector<int> codes = Codes(exported);
    exported->setCurrentRow(static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin()));
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled()) << code;
  }
  // The colour column is optional, so Remove has to come back on after the mandatory rows turned
  // it off.
  const std::vector<int> codes = Codes(exported);
  exported->setCurrentRow(static_cast<int>(std::find(codes.begin(), codes.end(), kColumnColor) - codes.begin()));
  EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
  // Up at the top and Down at the bottom do nothing.
  exported->setCurrentRow(0);
  // The list now starts 1, 12, 2. Up leaves it alone at row 0, while Down swaps the first two and
  // the current row follows the moved entry to row 1.
  const std::vector<int> before = Codes(exported);
  dialog.OnUp();
  EXPECT_EQ(Codes(exported), before);
  dialog.OnDown();
  EXPECT_EQ(Codes(exported)[0], before[1]);
  EXPECT_EQ(Codes(exported)[1], before[0]);
  EXPECT_EQ(exported->currentRow(), 1);
  exported->setCurrentRow(exported->count() - 1);
  dialog.OnDown();
  EXPECT_EQ(exported->currentRow(), exported->count() - 1);
  dialog.OnUp();
  EXPECT_EQ(exported->currentRow(), exported->count() - 2);
}

TEST(ExportDiagramLogicDialog, KeywordChecksAndOkFillTheSettings) {
  struct Case {
    const char* version;
    const char* start;
    const char* step;
    const char* next;
    const char* option;
    // An empty message marks the case that must be accepted.
    const char* message;
  };
  // Go and go clash, so the comparison ignores case. The second case shows that the version takes
  // part in it too, a single blank counts as empty, and " Begin " is stored trimmed.
  const Case cases[] = {
      {"V1", "Go", "go", "Next", "Alt", "All Keywords must be different. Please re-enter"},
      {"Next", "Begin", "S", "Next", "Alt", "All Keywords must be different. Please re-enter"},
      {"V1", "Begin", " ", "Next", "Alt", "Keyword field cannot be empty. Please re-enter"},
      {"V1", " Begin ", "S", "Next", "Alt", ""},
  };
  for (const Case& c : cases) {
    RecordingNotice notice;
    EXPORT_DIAGRAM_LOGIC_DLG dialog(ExportSettings{}, QStringLiteral("/tmp/plan.csv"), nullptr, &notice);
    const char* texts[] = {c.version, c.start, c.step, c.next, c.option};
    // The five line edits are filled by position, in the same order as the texts: version, start,
    // step, next, option.
    for (int i = 0; i < 5; ++i) Edit(dialog, i)->setText(QString::fromUtf8(texts[i]));
    dialog.accept();
    if (*c.message) {
      EXPECT_EQ(notice.messages, QStringList{QString::fromUtf8(c.message)}) << c.start;
      // A QDialog that was never finished reports Rejected, so this shows that accept() stopped
      // before closing. The settings must then still hold their default start keyword.
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(dialog.GetSettings().startKeyword, QStringLiteral("START"));
    } else {
      EXPECT_TRUE(notice.messages.isEmpty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      const ExportSettings& settings = dialog.GetSettings();
      EXPECT_EQ(settings.startKeyword, QStringLiteral("Begin"));
      EXPECT_EQ(settings.stepKeyword, QStringLiteral("S"));
      EXPECT_EQ(settings.continueKeyword, QStringLiteral("Next"));
      EXPECT_EQ(settings.optionKeyword, QStringLiteral("Alt"));
      EXPECT_EQ(settings.version, QStringLiteral("V1"));
      EXPECT_EQ(settings.columns.size(), 12u);
      EXPECT_EQ(settings.allLayers, 0);
    }
  }
}

TEST(ExportSelectionDialog, RadioButtonsRangeTextAndTheLayerList) {
  QList<int> layers;
  RecordingNotice notice;
  // The dialog keeps a reference to the caller's list and fills it only when accept() succeeds.
  EXPORT_DATA_SELECTION_DLG dialog(layers, nullptr, &notice);
  EXPECT_EQ(dialog.GetChoice(), EXPORT_DATA_SELECTION_DLG::kNoChoice);
  EXPECT_FALSE(dialog.RangeEdit()->isEnabled());
  QTest::mouseClick(dialog.Button(EXPORT_DATA_SELECTION_DLG::kSelectedLayers), Qt::LeftButton);
  EXPECT_TRUE(dialog.RangeEdit()->isEnabled());
  // A semicolon is no separator here, so the text is refused and the list stays empty.
  dialog.RangeEdit()->setText(QStringLiteral("2;4-6"));
  dialog.accept();
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().startsWith(QStringLiteral("Please Enter layer numbers")));
  EXPECT_TRUE(layers.isEmpty());
  // Layer numbers are typed from one and stored from zero: 2,4-6 becomes 1, 3, 4, 5. Blanks around
  // the text do no harm.
  dialog.RangeEdit()->setText(QStringLiteral(" 2,4-6 "));
  dialog.accept();
  EXPECT_EQ(layers, (QList<int>{1, 3, 4, 5}));
  EXPECT_EQ(dialog.GetChoice(), EXPORT_DATA_SELECTION_DLG::kSelectedLayers);
  QTest::mouseClick(dialog.Button(EXPORT_DATA_SELECTION_DLG::kAllLayers), Qt::LeftButton);
  EXPECT_FALSE(dialog.RangeEdit()->isEnabled());
  EXPECT_EQ(dialog.GetChoice(), EXPORT_DATA_SELECTION_DLG::kAllLayers);
}

TEST(OpenWorkbookDialog, ListsSelectFirstEntriesAndAnEmptyListGivesMinusOne) {
  OPEN_WORKBOOK_DLG dialog({"Sales", "Stock"}, {"Entire Worksheet", "Steps"});
  EXPECT_EQ(dialog.WorksheetList()->count(), 2);
  EXPECT_EQ(dialog.WorksheetList()->currentIndex(), 0);
  dialog.NamedRangeList()->setCurrentIndex(1);
  dialog.accept();
  EXPECT_EQ(dialog.GetWorksheetIndex(), 0);
  EXPECT_EQ(dialog.GetNamedRangeIndex(), 1);

  // A combo box without entries has the current index -1, and that value is passed on for the
  // worksheet, so callers must expect it.
  OPEN_WORKBOOK_DLG empty({}, {"Entire Worksheet"});
  empty.accept();
  EXPECT_EQ(empty.GetWorksheetIndex(), -1);
  EXPECT_EQ(empty.GetNamedRangeIndex(), 0);
}

}  // namespace
}  // namespace vorrel::test
