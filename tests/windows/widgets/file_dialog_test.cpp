// The program's file dialog with its option panels, driven as the user
// drives it: filters chosen, names typed, check boxes clicked, OK.

#include "windows/widgets/file_dialog.h"

#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"
#include "support/file_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class FileDialogTest : public ::testing::Test {
 protected:
  // The settings and the current runner are shared by the whole program, so each test puts them
  // back for the next one.
  void TearDown() override {
    GetFileDialogSettings() = FileDialogSettings();
    FileDialogRunner::SetCurrent(nullptr);
  }
  // These are the object names that Qt gives the widgets of its own file dialog. A native dialog
  // has no such children, and the search would then return null.
  static QComboBox* FilterCombo(QFileDialog& dialog) { return dialog.findChild<QComboBox*>("fileTypeCombo"); }
  static QLineEdit* NameEdit(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>("fileNameEdit"); }
  // Chooses the one-based filter as the user does, through the type box.
  static void ChooseFilter(FILE_DIALOG& dialog, int n) {
    QComboBox* combo = FilterCombo(dialog);
    ASSERT_NE(combo, nullptr);
    // Setting the index from code does not send the activated signals, which Qt keeps for choices
    // made by the user, so both are sent by hand. Filter 2 is item 1 of the box.
    combo->setCurrentIndex(n - 1);
    emit combo->activated(n - 1);
    emit combo->textActivated(combo->itemText(n - 1));
    ASSERT_EQ(dialog.GetFilterIndex(), n);
  }
  // Builds the dialog without showing it: a saving dialog for the export kind and an opening one
  // for the others. The template has to be set before the mode, which is taken from it, and the
  // panel's controls are looked up after OnInitDialog.
  static std::unique_ptr<FILE_DIALOG> Make(int kind, int templateId, const QString& name = QString()) {
    auto dialog = std::make_unique<FILE_DIALOG>(kind != FileFilterList::kExportDocument, QString(), name, 0x246,
                                                FileFilterList(kind).GetFilterText());
    dialog->SetTemplate(templateId);
    dialog->SetModeFromTemplate();
    dialog->OnInitDialog();
    return dialog;
  }
  // Made anew for each test and removed with its files afterwards.
  QTemporaryDir folder;
};

TEST_F(FileDialogTest, FiltersFollowTheTableAndTheModeTheTemplate) {
  const auto dialog = Make(FileFilterList::kExportDocument, FILE_DIALOG::kExportTemplate);
  // Qt shows the descriptions with single blanks; the order is the table's.
  ASSERT_EQ(dialog->nameFilters().size(), 13);
  EXPECT_EQ(dialog->nameFilters().at(1), QStringLiteral("Text Files (*.txt)"));
  EXPECT_EQ(dialog->nameFilters().at(4), QStringLiteral("Datasheet (*.xls)"));
  EXPECT_EQ(dialog->GetFilterExtensions().mid(0, 3), QStringList({"vrl", "txt", "csv"}));
  EXPECT_EQ(dialog->GetMode(), FILE_DIALOG::kExportMode);
  EXPECT_EQ(Make(FileFilterList::kBatchDocuments, FILE_DIALOG::kBatchTemplate)->GetMode(), FILE_DIALOG::kBatchMode);
  EXPECT_EQ(Make(FileFilterList::kOpenAnyDocument, FILE_DIALOG::kImportTemplate)->GetMode(), FILE_DIALOG::kImportMode);
  // An unknown template number is not an error: the mode comes out as export.
  EXPECT_EQ(Make(FileFilterList::kOpenAnyDocument, 999)->GetMode(), FILE_DIALOG::kExportMode);
}

TEST_F(FileDialogTest, ExportFiltersRenameTheInitialNameAndOnlyPositionsFourAndFiveSetTheDatasheetFlag) {
  const auto dialog = Make(FileFilterList::kExportDocument, FILE_DIALOG::kExportTemplate, folder.filePath("plan.vrd"));
  QWidget* perPage = dialog->GetControl(FILE_DIALOG::kOutputFilePerPageBox);
  ASSERT_NE(perPage, nullptr);
  EXPECT_EQ(NameEdit(*dialog)->text(), QStringLiteral("plan.vrl"));
  // Asks for hidden rather than visible, because a child of a window that has not been shown does
  // not count as visible in any case.
  EXPECT_TRUE(perPage->isHidden());
  // The steps run in order on one dialog, so the flag carries over. Filter 5 sets it to 1, filter
  // 7 leaves it at 1, filter 4 clears it, and filter 9 leaves it at 0. The name changes its
  // extension at every step, and the per-page box shows for the two picture formats.
  const struct {
    int filter;
    int datasheet;
    const char* name;
    bool perPage;
  } steps[] = {{2, 0, "plan.txt", false},
               {5, 1, "plan.xls", false},
               {7, 1, "plan.jpg", true},
               {4, 0, "plan.xls", false},
               {9, 0, "plan.png", true}};
  for (const auto& s : steps) {
    ChooseFilter(*dialog, s.filter);
    EXPECT_EQ(dialog->GetDatasheetChosen(), s.datasheet) << s.filter;
    EXPECT_EQ(NameEdit(*dialog)->text(), QLatin1StringView(s.name)) << s.filter;
    EXPECT_EQ(!perPage->isHidden(), s.perPage) << s.filter;
  }
}

TEST_F(FileDialogTest, EachPanelCheckBoxSetsItsSwitch) {
  const struct {
    int kind;
    int templateId;
    int box;
    // A pointer to a member lets one loop check four different switches of the shared settings.
    int FileDialogSettings::*setting;
  } cases[] = {
      {FileFilterList::kExportDocument, FILE_DIALOG::kExportTemplate, FILE_DIALOG::kOutputFilePerPageBox,
       &FileDialogSettings::outputFilePerPage},
      {FileFilterList::kBatchDocuments, FILE_DIALOG::kBatchTemplate, FILE_DIALOG::kDrillDownBox,
       &FileDialogSettings::drillDown},
      {FileFilterList::kBatchDocuments, FILE_DIALOG::kBatchTemplate, FILE_DIALOG::kKeepDocumentsOpenedBox,
       &FileDialogSettings::keepDocumentsOpened},
      {FileFilterList::kOpenAnyDocument, FILE_DIALOG::kImportTemplate, FILE_DIALOG::kConvertOptionBoxesBox,
       &FileDialogSettings::convertOptionBoxesToLineText},
  };
  for (const auto& c : cases) {
    const auto dialog = Make(c.kind, c.templateId);
    auto* box = qobject_cast<QCheckBox*>(dialog->GetControl(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    EXPECT_TRUE(box->isChecked()) << c.box;
    // The box for keeping documents opened starts greyed with the first batch type, and a click on
    // a disabled box does nothing, so it is enabled by force.
    box->setEnabled(true);
    // The box starts checked, so the first click clears the switch to 0 and the second sets it
    // back to 1.
    box->click();
    EXPECT_EQ(GetFileDialogSettings().*c.setting, 0) << c.box;
    box->click();
    EXPECT_EQ(GetFileDialogSettings().*c.setting, 1) << c.box;
  }
}

// Type 0 is chosen at the start, so the box must be grey before any choice is made. Going to type
// 2 and back shows that the state follows the combo box both ways.
TEST_F(FileDialogTest, KeepDocumentsOpenedIsGreyedForOpenDocument) {
  const auto dialog = Make(FileFilterList::kBatchDocuments, FILE_DIALOG::kBatchTemplate);
  auto* combo = qobject_cast<QComboBox*>(dialog->GetControl(FILE_DIALOG::kBatchTypeCombo));
  QWidget* keep = dialog->GetControl(FILE_DIALOG::kKeepDocumentsOpenedBox);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("OpenDocument"));
  EXPECT_EQ(dialog->GetBatchType(), 0);
  EXPECT_FALSE(keep->isEnabled());
  combo->setCurrentIndex(2);
  EXPECT_EQ(dialog->GetBatchType(), 2);
  EXPECT_TRUE(keep->isEnabled());
  combo->setCurrentIndex(0);
  EXPECT_FALSE(keep->isEnabled());
}

// Filter 1 is in force at the start and hides the switch, filter 2 shows it and filter 3 hides it
// again.
TEST_F(FileDialogTest, TheImportSwitchShowsForOldReleaseFilesOnly) {
  const auto dialog = Make(FileFilterList::kOpenAnyDocument, FILE_DIALOG::kImportTemplate);
  QWidget* convert = dialog->GetControl(FILE_DIALOG::kConvertOptionBoxesBox);
  EXPECT_TRUE(convert->isHidden());
  ChooseFilter(*dialog, 2);
  EXPECT_FALSE(convert->isHidden());
  ChooseFilter(*dialog, 3);
  EXPECT_TRUE(convert->isHidden());
}

TEST_F(FileDialogTest, FileOpenThroughTheRealDialogSplitsTheChosenFiles) {
  ASSERT_TRUE(test::WriteFileBytes(folder.filePath("a.vrd"), "x"));
  ASSERT_TRUE(test::WriteFileBytes(folder.filePath("b.txt"), "x"));
  FileDialogWindowRunner runner;
  FileDialogRunner::SetCurrent(&runner);
  bool seen = false;
  // Queued before the dialog opens, because RunOpenDialog does not return until the dialog closes.
  // The lambda runs inside the dialog's own event loop, while the locals it refers to are still
  // alive.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<FILE_DIALOG*>(QApplication::activeModalWidget());
    // Without this flag a lambda that did not find the dialog would skip its checks unnoticed.
    if (!dialog) return;
    seen = true;
    EXPECT_EQ(dialog->GetMode(), FILE_DIALOG::kImportMode);
    dialog->setDirectory(folder.path());
    // Several files are typed as quoted names with a blank between them. They must come back as
    // full paths in the same order.
    NameEdit(*dialog)->setText(QStringLiteral("\"a.vrd\" \"b.txt\""));
    // QFileDialog makes accept protected while QDialog has it public. The cast allows the call,
    // which as a virtual one still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
  });
  FileFilterList list(FileFilterList::kOpenAnyDocument);
  ASSERT_TRUE(list.RunOpenDialog(QStringLiteral("Open")));
  EXPECT_TRUE(seen);
  EXPECT_EQ(list.m_files, QStringList({folder.filePath("a.vrd"), folder.filePath("b.txt")}));
  EXPECT_TRUE(list.m_rejected.isEmpty());

  // The second run is cancelled, and the false result is how the caller learns of it.
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) qobject_cast<QDialog*>(dialog)->reject();
  });
  EXPECT_FALSE(list.RunOpenDialog(QString()));
}

}  // namespace
}  // namespace vorrel
