// The dialogs of the output and Analyzer commands: what they offer and what
// they give back on OK, and the Analyzer's tool windows opened through the
// window list.

#include "engine/view/window_list.h"
#include "windows/analyzer/analyzer_tool_windows.h"
#include "windows/analyzer/probabilities_dialog.h"
#include "windows/analyzer/select_fields_dialog.h"
#include "windows/analyzer/start_end_boxes_dialog.h"
#include "windows/analyzer/what_if_dialog.h"
#include "windows/document/preview_box_info_dialog.h"
#include "windows/document/print_box_info_dlg.h"
#include "windows/widgets/sheet_widget.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Every case asks for all three kinds, while the exist flags differ. With notes and attachments
// present but no data, the data box must come up disabled and the returned choice must have data
// off, although it went in ticked.
TEST(OutputDialogs, PrintBoxInformationEnablesOnlyTheKindsThatExist) {
  struct Case {
    bool notes, data, attachments;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, false}}) {
    DocumentDialogs::BoxInformationChoice choice;
    choice.notesExist = c.notes;
    choice.dataExist = c.data;
    choice.attachmentsExist = c.attachments;
    // All ticks go in set, so one that comes back cleared was cleared by the dialog or by the test
    // itself.
    choice.notes = choice.data = choice.attachments = true;
    PrintBoxInfoDialog dialog(choice);
    EXPECT_EQ(dialog.NotesBox()->isEnabled(), c.notes);
    EXPECT_EQ(dialog.DataBox()->isEnabled(), c.data);
    EXPECT_EQ(dialog.AttachmentsBox()->isEnabled(), c.attachments);
    EXPECT_EQ(dialog.NotesBox()->isChecked(), c.notes) << "a kind that does not exist is not ticked";
    if (c.notes) dialog.NotesBox()->setChecked(false);
    const DocumentDialogs::BoxInformationChoice chosen = dialog.GetChoice();
    // This holds in every case: either notes do not exist and were never ticked, or the line above
    // has just unticked them.
    EXPECT_FALSE(chosen.notes);
    EXPECT_EQ(chosen.data, c.data);
    // The exist flags pass through the dialog unchanged; only the ticks are the user's answer.
    EXPECT_EQ(chosen.notesExist, c.notes);
  }
}

TEST(OutputDialogs, PreviewShowsTheBoxInformationFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("info.txt");
  const QString text = QStringLiteral("Box Information for x\r\n1,\"Boss\"\r\n");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // size() counts 16-bit units, so the byte count is twice that.
  file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  // Closing flushes QFile's buffer; the dialog opens the file by its path and could otherwise find
  // it incomplete.
  file.close();
  PreviewBoxInfoDialog dialog(5);
  dialog.SetDataFile(path);
  dialog.Fill();
  // The heading line takes no cells. The record after it lands in row 2, where the unquoted 1 is
  // column 1 and Boss column 2.
  EXPECT_EQ(dialog.GetSheet()->GetCellText(2, 2), "Boss");
  EXPECT_TRUE(dialog.GetTemplatePath().endsWith("vrl6_ND.xls"));
}

TEST(OutputDialogs, SelectFieldsGivesBackWhatWasChosen) {
  // Names and flags pair by position, so only Time starts unticked.
  SelectFieldsDialog fields({"Cost", "Time", "Owner"}, {1, 0, 1});
  ASSERT_EQ(fields.FieldList()->count(), 3);
  EXPECT_EQ(fields.FieldList()->item(1)->checkState(), Qt::Unchecked);
  fields.FieldList()->item(0)->setCheckState(Qt::Unchecked);
  fields.FieldList()->item(1)->setCheckState(Qt::Checked);
  // Cost went off and Time on, while Owner was left alone: 1, 0, 1 becomes 0, 1, 1.
  EXPECT_EQ(fields.GetVisibility(), (QList<quint8>{0, 1, 1}));
  SelectFieldsDialog uneven({"Cost", "Time", "Owner"}, {1, 0});
  EXPECT_EQ(uneven.FieldList()->count(), 0) << "names and flags that do not pair list nothing";
  // The two flags come back as they were given, so a caller that stores the result loses nothing.
  EXPECT_EQ(uneven.GetVisibility(), (QList<quint8>{1, 0}));
}

TEST(OutputDialogs, TheAnalyzersToolWindowsOpenOnceEach) {
  WindowList list;
  // Registration has to come first, since the list creates these windows by id.
  RegisterAnalyzerToolWindows(list);
  for (int id : {kStartEndBoxesWindow, kProbabilitiesWindow, kWhatIfWindow}) {
    ToolWindow* window = list.FindOrCreate(id, nullptr, nullptr);
    // Each id must yield its own dialog class. The cast of a null window is null too, so a window
    // that was not created also fails here.
    const bool expected = id == kStartEndBoxesWindow   ? dynamic_cast<StartEndBoxesDialog*>(window) != nullptr
                          : id == kProbabilitiesWindow ? dynamic_cast<ProbabilitiesDialog*>(window) != nullptr
                                                       : dynamic_cast<WhatIfDialog*>(window) != nullptr;
    EXPECT_TRUE(expected) << id;
    EXPECT_EQ(list.FindOrCreate(id, nullptr, nullptr), window) << "the open window is reused";
    list.Close(id);
  }
}

}  // namespace
}  // namespace vorrel::test
