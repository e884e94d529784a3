/*
 * Runs the ODBC session against SQLite databases made for the tests, and checks the connect
 * string's text without any database. The fixture makes the Sales database and resets the
 * dictionary cache, and each of its tests then connects. Connecting fills the session's table
 * list, while a table's columns are read later, by EnsureColumns. A counting subclass shows how
 * often the catalog is really read, a recording notice catches the messages, and a recording
 * status window follows the progress bar.
 */
#include "engine/data/recording_notice.h"
#include "engine/platform/string_table.h"
#include "querywizard/dictionary.h"
#include "querywizard/load_status.h"
#include "querywizard/odbc_session.h"
#include "querywizard/vesk_profile.h"
#include "support/odbc_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace vorrel {
namespace {

// Counts the catalog reads, which the session makes through its own
// virtual operations.
class CountingSession : public CODBCSession {
 public:
  int LoadTables() override {
    ++tableReads;
    return CODBCSession::LoadTables();
  }
  int LoadColumns(CSQLTable* table) override {
    ++columnReads;
    return CODBCSession::LoadColumns(table);
  }
  QString Database() const { return m_strDatabase; }
  QString StoredConnect() const { return m_strConnect; }
  // Both counts add up over the session's life and are not reset by a reconnect, which is how a
  // test can show that a second Connect read nothing.
  int tableReads = 0;
  int columnReads = 0;
};

// A progress window whose bar runs from 0 to 100 as the real one does.
class RecordingStatus : public LoadStatus {
 public:
  bool HasWindow() const override { return true; }
  void ShowCentred() override { ++shown; }
  void SetStatusText(const QString& text) override { lastText = text; }
  void SetProgressStep(int value) override { step = value; }
  // The bar stops at 100, so surplus steps would show as 100. A test that expects a lower position
  // therefore sees the true sum of the steps.
  void StepProgress() override { position = std::min(100, position + step); }
  int shown = 0;
  int step = 10;
  int position = 0;
  QString lastText;
};

class SqliteSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database = odbc.SqliteDatabase(QStringLiteral("Sales"));
    // If this fails, the test body is skipped. The names are chosen for their trouble: in a LIKE
    // pattern "_" stands for one character, so a_b also matches axb; the others hold a quote, a
    // dot, a blank or letters outside ASCII. The view must be listed beside the tables.
    ASSERT_TRUE(odbc.MakeSqlite(
        QStringLiteral("Sales"), QStringLiteral("create table orders (id integer, item_no integer, amount real);"
                                 "create table a_b (x integer, y text);"
                                 "create table axb (z integer);"
                                 "create table \"we\"\"ird\" (\"c.d\" integer);"
                                 "create table \"Kunden Größe\" (\"Straße\" text);"
                                 "create view cheap as select id from orders where amount < 10;"
                                 "insert into orders values (1, 7, 3.5);")));
    // The tests share the data source name Sales, and a catalog can outlast a disconnect.
    // Resetting here and again in TearDown keeps one test's tables out of the next.
    ResetDictionaryCache();
    session.SetNotice(&notice);
  }
  void TearDown() override { ResetDictionaryCache(); }
  QStringList TableNames() const {
    QStringList names;
    for (const CSQLTable* table : session.GetTables()) names << table->GetName();
    return names;
  }
  // The name is decoded as UTF-8 because some tests pass letters outside ASCII. The result is null
  // when the catalog has no such table.
  CSQLTable* Table(const char* name) { return session.FindTable(QString::fromUtf8(name)); }

  test::OdbcFolder& odbc = test::OdbcFolder::Shared();
  QString database;
  test::RecordingNotice notice;
  // Declared after the notice, so it is destroyed first and the pointer handed over in SetUp stays
  // valid for the session's whole life.
  CountingSession session;
};

TEST_F(SqliteSessionTest, ConnectingByNameLearnsTheDriverAndReadsOnlyTheTables) {
  ASSERT_EQ(session.Connect(QStringLiteral("Sales"), QString(), QString()), SQL_SUCCESS);
  EXPECT_TRUE(session.IsOpen());
  EXPECT_EQ(session.GetQuoteChar(), QStringLiteral("\""));
  EXPECT_EQ(session.SupportsOuterJoins(), 1);
  EXPECT_EQ(session.m_nOuterJoinCaps, SQLUINTEGER(SQL_OJ_LEFT));
  EXPECT_NE(session.m_nCorrelationName, 0);
  EXPECT_EQ(session.m_nQualifierLocation, SQL_QL_START);
  EXPECT_EQ(session.GetOwnerUsage(), 0u);
  // The three masks are joined by OR, so one comparison with zero proves each of them empty.
  EXPECT_EQ(session.m_nNumericFunctions | session.m_nStringFunctions | session.m_nTimeDateFunctions, 0u);
  EXPECT_EQ(*session.GetSearchEscape(), QStringLiteral("\\"));
  QString dbms;
  session.GetDbmsName(dbms);
  EXPECT_EQ(dbms, QStringLiteral("SQLite"));
  EXPECT_TRUE(session.GetFullConnectString().contains(QStringLiteral("Database=") + database));
  // The user and password were passed empty, so the string ends in an empty PWD item, with or
  // without a closing semicolon.
  EXPECT_TRUE(session.GetFullConnectString().endsWith(QStringLiteral("PWD=")) ||
              session.GetFullConnectString().endsWith(QStringLiteral("PWD=;")));
  EXPECT_EQ(session.GetReloadFlag(), 0);

  // Tables and views in the order of their aliases, with the correlation
  // names of the catalog's order; no column read yet.
  EXPECT_EQ(TableNames(), (QStringList{"Kunden Größe", "a_b", "axb", "cheap", "orders", "we\"ird"}));
  EXPECT_EQ(session.tableReads, 1);
  EXPECT_EQ(session.columnReads, 0);
  QStringList correlations;
  for (const CSQLTable* table : session.GetTables()) correlations << table->GetCorrelationName();
  // The list is in alias order but the numbers follow the catalog's order, so they are sorted
  // before comparing. Sorting as text works for T0 to T5; with more than ten tables T10 would come
  // before T2.
  correlations.sort();
  EXPECT_EQ(correlations, (QStringList{"T0", "T1", "T2", "T3", "T4", "T5"}));
  // Lookup ignores case, and a quote inside a name is doubled when the name is quoted: we"ird
  // gives "we""ird".
  EXPECT_EQ(Table("WE\"IRD")->GetQuotedName(), QStringLiteral("\"we\"\"ird\""));
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();

  CSQLTable* kunden = Table("kunden größe");
  ASSERT_TRUE(kunden);
  EXPECT_EQ(session.EnsureColumns(kunden), 1);
  EXPECT_EQ(kunden->GetFields().at(0)->GetFullName(), QStringLiteral("\"Kunden Größe\".\"Straße\""));

  DataSourcePair pair;
  QStringList sources;
  // SQL_SUCCESS_WITH_INFO still delivers an entry, so only another code ends the walk.
  for (SQLSMALLINT more = session.GetFirstDataSource(pair); more == SQL_SUCCESS || more == SQL_SUCCESS_WITH_INFO;
       more = session.GetNextDataSource(pair))
    sources << pair.name;
  // Only membership is checked, as the machine may list other data sources too.
  EXPECT_TRUE(sources.contains(QStringLiteral("Sales")) && sources.contains(QStringLiteral("PgSales")))
      << sources.join(u',').toStdString();

  CSQLTable* table = nullptr;
  QStringList walked;
  // The walk ends on the null table, not on the position, so both calls must set the table to null
  // when none is left.
  for (ItemPosition at = session.GetFirstTable(table); table; at = session.GetNextTable(at, table))
    walked << table->GetName();
  EXPECT_EQ(walked, TableNames());
}

TEST_F(SqliteSessionTest, ColumnsAreReadWhenFirstNeededAndThenKept) {
  ASSERT_EQ(session.Connect(QStringLiteral("Sales"), QString(), QString()), SQL_SUCCESS);
  CSQLTable* orders = Table("orders");
  ASSERT_TRUE(orders);
  EXPECT_EQ(session.EnsureColumns(orders), 1);
  EXPECT_EQ(session.EnsureColumns(orders), 1);
  // The second EnsureColumns also returned 1 but found the columns already there, so the count
  // stays at one.
  EXPECT_EQ(session.columnReads, 1);
  ASSERT_EQ(orders->GetChildCount(), 3);
  const CSQLField* amount = orders->GetFields().at(2);
  EXPECT_EQ(amount->GetName(), QStringLiteral("amount"));
  EXPECT_EQ(amount->GetAlias(), QStringLiteral("amount"));
  EXPECT_EQ(amount->GetFullName(), QStringLiteral("\"orders\".\"amount\""));
  // The full name is built on the table's own name, the select name on its correlation name.
  EXPECT_EQ(amount->GetSelectName(), orders->GetQuotedCorrelationName() + QStringLiteral(".\"amount\""));

  // "_" is escaped in the pattern: the look-alike table's columns stay out.
  CSQLTable* ab = Table("a_b");
  EXPECT_EQ(session.EnsureColumns(ab), 1);
  QStringList columns;
  for (const CSQLField* field : ab->GetFields()) columns << field->GetName();
  EXPECT_EQ(columns, (QStringList{"x", "y"}));
  CSQLTable* weird = Table("we\"ird");
  EXPECT_EQ(session.EnsureColumns(weird), 1);
  EXPECT_EQ(weird->GetFields().at(0)->GetFullName(), QStringLiteral("\"we\"\"ird\".\"c\".\"d\""));

  // A reconnect to the same database keeps the catalog, columns included.
  session.Disconnect();
  EXPECT_FALSE(session.IsOpen());
  // Without arguments, Connect uses what the session kept from the first connection.
  EXPECT_EQ(session.Connect(), SQL_SUCCESS);
  EXPECT_TRUE(session.IsOpen());
  // The same object is found, not an equal copy, so table pointers taken before the disconnect
  // still hold after it.
  ASSERT_EQ(Table("orders"), orders);
  EXPECT_EQ(orders->GetChildCount(), 3);
  EXPECT_EQ(session.tableReads, 1);
  // One read each for orders, a_b and we"ird; the reconnect added none.
  EXPECT_EQ(session.columnReads, 3);
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
}

TEST_F(SqliteSessionTest, ATableThatLostItsColumnsLeavesTheCatalog) {
  ASSERT_EQ(session.Connect(QStringLiteral("Sales"), QString(), QString()), SQL_SUCCESS);
  // The table is dropped behind the session's back, after Connect has already listed it.
  ASSERT_TRUE(test::OdbcFolder::RunSqlite(database, QStringLiteral("drop table axb;")));
  // A result of 0 means the table was taken out of the catalog, so the next line looks it up again
  // by name and expects null.
  EXPECT_EQ(session.EnsureColumns(Table("axb")), 0);
  EXPECT_EQ(Table("axb"), nullptr);
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(3158).arg(QStringLiteral("axb"))});
}

TEST_F(SqliteSessionTest, FailuresAndEmptySources) {
  // An unknown source is reported by an exception, not by a return code; reaching ADD_FAILURE
  // means nothing was thrown. IM002 is the driver manager's state for a name it cannot find.
  try {
    session.Connect(QStringLiteral("Nowhere"), QString(), QString());
    ADD_FAILURE() << "an unknown data source connected";
  } catch (const CSQLException& error) {
    EXPECT_EQ(error.m_strState, QStringLiteral("IM002"));
    EXPECT_TRUE(error.m_strError.contains(QStringLiteral("Data source name not found"))) << error.m_strError.toStdString();
  }
  EXPECT_FALSE(session.IsOpen());

  // Creating and dropping a table leaves a valid database without tables. Connecting to it does
  // not throw: it returns SQL_NO_DATA and gives one message.
  ASSERT_TRUE(odbc.MakeSqlite(QStringLiteral("Empty"), QStringLiteral("create table t (a integer); drop table t;")));
  EXPECT_EQ(session.Connect(QStringLiteral("Empty"), QString(), QString()), SQL_NO_DATA);
  EXPECT_TRUE(session.GetTables().isEmpty());
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(3157)});
}

TEST_F(SqliteSessionTest, TheProgressOfALargeCatalogStopsAt81) {
  QString statements;
  // The numbers are padded to two digits, t00 to t29, so text order equals number order and t29 is
  // the last name shown.
  for (int i = 0; i < 30; ++i) statements += QStringLiteral("create table t%1 (a integer);").arg(i, 2, 10, QChar(u'0'));
  ASSERT_TRUE(odbc.MakeSqlite(QStringLiteral("Large"), statements));
  RecordingStatus status;
  session.SetStatusWindow(&status);
  ASSERT_EQ(session.Connect(QStringLiteral("Large"), QString(), QString()), SQL_SUCCESS);
  EXPECT_EQ(session.GetTables().size(), 30);
  EXPECT_EQ(status.shown, 1);
  EXPECT_EQ(status.position, 81);
  EXPECT_EQ(status.lastText, LoadResourceString(5004).arg(QStringLiteral("t29")));
}

TEST_F(SqliteSessionTest, StatementsAreCheckedNeverRun) {
  ASSERT_EQ(session.Connect(QStringLiteral("Sales"), QString(), QString()), SQL_SUCCESS);
  const QStringList before = TableNames();
  // PROMPT is no SQLite function, so the session has to deal with it before the driver checks the
  // statement.
  EXPECT_EQ(session.ExecDirect(QStringLiteral("SELECT T0.\"id\" FROM \"orders\" T0 WHERE T0.\"amount\" > "
                                              "PROMPT(\"Least\", \"2\", Number)")),
            SQL_SUCCESS);
  EXPECT_EQ(session.ExecDirect(QStringLiteral("SELECT o.id, a.y FROM {oj orders o LEFT OUTER JOIN a_b a ON o.id = a.x}")),
            SQL_SUCCESS);
  // Each entry fails for its own reason: an unknown column, a missing condition, a misspelt
  // keyword, a second statement, a statement other than SELECT, a Number prompt whose default is
  // no number, and an unclosed PROMPT.
  const char* refused[] = {
      "SELECT nosuchcolumn FROM orders",
      "SELECT id FROM orders WHERE",
      "SELEKT id FROM orders",
      "SELECT id FROM orders; DELETE FROM orders",
      "DELETE FROM orders",
      "SELECT id FROM orders WHERE id = PROMPT(\"N\", \"1; DROP TABLE orders\", Number)",
      "SELECT id FROM orders WHERE id = PROMPT(\"N\", \"1\"",
  };
  for (const char* sql : refused) {
    try {
      session.ExecDirect(QString::fromUtf8(sql));
      ADD_FAILURE() << "passed: " << sql;
    } catch (const CSQLException& error) {
      EXPECT_FALSE(error.m_strError.isEmpty()) << sql;
    }
  }
  EXPECT_EQ(TableNames(), before);
}

TEST(OdbcConnectString, ValuesThatWouldEndTheirItemAreBraced) {
  CODBCSession session;
  QString text;
  // The return value is the length of the text: "DSN=Sales;" has 10 characters. Empty user and
  // password items are left out.
  EXPECT_EQ(session.BuildConnectString(text, QStringLiteral("Sales"), QString(), QString()), 10);
  EXPECT_EQ(text, QStringLiteral("DSN=Sales;"));
  // The semicolon would end the item early, so the value is put in braces, and the closing brace
  // inside it is doubled.
  session.BuildConnectString(text, QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("a;b}c=d"));
  EXPECT_EQ(text, QStringLiteral("DSN=Sales;UID=ann;PWD={a;b}}c=d};"));

  // The DBQ item is cut together with the semicolon before it. As the first item it has none, so
  // the one after it stays and the rest begins with ";". A Database item is not taken: the value
  // is empty and the string unchanged.
  const struct {
    const char* connect;
    const char* value;
    const char* stripped;
  } cases[] = {
      {"DSN=x;DBQ=c:\\a.mdb;UID=u;", "c:\\a.mdb", "DSN=x;UID=u;"},
      {"DBQ=/data/a.db;DSN=x;", "/data/a.db", ";DSN=x;"},
      {"DSN=x;DBQ=/data/a.db", "/data/a.db", "DSN=x"},
      {"DSN=x;Database=/data/a.db;", "", "DSN=x;Database=/data/a.db;"},
  };
  for (const auto& c : cases) {
    // Each case needs its own copy, because ExtractDatabaseFile cuts the string it is given.
    QString connect = QString::fromUtf8(c.connect);
    EXPECT_EQ(session.ExtractDatabaseFile(connect, true), QString::fromUtf8(c.value)) << c.connect;
    EXPECT_EQ(connect, QString::fromUtf8(c.stripped)) << c.connect;
    // The session keeps the string as it was before the cut, with the DBQ item still in it.
    EXPECT_EQ(session.GetFullConnectString(), QString::fromUtf8(c.connect));
  }
}

}  // namespace
}  // namespace vorrel
