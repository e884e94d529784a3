// What FileFilterList asks of its file dialogs and makes of their answers.

#include "engine/util/file_dialog_runner.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Takes the place of the real dialogs: it records each request for later checks and returns the
// answer the test has prepared, so no window is needed.
class ScriptedRunner : public FileDialogRunner {
 public:
  FileDialogResult Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::vector<FileDialogRequest> requests;
  FileDialogResult answer;
};

class FileFilterDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The current runner is global and points into this fixture.
    FileDialogRunner::SetCurrent(&runner);
  }
  // Undoes both global changes: the runner pointer would dangle once the fixture is gone, and
  // changed dialog settings would carry over into the next test.
  void TearDown() override {
    FileDialogRunner::SetCurrent(nullptr);
    GetFileDialogSettings() = FileDialogSettings();
  }
  // Creates an empty file and returns its full path, as the list checks the chosen names against
  // the disk.
  QString Touch(const QString& name) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName();
  }

  QTemporaryDir folder;
  ScriptedRunner runner;
};

// Paths are sorted by whether the completed name exists. "a.vrd" is kept; "b" takes the extension
// of filter 1 and is rejected as "b.vrd"; "c.zzz" is rejected under its own name; the empty path
// is dropped. Each rejected path ends with CR LF, the last one included.
TEST_F(FileFilterDialogs, MultipleSelectionSplitsIntoExistingFilesAndRejectedPathsInOrder) {
  const QString a = Touch(QStringLiteral("a.vrd"));
  runner.answer.accepted = true;
  runner.answer.filterIndex = 1;
  runner.answer.paths = {a, folder.filePath(QStringLiteral("b")), folder.filePath(QStringLiteral("c.zzz")), QString()};
  FileFilterList list(FileFilterList::kOpenAnyDocument);
  ASSERT_TRUE(list.RunOpenDialog(QStringLiteral("Open")));
  EXPECT_EQ(list.m_files, QStringList{a});
  EXPECT_EQ(list.m_rejected,
            folder.filePath(QStringLiteral("b.vrd")) + "\r\n" + folder.filePath(QStringLiteral("c.zzz")) + "\r\n");
  ASSERT_EQ(runner.requests.size(), 1u);
  EXPECT_EQ(runner.requests[0].mode, FileDialogRequest::kImportPanel);
  EXPECT_TRUE(runner.requests[0].multiple);
  EXPECT_EQ(runner.requests[0].title, QStringLiteral("Open"));
  EXPECT_EQ(runner.requests[0].filter, list.GetFilterText());
}

// Filter 2 of the batch kind is the vro row, so "plän" becomes "plän.vro". The dotted name already
// ends in a known extension after its last dot and is left alone, although it does not match the
// chosen filter.
TEST_F(FileFilterDialogs, NamesWithoutExtensionTakeTheChosenFilterAndNonAsciiNamesStay) {
  const QString plan = Touch(QStringLiteral("plän.vro"));
  const QString dotted = Touch(QStringLiteral("v1.2.final.vrd"));
  runner.answer.accepted = true;
  runner.answer.filterIndex = 2;
  runner.answer.paths = {folder.filePath(QStringLiteral("plän")), dotted};
  FileFilterList list(FileFilterList::kBatchDocuments);
  ASSERT_TRUE(list.RunOpenDialog(QString()));
  EXPECT_EQ(list.m_files, QStringList({plan, dotted}));
  EXPECT_TRUE(list.m_rejected.isEmpty());
  EXPECT_EQ(runner.requests[0].mode, FileDialogRequest::kBatchPanel);
}

// On OK the batch type comes from the dialog's answer, but the drill-down choice comes from the
// shared dialog settings.
TEST_F(FileFilterDialogs, BatchChoicesAndDrillDownAreCopiedOnOk) {
  runner.answer.accepted = true;
  runner.answer.batchType = 2;
  GetFileDialogSettings().drillDown = 0;
  FileFilterList list(FileFilterList::kBatchDocuments);
  EXPECT_EQ(list.m_batchType, -1);
  ASSERT_TRUE(list.RunOpenDialog(QString()));  // true with no files too
  EXPECT_EQ(list.m_batchType, 2);
  EXPECT_EQ(list.m_drillDown, 0);
  EXPECT_TRUE(list.m_files.isEmpty());
}

// A cancelled dialog leaves the batch type at -1 even though the answer holds 1. With no runner
// set, the open call returns false, just as on cancel.
TEST_F(FileFilterDialogs, CancelAndMissingWindowsGiveNothing) {
  runner.answer.accepted = false;
  runner.answer.batchType = 1;
  FileFilterList list(FileFilterList::kBatchDocuments);
  EXPECT_FALSE(list.RunOpenDialog(QString()));
  EXPECT_EQ(list.m_batchType, -1);
  EXPECT_EQ(list.AskOpenFileName(QString()), QString());
  FileDialogRunner::SetCurrent(nullptr);
  EXPECT_FALSE(list.RunOpenDialog(QString()));
  // A kind without filter texts shows no dialog at all.
  FileDialogRunner::SetCurrent(&runner);
  // Cleared so that the last check sees requests made by the unknown kind alone.
  runner.requests.clear();
  EXPECT_FALSE(FileFilterList(9).RunOpenDialog(QString()));
  EXPECT_EQ(FileFilterList(9).AskExportFileName(QString()), QString());
  EXPECT_TRUE(runner.requests.empty());
}

// "doc" is no export extension, so filter 2 appends its own and keeps the old one: "plan.doc"
// becomes "plan.doc.txt". The datasheet choice is taken over before the answer's acceptance
// matters, so a cancel still changes it from 1 to 0.
TEST_F(FileFilterDialogs, ExportCompletesTheNameAndKeepsTheDatasheetChoiceAlsoOnCancel) {
  runner.answer.accepted = true;
  runner.answer.filterIndex = 2;
  runner.answer.datasheetChosen = 1;
  runner.answer.paths = {QStringLiteral("/out/plan.doc")};
  FileFilterList list(FileFilterList::kExportDocument);
  list.m_fileName = QStringLiteral("/out/plan.vrd");
  EXPECT_EQ(list.AskExportFileName(QStringLiteral("Export")), QStringLiteral("/out/plan.doc.txt"));
  EXPECT_EQ(list.m_datasheetChosen, 1);
  EXPECT_EQ(runner.requests[0].mode, FileDialogRequest::kExportPanel);
  EXPECT_TRUE(runner.requests[0].save);
  // The list's current file name is what the dialog starts from.
  EXPECT_EQ(runner.requests[0].fileName, QStringLiteral("/out/plan.vrd"));

  runner.answer.accepted = false;
  runner.answer.datasheetChosen = 0;
  EXPECT_EQ(list.AskExportFileName(QString()), QString());
  EXPECT_EQ(list.m_datasheetChosen, 0);
}

// Filter 1 of the layer import turns "layers" into "layers.vrd". The file does not exist, so this
// call, unlike RunOpenDialog, returns a name without looking for it on disk.
TEST_F(FileFilterDialogs, OpenForReadingHasNoPanelAndCompletesTheName) {
  runner.answer.accepted = true;
  runner.answer.filterIndex = 1;
  runner.answer.paths = {QStringLiteral("/in/layers")};
  FileFilterList list(FileFilterList::kImportLayer);
  EXPECT_EQ(list.AskOpenFileName(QString()), QStringLiteral("/in/layers.vrd"));
  EXPECT_EQ(runner.requests[0].mode, FileDialogRequest::kNoPanel);
  EXPECT_FALSE(runner.requests[0].multiple);
}

}  // namespace
}  // namespace vorrel
