// The Select Data and Results steps over a real SQLite source: the table
// tree, the list of fields to retrieve, drags between them run through the
// drag controller by screen points, where Next leads, and the command text
// the last step shows, takes edits of and saves.

#include "querywizard/odbc_session.h"
#include "querywizard/sql_table.h"
#include "querywizard/vesk_profile.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/results_page.h"
#include "querywizard/ui/selected_list_ctrl.h"
#include "querywizard/ui/table_select.h"
#include "support/odbc_fixture.h"
#include "support/query_wizard_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class SelectDataStepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(
        QStringLiteral("Sales"),
        QStringLiteral("create table items (cost real, label text, code int);"
                       "create table orders (id int, qty int);")));
  }
  void SetUp() override {
    SetSortFieldsSetting(1);
    wizard = test::OpenWizardOnSource(QStringLiteral("Sales"), QSize(700, 500));
    ASSERT_NE(wizard, nullptr);
    step = static_cast<CTableSelect*>(wizard->GetStep(CDatabaseOpen::kSelectDataStep));
    tree = step->GetTree();
    list = step->GetRetrieveList();
    QObject::connect(list, &CSelectedListCtrl::wizardNotify, [this](int code, qintptr) { codes << code; });
  }
  void TearDown() override { wizard.reset(); }

  QTreeWidgetItem* TableItem(const QString& name) const {
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly);
    return found.value(0);
  }
  QTreeWidgetItem* FieldItem(const QString& table, const QString& field) const {
    QTreeWidgetItem* item = TableItem(table);
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i)
      if (item->child(i)->text(0) == field) return item->child(i);
    return nullptr;
  }
  void Activate(QTreeWidgetItem* item) {
    tree->setCurrentItem(item);
    step->OnTreeActivated();
  }
  QStringList Rows() const {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  QStringList Fields() const {
    QStringList names;
    for (const CSQLField* field : wizard->GetSelectedFields()) names << field->GetName();
    return names;
  }
  QPoint ScreenCentre(QAbstractItemView* view, const QRect& rect) const {
    return view->viewport()->mapToGlobal(rect.center());
  }

  std::unique_ptr<CDatabaseOpen> wizard;
  CTableSelect* step = nullptr;
  CDatabaseTreeCtrl* tree = nullptr;
  CSelectedListCtrl* list = nullptr;
  QList<int> codes;
};

TEST_F(SelectDataStepTest, DropsKeepTheListAndTheRetrieveListTogetherAndTellTheSheet) {
  EXPECT_EQ(tree->topLevelItemCount(), 2);
  // The first field of a table brings the table in, the next one joins it;
  // the same field again changes nothing.
  Activate(FieldItem("items", "label"));
  Activate(FieldItem("items", "cost"));
  Activate(FieldItem("items", "cost"));
  EXPECT_EQ(Fields(), (QStringList{"label", "cost"}));
  EXPECT_EQ(Rows(), (QStringList{"items: label", "items: cost"}));
  EXPECT_EQ(codes, (QList<int>{kNotifyTableAdded, kNotifyFieldAdded}));
  // A table's fields go in front of each other, each before the last.
  Activate(TableItem("orders"));
  EXPECT_EQ(Fields(), (QStringList{"label", "cost", "qty", "id"}));
  EXPECT_EQ(Rows(), (QStringList{"items: label", "items: cost", "orders: qty", "orders: id"}));
  // Two tables and no join: Next, but no Finish.
  EXPECT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
  EXPECT_FALSE(wizard->button(QWizard::FinishButton)->isEnabled());

  // Deleting the last field of a table tells of both.
  codes.clear();
  list->clearSelection();
  list->item(2)->setSelected(true);
  list->item(3)->setSelected(true);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(codes, (QList<int>{kNotifyFieldRemoved, kNotifyFieldRemoved, kNotifyTableRemoved}));
  EXPECT_EQ(Fields(), (QStringList{"label", "cost"}));
  EXPECT_EQ(Rows(), (QStringList{"items: label", "items: cost"}));
  EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled());
}

TEST_F(SelectDataStepTest, ATreeDragDropsWhereThePointerLessTheHotSpotLands) {
  QTreeWidgetItem* label = FieldItem("items", "label");
  const QRect rect = tree->visualItemRect(label);
  const QPoint grab = tree->viewport()->mapToGlobal(rect.topLeft() + QPoint(30, 3));
  tree->BeginDrag(label, grab);
  ASSERT_TRUE(tree->GetDragController().IsDragging());
  EXPECT_EQ(tree->GetDragController().GetHotSpot(), QPoint(30, 3));
  // Over a window that takes no drops the no-drop cursor shows.
  auto* heading = step->findChild<QLabel*>(QStringLiteral("heading"));
  tree->DragMove(heading->mapToGlobal(heading->rect().center()) + QPoint(30, 3));
  EXPECT_TRUE(tree->GetDragController().ShowsNoDropCursor());
  // The pointer on the list but the drop point left of it: no drop.
  const QPoint listCorner = list->viewport()->mapToGlobal(QPoint(0, 5));
  tree->DragDrop(listCorner + QPoint(10, 3));
  EXPECT_TRUE(Fields().isEmpty());
  EXPECT_FALSE(tree->GetDragController().IsDragging());

  tree->BeginDrag(label, grab);
  tree->DragMove(listCorner + QPoint(40, 3));
  EXPECT_FALSE(tree->GetDragController().ShowsNoDropCursor());
  tree->DragDrop(listCorner + QPoint(40, 3));
  EXPECT_EQ(Fields(), QStringList{"label"});
}

TEST_F(SelectDataStepTest, RowsDraggedInsideMoveAndRowsDraggedOntoTheTreeLeave) {
  for (const char* field : {"cost", "label", "code"}) Activate(FieldItem("items", field));
  ASSERT_EQ(Fields(), (QStringList{"cost", "label", "code"}));
  // Onto its own first row a selection stays where it is.
  list->clearSelection();
  list->item(0)->setSelected(true);
  list->BeginDrag(ScreenCentre(list, list->visualItemRect(list->item(0))));
  list->DragDrop(ScreenCentre(list, list->visualItemRect(list->item(0))));
  EXPECT_EQ(Fields(), (QStringList{"cost", "label", "code"}));
  // The first row dropped on the third lands behind it.
  list->clearSelection();
  list->item(0)->setSelected(true);
  list->BeginDrag(ScreenCentre(list, list->visualItemRect(list->item(0))));
  list->DragDrop(ScreenCentre(list, list->visualItemRect(list->item(2))));
  EXPECT_EQ(Fields(), (QStringList{"label", "code", "cost"}));
  EXPECT_EQ(Rows(), (QStringList{"items: label", "items: code", "items: cost"}));
  // Dropped on the tree, rows leave the query.
  list->clearSelection();
  list->item(1)->setSelected(true);
  list->BeginDrag(ScreenCentre(list, list->visualItemRect(list->item(1))));
  list->DragDrop(tree->viewport()->mapToGlobal(tree->viewport()->rect().center()));
  EXPECT_EQ(Fields(), (QStringList{"label", "cost"}));
}

TEST_F(SelectDataStepTest, FieldsOfOneTableSkipTheRelationshipsStep) {
  Activate(FieldItem("orders", "qty"));
  EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled());
  wizard->next();
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kWhereStep);
  wizard->back();
  Activate(FieldItem("items", "cost"));
  wizard->next();
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kJoinsStep);
}

TEST_F(SelectDataStepTest, BackEmptiesTheListAndDisconnectsAndOnShowsTheTablesAgain) {
  Activate(FieldItem("items", "cost"));
  wizard->button(QWizard::BackButton)->click();
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kDataSourceStep);
  EXPECT_TRUE(Fields().isEmpty());
  EXPECT_FALSE(wizard->GetSession()->IsOpen());
  wizard->next();
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kSelectDataStep);
  EXPECT_TRUE(wizard->GetSession()->IsOpen());
  EXPECT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(list->count(), 0);
}

TEST_F(SelectDataStepTest, UnsortedFieldsStandInReverseAndTheChoiceIsKept) {
  auto children = [](QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) names << item->child(i)->text(0);
    return names;
  };
  QTreeWidgetItem* items = TableItem("items");
  items->setExpanded(true);
  EXPECT_EQ(children(items), (QStringList{"code", "cost", "label"}));
  step->GetSortBox()->click();
  EXPECT_EQ(children(items), (QStringList{"code", "label", "cost"}));
  EXPECT_TRUE(items->isExpanded());
  EXPECT_EQ(GetSortFieldsSetting(), 0);
  // Collapsing drops the fields; the table keeps its expand button.
  items->setExpanded(false);
  EXPECT_EQ(items->childCount(), 0);
  EXPECT_EQ(items->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

class ResultsStepTest : public SelectDataStepTest {
 protected:
  CResultsPage* GoToResults() {
    Activate(FieldItem("items", "cost"));
    Activate(FieldItem("items", "label"));
    while (wizard->currentId() != CDatabaseOpen::kResultsStep) wizard->next();
    return static_cast<CResultsPage*>(wizard->GetStep(CDatabaseOpen::kResultsStep));
  }
  // Finishes, answering the file question with answer; true when the
  // wizard closed.
  bool Finish(QMessageBox::StandardButton answer) {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        question = box->text();
        box->button(answer)->click();
      }
    });
    timer.start(10);
    wizard->button(QWizard::FinishButton)->click();
    return !wizard->isVisible();
  }
  QString question;
};

TEST_F(ResultsStepTest, TheTextIsBuiltOnEntryAndAnEditIsWhatFinishHandsBack) {
  CResultsPage* results = GoToResults();
  EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Database Capture Wizard - Step 6 of 6"));
  const QString built = results->GetSyntax();
  EXPECT_TRUE(built.contains(QStringLiteral("/SELECT  \"T0\".\"cost\" AS \"cost\",  \"T0\".\"label\" AS \"label\"\r\n FROM  \"items\" \"T0\".")))
      << built.toStdString();
  // Back loses an edit; the next visit builds the text afresh.
  results->GetSyntaxBox()->setPlainText(QStringLiteral("edited"));
  wizard->button(QWizard::BackButton)->click();
  wizard->next();
  EXPECT_EQ(results->GetSyntax(), built);
  // The edit is handed back with the command's line ends.
  results->GetSyntaxBox()->setPlainText(results->GetSyntaxBox()->toPlainText() + QStringLiteral("\n* checked"));
  EXPECT_TRUE(Finish(QMessageBox::No));
  QString text;
  wizard->GetCommandText(text);
  EXPECT_EQ(text, built + QStringLiteral("\r\n* checked"));
}

TEST_F(ResultsStepTest, AnExistingQueryFileIsAskedAbout) {
  CResultsPage* results = GoToResults();
  QTemporaryDir folder;
  QFile existing(QDir(folder.path()).filePath(QStringLiteral("query.opq")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  // The extension is added to a bare name; Cancel keeps the wizard open
  // with the name to change.
  results->GetFileNameBox()->setText(QDir(folder.path()).filePath(QStringLiteral("query")));
  EXPECT_FALSE(Finish(QMessageBox::Cancel));
  EXPECT_EQ(question, QStringLiteral("The file you are saving already exists.  Save anyway?"));
  EXPECT_EQ(results->GetFileName(), existing.fileName());
  EXPECT_TRUE(results->GetFileNameBox()->hasFocus() || !QApplication::focusWidget());
  question.clear();
  EXPECT_TRUE(Finish(QMessageBox::No));
}

TEST_F(ResultsStepTest, BrowseKeepsAnExtensionAndAddsTheQueryFileOne) {
  CResultsPage* results = GoToResults();
  for (const auto& [chosen, kept] : {std::pair{"/tmp/a/data.sav", "/tmp/a/data.sav"}, {"/tmp/a/data", "/tmp/a/data.opq"}}) {
    results->SetSaveNameQuestion([chosen = QString::fromUtf8(chosen)] { return chosen; });
    results->OnBrowse();
    EXPECT_EQ(results->GetFileNameBox()->text(), QString::fromUtf8(kept));
  }
}

}  // namespace
}  // namespace vorrel
