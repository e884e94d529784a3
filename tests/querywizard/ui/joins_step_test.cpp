// The relationships step over a real SQLite source: table windows made
// from the retrieve list, joins dragged between field lists through the
// drag controller, the kind tool bar and Relationship Properties, the
// wizard buttons, the FROM and WHERE pieces that Finish hands back and the
// rows the statement returns when run, the editor's layout and scrolling,
// and an offscreen picture of the editor.

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/odbc_session.h"
#include "querywizard/sql_table.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/field_list.h"
#include "querywizard/ui/join_editor.h"
#include "querywizard/ui/join_properties.h"
#include "querywizard/ui/joins_page.h"
#include "querywizard/ui/selected_list_ctrl.h"
#include "querywizard/ui/table_select.h"
#include "querywizard/ui/table_wnd.h"
#include "querywizard/vesk_profile.h"
#include "support/odbc_fixture.h"
#include "support/query_wizard_steps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class JoinStepNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { texts << text; }
  void Beep() override {}
  bool AskYesNo(const QString& text) override {
    texts << text;
    return true;
  }
  QStringList texts;
};

// The statement of a command text: from SELECT to the final period.
QString StatementOf(const QString& command) {
  QString statement = command.mid(command.indexOf(QStringLiteral("SELECT")));
  statement.truncate(statement.lastIndexOf(u'.'));
  return statement.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

class JoinsStepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QStringList wide;
    for (int i = 0; i < 10; ++i) wide << QStringLiteral("c%1 int").arg(i);
    ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(
        QStringLiteral("Sales"),
        QStringLiteral("create table customers (cust int, name text);"
                       "create table orders (oid int, cust int, amount real);"
                       "create table notes (memo text, cust int);"
                       "create table wide (%1);"
                       "insert into customers values (1, 'Ann'), (2, 'Bob');"
                       "insert into orders values (10, 1, 5.5), (11, 9, 7.5);")
            .arg(wide.join(u','))));
  }
  void SetUp() override { OpenSource(QStringLiteral("Sales")); }
  void OpenSource(const QString& source) {
    SetAutoJoinSetting(1);
    wizard.reset();
    wizard = test::OpenWizardOnSource(source, QSize(820, 600));
    ASSERT_NE(wizard, nullptr);
    page = static_cast<CJoinsPage*>(wizard->GetStep(CDatabaseOpen::kJoinsStep));
    editor = page->GetJoinEditor();
    editor->SetNotice(&notice);
    select = static_cast<CTableSelect*>(wizard->GetStep(CDatabaseOpen::kSelectDataStep));
  }
  void TearDown() override { wizard.reset(); }

  void Retrieve(const QString& table, const QString& field) { ASSERT_TRUE(test::RetrieveField(select, table, field)); }
  void GoToJoins() {
    wizard->next();
    ASSERT_EQ(wizard->currentId(), CDatabaseOpen::kJoinsStep);
    editor->viewport()->repaint();
  }
  CFieldList* List(const QString& table) const { return editor->FindTableWnd(table)->GetFieldList(); }
  QPoint RowCentre(CFieldList* list, const QString& field) const {
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->RowField(row)->GetName() == field)
        return list->viewport()->mapToGlobal(list->visualItemRect(list->topLevelItem(row)).center());
    return {};
  }
  // Drags a field of one table window onto a field of another; the drop
  // point is the pointer less the hot spot.
  void DragField(const QString& fromTable, const QString& field, const QString& toTable, const QString& target) {
    CFieldList* source = List(fromTable);
    const QPoint hot(CFieldList::kDragHotSpot, CFieldList::kDragHotSpot);
    source->BeginDrag(RowOf(source, field), RowCentre(source, field));
    const QPoint over = RowCentre(List(toTable), target) + hot;
    source->DragMove(over);
    source->DragDrop(over);
    editor->viewport()->repaint();
  }
  static int RowOf(CFieldList* list, const QString& field) {
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->RowField(row)->GetName() == field) return row;
    return -1;
  }
  QPoint JoinMiddle(const CFieldJoin* join) const {
    const Point l = join->GetLeftEnd();
    const Point r = join->GetRightEnd();
    return QPoint((l.x + r.x) / 2 - editor->horizontalScrollBar()->value(),
                  (l.y + r.y) / 2 - editor->verticalScrollBar()->value());
  }
  QString Text(int id) const { return LoadResourceString(id); }
  QString Correlation(const QString& table) const {
    for (const CSQLTable* t : page->GetSelectedTables())
      if (t->GetName() == table) return t->GetQuotedCorrelationName();
    return {};
  }
  bool FinishEnabled() const { return wizard->button(QWizard::FinishButton)->isEnabled(); }

  std::unique_ptr<CDatabaseOpen> wizard;
  CTableSelect* select = nullptr;
  CJoinsPage* page = nullptr;
  CJoinEditor* editor = nullptr;
  JoinStepNotice notice;
};

TEST_F(JoinsStepTest, AnAutomaticJoinConfirmedByADragBecomesLeftOuterAndItsRowsComeBack) {
  Retrieve("customers", "name");
  Retrieve("orders", "amount");
  // Auto Join related the tables at once: Select Data offers Finish.
  EXPECT_EQ(wizard->GetTotalJoinCount(), 1);
  EXPECT_TRUE(FinishEnabled());
  GoToJoins();
  ASSERT_EQ(editor->GetTableWnds().size(), 2);
  EXPECT_TRUE(FinishEnabled());
  // A drop on the pair the automatic join ties makes it the user's, selected.
  DragField("customers", "cust", "orders", "cust");
  ASSERT_EQ(editor->GetUserJoins().size(), 1);
  EXPECT_TRUE(editor->GetAutoJoins().isEmpty());
  EXPECT_EQ(editor->GetSelectedJoin(), editor->GetUserJoins().at(0));
  // SQLite: left outer joins only.
  EXPECT_TRUE(page->KindAction(kInnerJoinKind)->isChecked());
  EXPECT_TRUE(page->KindAction(kLeftOuterJoinKind)->isEnabled());
  EXPECT_FALSE(page->KindAction(kRightOuterJoinKind)->isEnabled());
  QString command;
  wizard->BuildSyntax(command);
  const QString orders = Correlation("orders");
  const QString customers = Correlation("customers");
  EXPECT_TRUE(command.contains(QStringLiteral(" FROM  \"customers\" %1,\r\n \"orders\" %2 WHERE %2.\"cust\" = %1.\"cust\" .")
                                   .arg(customers, orders)))
      << command.toStdString();
  EXPECT_EQ(test::RunStatement("DSN=Sales", StatementOf(command)), QStringList{"Ann|5.5"});

  page->KindAction(kLeftOuterJoinKind)->trigger();
  EXPECT_EQ(editor->GetSelectedJoin()->GetKindId(), kLeftOuterJoinKind);
  EXPECT_TRUE(page->KindAction(kLeftOuterJoinKind)->isChecked());
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_FALSE(wizard->isVisible());
  wizard->GetCommandText(command);
  EXPECT_TRUE(command.contains(QStringLiteral(" FROM { oj \"orders\" %2 LEFT OUTER JOIN \"customers\" %1 ON %2.\"cust\" = "
                                              "%1.\"cust\" } .")
                                   .arg(customers, orders)))
      << command.toStdString();
  EXPECT_FALSE(command.contains(QStringLiteral(" WHERE ")));
  // The order without a customer comes back too.
  EXPECT_EQ(test::RunStatement("DSN=Sales", StatementOf(command)), (QStringList{"Ann|5.5", "-|7.5"}));
  EXPECT_TRUE(notice.texts.isEmpty()) << notice.texts.join('\n').toStdString();
}

TEST_F(JoinsStepTest, DropsJoinLikeTypesOnlyAndDragsOutOfTheEditorScrollIt) {
  Retrieve("customers", "name");
  Retrieve("notes", "memo");
  page->GetAutoJoinBox()->setChecked(false);
  GoToJoins();
  EXPECT_EQ(editor->GetJoinCount(), 0);
  // Another type class is refused with the message, and no join is made.
  DragField("customers", "name", "notes", "cust");
  EXPECT_EQ(notice.texts, QStringList{Text(3162)});
  EXPECT_EQ(editor->GetTotalJoinCount(), 1);  // the hidden automatic cust = cust
  EXPECT_EQ(editor->GetJoinCount(), 0);

  // A drop below the last row joins the row highlighted last.
  CFieldList* source = List("customers");
  CFieldList* target = List("notes");
  const QPoint hot(CFieldList::kDragHotSpot, CFieldList::kDragHotSpot);
  source->BeginDrag(RowOf(source, "name"), RowCentre(source, "name"));
  source->DragMove(RowCentre(target, "memo") + hot);
  EXPECT_TRUE(target->IsRowHighlighted(RowOf(target, "memo")));
  const QPoint below = target->viewport()->mapToGlobal(QPoint(10, target->viewport()->height() - 3)) + hot;
  ASSERT_EQ(target->RowAtScreenPoint(below - hot), -1);
  source->DragMove(below);
  source->DragDrop(below);
  ASSERT_EQ(editor->GetUserJoins().size(), 1);
  EXPECT_EQ(editor->GetUserJoins().at(0)->GetFirstField()->GetName(), "memo");
  EXPECT_FALSE(target->IsRowHighlighted(RowOf(target, "memo")));
  // With no row highlighted the same drop is refused.
  notice.texts.clear();
  source->BeginDrag(RowOf(source, "name"), RowCentre(source, "name"));
  source->DragMove(below);
  source->DragDrop(below);
  EXPECT_EQ(notice.texts, QStringList{Text(3162)});
  EXPECT_EQ(editor->GetUserJoins().size(), 1);

  // Out over the page to the right the editor scrolls right each tick; back
  // over it the scrolling stops.
  source->BeginDrag(RowOf(source, "name"), RowCentre(source, "name"));
  const QRect shown(editor->mapToGlobal(QPoint(0, 0)), editor->size());
  source->DragMove(QPoint(shown.right() + 4, shown.center().y()));
  EXPECT_TRUE(editor->IsAutoScrolling());
  EXPECT_EQ(editor->GetHScrollCode(), kScrollLineDown);
  EXPECT_EQ(editor->GetVScrollCode(), kScrollEnd);
  const QPoint before = editor->FindTableWnd("notes")->pos();
  editor->OnAutoScrollTimer();
  EXPECT_EQ(editor->horizontalScrollBar()->value(), editor->viewport()->width() / 10);
  EXPECT_EQ(editor->FindTableWnd("notes")->pos(), before - QPoint(editor->viewport()->width() / 10, 0));
  source->DragMove(shown.center());
  EXPECT_FALSE(editor->IsAutoScrolling());
  source->DragDrop(shown.center());
  EXPECT_EQ(editor->GetUserJoins().size(), 1);
}

TEST_F(JoinsStepTest, TheStepRefusesUnrelatedTablesAndItsToolBarFollowsTheSelection) {
  Retrieve("customers", "name");
  Retrieve("notes", "memo");
  page->GetAutoJoinBox()->click();  // off, stored
  EXPECT_EQ(GetAutoJoinSetting(), 0);
  page->GetAutoJoinBox()->click();  // on again
  EXPECT_EQ(GetAutoJoinSetting(), 1);
  GoToJoins();
  // Related by the automatic join only: off, the step refuses to go on.
  page->GetAutoJoinBox()->click();
  EXPECT_FALSE(FinishEnabled());
  wizard->next();
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kJoinsStep);
  EXPECT_EQ(notice.texts, QStringList{Text(3163)});
  EXPECT_FALSE(page->OnWizardFinish());
  for (int kind : {kInnerJoinKind, kLeftOuterJoinKind, kRightOuterJoinKind})
    EXPECT_FALSE(page->KindAction(kind)->isEnabled());
  page->GetAutoJoinBox()->click();
  EXPECT_TRUE(FinishEnabled());

  // Two inner joins: without the data source's inner-with-outer support a
  // change to left outer is refused and the tool bar keeps inner pressed.
  DragField("notes", "memo", "customers", "name");
  ASSERT_NE(editor->GetSelectedJoin(), nullptr);
  notice.texts.clear();
  page->KindAction(kLeftOuterJoinKind)->trigger();
  EXPECT_EQ(notice.texts, QStringList{Text(3173)});
  EXPECT_TRUE(page->KindAction(kInnerJoinKind)->isChecked());
  EXPECT_EQ(editor->GetSelectedJoin()->GetKindId(), kInnerJoinKind);

  // The outer kinds follow the data source's capability bits.
  const struct {
    int caps;
    bool left, right;
  } bits[] = {{kOjLeft, true, false}, {kOjRight, false, true}, {kOjFull, true, true}, {kOjInner, false, false}};
  const int realCaps = editor->GetOuterJoinCaps();
  for (const auto& b : bits) {
    editor->SetOuterJoinCaps(b.caps);
    page->OnJoinSelected(editor->GetSelectedJoin());
    EXPECT_TRUE(page->KindAction(kInnerJoinKind)->isEnabled()) << b.caps;
    EXPECT_EQ(page->KindAction(kLeftOuterJoinKind)->isEnabled(), b.left) << b.caps;
    EXPECT_EQ(page->KindAction(kRightOuterJoinKind)->isEnabled(), b.right) << b.caps;
  }
  editor->SetOuterJoinCaps(realCaps);

  // A double-click on the automatic join selects it and opens the dialog
  // on its kind; Cancel changes nothing.
  CFieldJoin* automatic = editor->GetAutoJoins().at(0);
  QString shownText;
  bool innerPressed = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<CJoinProperties*>(QApplication::activeModalWidget())) {
      innerPressed = dialog->KindButton(kInnerJoinKind)->isChecked();
      shownText = dialog->LeftText()->text();
      dialog->reject();
    }
  });
  QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, JoinMiddle(automatic));
  EXPECT_EQ(editor->GetSelectedJoin(), automatic);
  EXPECT_TRUE(innerPressed);
  EXPECT_EQ(shownText, Text(3159).arg(automatic->GetFirstField()->GetTable()->GetName(),
                                      automatic->GetSecondField()->GetTable()->GetName()));
  EXPECT_EQ(editor->GetAutoJoins().at(0), automatic);
  // A click on empty space keeps the selection; Delete removes the join.
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, editor->viewport()->height() - 2));
  EXPECT_EQ(editor->GetSelectedJoin(), automatic);
  QTest::keyClick(editor, Qt::Key_Delete);
  EXPECT_EQ(editor->GetSelectedJoin(), nullptr);
  // Escape, Enter and Tab stay with the editor.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab}) QTest::keyClick(editor, key);
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kJoinsStep);
  EXPECT_EQ(editor->GetTotalJoinCount(), 1);
  EXPECT_FALSE(page->KindAction(kInnerJoinKind)->isEnabled());

  // Back on Select Data a table leaves: on return its window and joins are
  // gone and the rest stands at the origin again.
  wizard->back();
  editor->FindTableWnd("customers")->move(200, 100);
  Retrieve("orders", "amount");
  QListWidget* list = select->GetRetrieveList();
  list->clearSelection();
  list->item(1)->setSelected(true);  // notes: memo
  QTest::keyClick(list, Qt::Key_Delete);
  wizard->next();
  EXPECT_EQ(editor->GetTableWnds().size(), 2);
  EXPECT_EQ(editor->FindTableWnd("notes"), nullptr);
  EXPECT_EQ(editor->FindTableWnd("customers")->pos(), QPoint(0, 0));
  for (const CFieldJoin* join : editor->GetAutoJoins() + editor->GetUserJoins())
    for (const CSQLField* field : {join->GetFirstField(), join->GetSecondField()})
      EXPECT_NE(field->GetTable()->GetName(), "notes");
}

TEST_F(JoinsStepTest, WindowsStandInRowsSizeToTheirFieldsAndScrollWithinTheRange) {
  // Five windows of width 100 where three widths and 40 pixels fit: three
  // in the first row, two in the second.
  const QList<QPoint> rows = CJoinLayoutManager::RowPositions(5, QSize(100, 60), 340);
  EXPECT_EQ(rows, (QList<QPoint>{{0, 0}, {120, 0}, {240, 0}, {0, 70}, {120, 70}}));
  Retrieve("customers", "name");
  Retrieve("wide", "c1");
  GoToJoins();
  // Client height: (listed fields, six at most, + 2) rows.
  for (const auto& [table, rowsShown] : {std::pair{"customers", 4}, std::pair{"wide", 8}}) {
    CTableWnd* window = editor->FindTableWnd(table);
    CFieldList* list = window->GetFieldList();
    const int rowHeight = list->visualItemRect(list->topLevelItem(0)).height();
    EXPECT_EQ(list->height(), rowHeight * rowsShown) << table;
  }

  // Line and page steps, clamped at both ends; a step of the whole range
  // is told and still scrolls.
  QScrollBar* bar = editor->horizontalScrollBar();
  const int cx = editor->viewport()->width();
  const QPoint start = editor->FindTableWnd("wide")->pos();
  const struct {
    int code;
    int thumb;
    int position;
  } steps[] = {
      {kScrollLineDown, 0, cx / 10},
      {kScrollPageDown, 0, cx / 10 + cx},
      {kScrollLineUp, 0, cx},
      {kScrollTop, 0, 0},
      {kScrollLineUp, 0, 0},
      {kScrollThumbTrack, 500, 500},
      {kScrollEnd, 0, 500},
  };
  for (const auto& s : steps) {
    editor->OnHScroll(s.code, s.thumb);
    EXPECT_EQ(bar->value(), s.position) << s.code;
    EXPECT_EQ(editor->FindTableWnd("wide")->pos(), start - QPoint(s.position, 0)) << s.code;
  }
  editor->OnHScroll(kScrollTop, 0);
  EXPECT_TRUE(notice.texts.isEmpty());
  editor->OnHScroll(kScrollThumbTrack, CJoinEditor::kScrollRange);
  EXPECT_EQ(notice.texts, QStringList{Text(4102)});
  EXPECT_EQ(bar->value(), CJoinEditor::kScrollRange);
  editor->OnHScroll(kScrollBottom, 0);
  editor->OnHScroll(kScrollPageDown, 0);
  EXPECT_EQ(bar->value(), CJoinEditor::kScrollRange);
}

TEST_F(JoinsStepTest, TheEditorRendersThreeWindowsAndTheirJoins) {
  Retrieve("customers", "name");
  Retrieve("orders", "amount");
  Retrieve("notes", "memo");
  GoToJoins();
  ASSERT_EQ(editor->GetTableWnds().size(), 3);
  // The automatic joins chain the three tables by cust; one more inner join
  // and an outer one (as a query file may hold it) beside them.
  editor->SetOuterJoinCaps(kOjInner | kOjLeft | kOjRight);
  DragField("notes", "memo", "customers", "name");
  const CSQLField* oid = wizard->GetSession()->FindTable("orders")->GetFields().at(0);
  const CSQLField* noteCust = wizard->GetSession()->FindTable("notes")->GetFields().at(1);
  editor->AddProposedJoin(MakeJoinOfKind(kLeftOuterJoinKind, editor, new CSQLField(*oid), new CSQLField(*noteCust)));
  editor->SelectJoin(editor->GetUserJoins().at(0));
  editor->viewport()->repaint();
  const QImage image = editor->viewport()->grab().toImage();
  image.save(QDir::temp().filePath(QStringLiteral("join_editor.png")));
  // The selected join leaves its left window with a thick black piece.
  const Point left = editor->GetSelectedJoin()->GetLeftEnd();
  for (int dy : {-1, 0, 1}) EXPECT_EQ(image.pixelColor(left.x + 2, left.y + dy), QColor(Qt::black)) << dy;
  EXPECT_NE(image.pixelColor(left.x + 2, left.y + 3), QColor(Qt::black));
  EXPECT_EQ(editor->GetJoinCount(), 4);
}

TEST_F(JoinsStepTest, OddNamesManyTablesAndWideTablesMakeAStatementThatRuns) {
  const QStringList names{"it\"em", "two words", "dot.ted", "Stra\u00dfe", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11"};
  QString sql;
  for (int t = 0; t < names.size(); ++t) {
    QStringList columns{QStringLiteral("\"k\" int")};
    for (int c = 0; c < 150; ++c) columns << QStringLiteral("\"c%1 %2\" int").arg(t).arg(c);
    QString quoted = names[t];
    quoted.replace(u'"', QStringLiteral("\"\""));
    sql += QStringLiteral("create table \"%1\" (%2); insert into \"%1\" (\"k\") values (1);").arg(quoted, columns.join(u','));
  }
  ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(QStringLiteral("Large"), sql));
  OpenSource(QStringLiteral("Large"));
  for (const QString& name : names) Retrieve(name, "k");
  GoToJoins();
  ASSERT_EQ(editor->GetTableWnds().size(), names.size());
  EXPECT_EQ(editor->GetJoinCount(), names.size() - 1);  // chained on k
  // The windows wrap into rows, and the editor still scrolls to its ends.
  EXPECT_GT(editor->GetTableWnds().last()->pos().y(), 0);
  editor->OnVScroll(kScrollBottom, 0);
  EXPECT_EQ(editor->verticalScrollBar()->value(), CJoinEditor::kScrollRange);
  editor->OnVScroll(kScrollTop, 0);
  EXPECT_EQ(editor->GetTableWnds().first()->pos(), QPoint(0, 0));
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_FALSE(wizard->isVisible());
  QString command;
  wizard->GetCommandText(command);
  EXPECT_TRUE(command.contains(QStringLiteral("\"it\"\"em\"")));
  const QStringList rows = test::RunStatement("DSN=Large", StatementOf(command));
  EXPECT_EQ(rows, QStringList{QStringList(names.size(), QStringLiteral("1")).join(u'|')}) << command.toStdString();
}

}  // namespace
}  // namespace vorrel
