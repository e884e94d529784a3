// The query wizard tried as a new user would: the real zorb on a virtual
// screen, over the tests' ODBC set-up with its SQLite Sales source, opens a
// document with data fields; the Data view is shown, cells are chosen, and
// Data > Create New Query... and every step of the wizard are worked by
// keys alone. The document, saved through the automation bridge and read
// back, holds the rows in the chosen cells and the query that brought them.

#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/stored_query.h"
#include "program_session.h"
#include "support/odbc_fixture.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

const char kWizardTitle[] = "Database Capture Wizard";

// Three boxes with a Cost and a Price each.
const char kOrders[] = "Orders\r\n\r\nFirst order.\r\nSecond order.\r\nThird order.\r\n";
const QStringList kFieldNames = {QStringLiteral("Cost"), QStringLiteral("Price")};

// Each box's values of the fields, in the boxes' order.
using FieldRows = QList<QList<double>>;

class QueryWizardSession : public DesktopSession {
 protected:
  void SetUp() override {
    DesktopSession::SetUp();
    ASSERT_TRUE(OdbcFolder::Shared().MakeSqlite(
        QStringLiteral("Sales"), QStringLiteral("create table items (cost real, price real, label text);"
                                                "insert into items values (7, 70, 'a'), (8, 80, NULL), (9, 90, 'c');")));
    odbc.insert(QStringLiteral("ODBCSYSINI"), OdbcFolder::Shared().Folder());
    odbc.insert(QStringLiteral("ODBCINI"), QDir(OdbcFolder::Shared().Folder()).filePath(QStringLiteral("odbc.ini")));
  }

  QString MakeDocument(const FieldRows& rows) {
    const QString path = work.filePath(QStringLiteral("orders.vrd"));
    CZorbDoc document;
    document.OnNewDocument();
    document.GetViewController().SetScriptAndApply(QString::fromLatin1(kOrders));
    DiagramModel* model = document.GetCurrentModel();
    for (const QString& name : kFieldNames) {
      auto field = std::make_unique<DataField>();
      field->SetName(name);
      model->GetDataFields().AddField(std::move(field));
    }
    qsizetype row = 0;
    for (Box* box : model->GetBoxList()->GetBoxes()) {
      if (row == rows.size()) break;
      box->GetDataValues().RemoveAll();
      for (double value : rows.at(row++)) box->GetDataValues().Add(DataValue(value, QString()));
    }
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
  }

  struct Saved {
    FieldRows rows;
    QList<StoredQuery> queries;
  };

  static Saved ReadDocument(const QString& path) {
    Saved saved;
    CZorbDoc document;
    if (!document.OnOpenDocument(path)) return saved;
    DiagramModel* model = document.GetCurrentModel();
    for (Box* box : model->GetBoxList()->GetBoxes()) {
      QList<double> values;
      const DataValueList& list = box->GetDataValues();
      for (int i = 0; i < list.GetCount(); ++i) values.append(list.GetAt(i).GetNumber());
      saved.rows.append(values);
    }
    for (int i = 0; i < model->GetQueries().GetCount(); ++i) saved.queries.append(*model->GetQueries().GetAt(i));
    return saved;
  }

  // The first step's title is the wizard's name alone.
  bool WaitForWizardStep(int step) {
    const QString wizard = QLatin1StringView(kWizardTitle);
    const QString title = step == 1 ? wizard : QStringLiteral("%1 - Step %2 of 6").arg(wizard).arg(step);
    return WaitFor([&] { return HasWindow(title); }) && WaitForSettledScreen();
  }

  // A key that opens a menu or moves to the next one, then a wait until the
  // menu shows: keys sent before its popup takes the keyboard would reach the
  // window below, as happens on a busy machine.
  bool MenuKey(const QString& key) {
    const QImage before = Screen();
    return Keys({key}) && WaitFor([&] { return ChangedPixels(before, Screen()) > kMenuPixels; }) &&
           WaitForSettledScreen();
  }

  // More of the screen than a blinking caret changes when a menu opens.
  static constexpr qint64 kMenuPixels = 2000;
  QProcessEnvironment odbc;
};

TEST_F(QueryWizardSession, CreateNewQueryByKeysFillsTheChosenCellsWithTheRows) {
  const FieldRows before = {{1, 10}, {2, 20}, {3, 30}};
  ASSERT_TRUE(Start({MakeDocument(before)}, 3, odbc)) << "the document was not shown";

  // View > Data View shows the grid (eight items below the first); Tab goes on to
  // it, and the cells of both fields in every box's row are chosen from the
  // first one, below the header row and right of the box texts.
  ASSERT_TRUE(MenuKey(QStringLiteral("alt+v")));
  ASSERT_TRUE(Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"}));
  ASSERT_TRUE(WaitForSettledScreen());
  ASSERT_TRUE(Keys({"Tab", "ctrl+Home", "Down", "Right", "Right", "shift+Down", "shift+Down", "shift+Right"}));
  ASSERT_TRUE(WaitForSettledScreen());

  // Data > Create New Query... opens the wizard on its data sources. Alt+D
  // goes to the menus with D, Data the third of them.
  for (int menu = 0; menu < 3; ++menu) ASSERT_TRUE(MenuKey(QStringLiteral("alt+d"))) << "menu " << menu;
  ASSERT_TRUE(Keys({"Down", "Return"}));
  ASSERT_TRUE(WaitForWizardStep(1)) << "no wizard";
  ASSERT_TRUE(Xdotool({"type", "--delay", "50", "Sales"}));
  ASSERT_TRUE(Keys({"alt+n"}));

  // Select Data: the items table opened in the tree, its fields sorted by
  // name (cost, label, price), cost and price added with Enter.
  ASSERT_TRUE(WaitForWizardStep(2)) << "Select Data did not show";
  ASSERT_TRUE(Keys({"Home", "Right", "Down", "Return", "Down", "Down", "Return"}));
  ASSERT_TRUE(WaitForSettledScreen());
  // One table needs no joins: Next goes from Select Data to the criteria.
  for (int step : {4, 5, 6}) {
    ASSERT_TRUE(Keys({"alt+n"}));
    ASSERT_TRUE(WaitForWizardStep(step)) << "step " << step << " did not show";
  }
  ASSERT_TRUE(Keys({"alt+f"}));
  ASSERT_TRUE(WaitFor([&] { return !HasWindow(QStringLiteral("%1.*").arg(QLatin1StringView(kWizardTitle))); }))
      << "the wizard stayed open";
  ASSERT_TRUE(WaitForSettledScreen());

  const QString path = work.filePath(QStringLiteral("queried.vrd"));
  ASSERT_TRUE(Save(path));
  const Saved saved = ReadDocument(path);
  EXPECT_EQ(saved.rows, (FieldRows{{7, 70}, {8, 80}, {9, 90}}));
  ASSERT_EQ(saved.queries.size(), 1);
  EXPECT_TRUE(saved.queries.front().connection.startsWith(QStringLiteral("DSN=Sales;")))
      << saved.queries.front().connection.toStdString();
  const QString select = saved.queries.front().select;
  EXPECT_TRUE(select.startsWith(QStringLiteral("SELECT")) && select.contains(QStringLiteral("\"cost\"")) &&
              select.contains(QStringLiteral("\"price\"")) && !select.contains(QStringLiteral("label")))
      << select.toStdString();
}

}  // namespace
}  // namespace vorrel::test
