// A whole wizard over a real SQLite source saved to a query file and loaded
// again: the loaded wizard opens on Results with the stored text, shows the
// stored criteria (more rows than the grid's twenty too) when step 4 shows,
// keeps the grids' blocks when saved without visiting their steps, and a
// damaged file gives no wizard but a message.

#include "engine/platform/archive.h"
#include "querywizard/join_set.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/query_file.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/define_variables.h"
#include "querywizard/ui/results_page.h"
#include "querywizard/ui/where_grid.h"
#include "querywizard/ui/where_page.h"
#include "querywizard/vesk_profile.h"
#include "support/odbc_fixture.h"
#include "support/query_wizard_steps.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The step records of a query file, read without a wizard.
QueryStepRecords StepsOf(const QByteArray& bytes) {
  CODBCSession session;
  CSQLFields selected;
  CJoinSet joins;
  QueryStepRecords steps;
  Archive in(bytes);
  QueryArchive ar(in);
  SerializeQueryFile(ar, session, selected, joins, steps);
  ReleaseQueryModel(selected, session.GetTables());
  return steps;
}

class QueryFileWizardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(
        QStringLiteral("Sales"), QStringLiteral("create table parts (cost real, label text, code int);")));
  }
  void SetUp() override {
    SetSortFieldsSetting(1);
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(QStringLiteral("parts.opq"));
  }

  // A query of two fields with criteria in rows 1 and 23, saved to path;
  // returns the command text the wizard built.
  QString SaveQuery() {
    std::unique_ptr<CDatabaseOpen> wizard = test::OpenWizardOnSource(QStringLiteral("Sales"), QSize(700, 500));
    EXPECT_NE(wizard, nullptr);
    if (!wizard) return {};
    auto* select = static_cast<CTableSelect*>(wizard->GetStep(CDatabaseOpen::kSelectDataStep));
    test::RetrieveField(select, QStringLiteral("parts"), QStringLiteral("cost"));
    test::RetrieveField(select, QStringLiteral("parts"), QStringLiteral("label"));
    wizard->next();
    EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kWhereStep);
    CWhereGrid* grid = static_cast<CWherePage*>(wizard->GetStep(CDatabaseOpen::kWhereStep))->GetGrid();
    grid->SetCellText(1, 2, QStringLiteral("parts: cost"));
    grid->SetCellText(1, 3, QStringLiteral(">"));
    grid->SetCellText(1, 4, QStringLiteral("10"));
    grid->setRowCount(24);
    for (const auto& [col, text] : {std::pair{1, "AND"}, {2, "parts: code"}, {3, "="}, {4, "23"}})
      grid->SetCellText(23, col, QString::fromUtf8(text));
    while (wizard->currentId() != CDatabaseOpen::kResultsStep) wizard->next();
    auto* results = static_cast<CResultsPage*>(wizard->GetStep(CDatabaseOpen::kResultsStep));
    wizard->SaveQueryFile(path);
    return results->GetSyntax();
  }

  QTemporaryDir folder;
  QString path;
};

TEST_F(QueryFileWizardTest, ALoadedQueryOpensOnResultsWithItsTextAndShowsItsCriteria) {
  const QString built = SaveQuery();
  ASSERT_FALSE(built.isEmpty());
  EXPECT_TRUE(built.contains(QStringLiteral("> 10"))) << built.toStdString();
  std::unique_ptr<CDatabaseOpen> loaded(CDatabaseOpen::LoadQueryFile(path, nullptr));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetStartPage(), CDatabaseOpen::kResultsStep);
  QString text;
  loaded->GetCommandText(text);
  EXPECT_EQ(text, built);
  ASSERT_EQ(loaded->GetSelectedFields().size(), 2);
  EXPECT_EQ(loaded->GetSelectedFields().at(1)->GetName(), QStringLiteral("label"));
  EXPECT_EQ(loaded->GetVariableNames().size(), 2);

  // Saved without showing steps 4 and 5, the grids' blocks stay as read.
  const QString again = folder.filePath(QStringLiteral("again.opq"));
  loaded->SaveQueryFile(again);
  const QueryStepRecords first = StepsOf(FileBytes(path));
  const QueryStepRecords second = StepsOf(FileBytes(again));
  EXPECT_FALSE(first.criteriaCells.isEmpty());
  EXPECT_EQ(second.criteriaCells, first.criteriaCells);
  EXPECT_EQ(second.variableCells, first.variableCells);
  EXPECT_EQ(second.commandText, first.commandText);

  // Step 4 shows the stored rows, the twenty-third too.
  auto* where = static_cast<CWherePage*>(loaded->GetStep(CDatabaseOpen::kWhereStep));
  where->OnSetActive();
  CWhereGrid* grid = where->GetGrid();
  EXPECT_GE(grid->GetRowCount(), 23);
  EXPECT_EQ(grid->GetCellText(1, 2), QStringLiteral("parts: cost"));
  EXPECT_EQ(grid->GetCellText(23, 4), QStringLiteral("23"));
  QString criteria;
  where->GetCriteria(criteria);
  EXPECT_TRUE(criteria.contains(QStringLiteral("> 10"))) << criteria.toStdString();
}

TEST_F(QueryFileWizardTest, ADamagedFileGivesNoWizardAndSaysWhyAndAMissingOneAnEmptyWizard) {
  SaveQuery();
  const QByteArray bytes = FileBytes(path);
  QFile damaged(folder.filePath(QStringLiteral("damaged.opq")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(bytes.left(bytes.size() / 2));
  damaged.close();
  QString message;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      message = box->text();
      box->accept();
    }
  });
  timer.start(10);
  EXPECT_EQ(CDatabaseOpen::LoadQueryFile(damaged.fileName(), nullptr), nullptr);
  EXPECT_TRUE(message.contains(damaged.fileName())) << message.toStdString();

  std::unique_ptr<CDatabaseOpen> empty(CDatabaseOpen::LoadQueryFile(folder.filePath(QStringLiteral("none.opq")), nullptr));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->GetSelectedFields().isEmpty());
}

}  // namespace
}  // namespace vorrel
