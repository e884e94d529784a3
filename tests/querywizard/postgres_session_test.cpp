/*
 * Runs a CODBCSession against a live PostgreSQL server and checks what it reports, executes,
 * stores and joins after connecting. The server and its two small tables are created once and
 * shared by the tests, so the expected rows hold only while no statement changes them. Every test
 * gets a new session, wired in SetUp to a ListedLogin that plays the user at the login question. A
 * test first connects, then looks up tables and loads their columns before it touches fields or
 * builds joins.
 */
#include "engine/data/recording_notice.h"
#include "engine/platform/archive.h"
#include "querywizard/criteria_text.h"
#include "querywizard/dictionary.h"
#include "querywizard/join_set.h"
#include "querywizard/login_prompt.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/query_file.h"
#include "support/odbc_fixture.h"
#include "support/postgres_server.h"


#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Answers the login question from a list; an empty list cancels.
class ListedLogin : public LoginPrompt {
 public:
  // The question is counted before the list is looked at, so a cancelled one counts too. Passwords
  // are used from the front: with two entries the first two questions are answered and a third
  // would cancel. On cancel the user name and password stay as they came in.
  bool AskLogin(const QString& dataSource, QString& userId, QString& password) override {
    ++asked;
    if (passwords.isEmpty()) return false;
    userId = QStringLiteral("secret");
    password = passwords.takeFirst();
    return true;
  }
  QStringList passwords;
  int asked = 0;
};

// One server for every test of the suite, with an owner other than the
// connecting user's default.
class PostgresSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new test::PostgresServer;
    // Item 2 has no order with its id, while both items carry oid 1. The join test needs this:
    // matching on id finds an order for 'a' alone, matching on oid would find one for both.
    started = server->Start(test::OdbcFolder::Shared().PostgresPort(), QStringLiteral("CREATE TABLE orders (id integer, amount numeric);"
                                           "CREATE TABLE items (id integer, label text, oid integer);"
                                           "INSERT INTO orders VALUES (1, 3.5);"
                                           "INSERT INTO items VALUES (1, 'a', 1), (2, 'b', 1)"));
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started) << server->Error().toStdString();
    // The dictionary cache is no member of the fixture, so a new fixture object alone would not
    // renew it.
    ResetDictionaryCache();
    session.SetNotice(&notice);
    session.SetLoginPrompt(&login);
  }

  static test::PostgresServer* server;
  static bool started;
  test::RecordingNotice notice;
  ListedLogin login;
  // Declared last and therefore destroyed first: the session was given the addresses of notice and
  // login, which must outlive it.
  CODBCSession session;
};

test::PostgresServer* PostgresSessionTest::server = nullptr;
bool PostgresSessionTest::started = false;

TEST_F(PostgresSessionTest, TablesAreQualifiedByTheirOwner) {
  ASSERT_EQ(session.Connect(QStringLiteral("PgSales"), QStringLiteral("trusted"), QString()), SQL_SUCCESS);
  EXPECT_EQ(login.asked, 0);
  EXPECT_NE(session.GetOwnerUsage(), 0u);
  // Masked to the two bits that matter here, so other capabilities the driver reports do not fail
  // the comparison.
  EXPECT_EQ(session.m_nOuterJoinCaps & (SQL_OJ_LEFT | SQL_OJ_RIGHT), SQLUINTEGER(SQL_OJ_LEFT | SQL_OJ_RIGHT));
  CSQLTable* orders = session.FindTable(QStringLiteral("orders"));
  ASSERT_TRUE(orders);
  EXPECT_EQ(orders->GetOwner(), QStringLiteral("public"));
  EXPECT_EQ(orders->GetAlias(), QStringLiteral("public.orders"));
  // Finding a table does not promise its columns. The assertion stops the test before at(1) could
  // index an empty list.
  ASSERT_EQ(session.EnsureColumns(orders), 1);
  // The full name quotes each part for use in SQL, unlike the alias above, which is the plain
  // public.orders.
  EXPECT_EQ(orders->GetFields().at(1)->GetFullName(), QStringLiteral("\"public\".\"orders\".\"amount\""));

  EXPECT_EQ(session.ExecDirect(QStringLiteral("SELECT T0.\"id\" FROM \"public\".\"orders\" T0 RIGHT OUTER JOIN "
                                              "\"public\".\"items\" T1 ON T0.\"id\" = T1.\"id\"")),
            SQL_SUCCESS);
  // An unknown column, an unfinished WHERE, a misspelt keyword and two statements in one text must
  // each throw. The last matters beyond this test: a DELETE that ran would empty the orders table
  // the other tests share.
  for (const char* sql : {"SELECT nosuchcolumn FROM orders", "SELECT id FROM orders WHERE", "SELEKT id FROM orders",
                          "SELECT id FROM orders; DELETE FROM orders"}) {
    EXPECT_THROW(session.ExecDirect(QString::fromUtf8(sql)), CSQLException) << sql;
  }
  EXPECT_EQ(session.GetTables().size(), 2);
}

TEST_F(PostgresSessionTest, ARefusedLoginAsksForThePassword) {
  // The empty password is refused first without a question, then "wrong" is tried and refused,
  // then the right one connects: three attempts, two questions.
  login.passwords = {QStringLiteral("wrong"), QString::fromUtf8(test::PostgresServer::kSecretPassword)};
  ASSERT_EQ(session.Connect(QStringLiteral("PgSales"), QStringLiteral("secret"), QString()), SQL_SUCCESS);
  EXPECT_EQ(login.asked, 2);
  // The session keeps the password that worked, not the empty one passed to Connect.
  EXPECT_EQ(session.GetPassword(), QString::fromUtf8(test::PostgresServer::kSecretPassword));
  EXPECT_EQ(session.GetTables().size(), 2);

  // Cancel counts as the driver's dialog cancelled without output.
  CODBCSession other;
  ListedLogin cancel;
  other.SetLoginPrompt(&cancel);
  // Cancelling is an ordinary return value; a refusal that nobody can answer throws, as the last
  // case below shows.
  EXPECT_EQ(other.Connect(QStringLiteral("PgSales"), QStringLiteral("secret"), QString()), kConnectCancelled);
  EXPECT_EQ(cancel.asked, 1);
  EXPECT_TRUE(other.GetTables().isEmpty());

  // Without anyone to ask, the refusal is the driver's error.
  CODBCSession silent;
  EXPECT_THROW(silent.Connect(QStringLiteral("PgSales"), QStringLiteral("secret"), QStringLiteral("wrong")),
               CSQLException);
}

TEST_F(PostgresSessionTest, AQueryFileKeepsNoPasswordSoTheLoadedQueryAsksForIt) {
  const QString password = QString::fromUtf8(test::PostgresServer::kSecretPassword);
  ASSERT_EQ(session.Connect(QStringLiteral("PgSales"), QStringLiteral("secret"), password), SQL_SUCCESS);
  Archive out;
  QueryArchive ar(out);
  // Stays empty in both directions, since the written query selects no fields. The same holds for
  // the joins and steps, which are reused for reading.
  CSQLFields none;
  CJoinSet joins;
  QueryStepRecords steps;
  SerializeQueryFile(ar, session, none, joins, steps);
  EXPECT_FALSE(out.Data().contains(password.toUtf8()));

  CODBCSession loaded;
  ListedLogin again;
  again.passwords = {password};
  loaded.SetLoginPrompt(&again);
  Archive in(out.Data());
  QueryArchive back(in);
  SerializeQueryFile(back, loaded, none, joins, steps);
  // The tables come from the file: nothing has connected yet at this point.
  EXPECT_EQ(loaded.GetTables().size(), 2);
  // The loaded password is empty, so the server refuses the first attempt and the session asks
  // once.
  ASSERT_EQ(loaded.Connect(loaded.GetDsn(), loaded.GetUserId(), loaded.GetPassword()), SQL_SUCCESS);
  EXPECT_EQ(again.asked, 1);
  EXPECT_EQ(loaded.GetPassword(), password);
}

TEST_F(PostgresSessionTest, TheCriteriaStepOffersTheScalarFunctionsTheDriverReports) {
  ASSERT_EQ(session.Connect(QStringLiteral("PgSales"), QStringLiteral("trusted"), QString()), SQL_SUCCESS);
  // One mask for each group below kAlways. That group has no mask of its own, so the loop must
  // test for it before it indexes the array.
  unsigned masks[CriteriaFunction::kAlways] = {};
  session.GetFunctionMasks(masks);
  const QList<CriteriaFunction> offered = OfferedCriteriaFunctions(masks);
  // Unlike SQLite's driver, PostgreSQL's reports string, numeric and date
  // functions, each offered only when its bit is set.
  EXPECT_GT(offered.size(), 10);
  QSet<CriteriaFunction::Group> groups;
  for (const CriteriaFunction& function : offered) {
    groups.insert(function.group);
    if (function.group != CriteriaFunction::kAlways) {
      EXPECT_NE(masks[function.group] & function.bit, 0u);
    }
  }
  EXPECT_TRUE(groups.contains(CriteriaFunction::kString));
  EXPECT_TRUE(groups.contains(CriteriaFunction::kNumeric));
  EXPECT_TRUE(groups.contains(CriteriaFunction::kAlways));
}

TEST_F(PostgresSessionTest, APasswordHoldingASemicolonConnects) {
  ASSERT_EQ(session.Connect(QStringLiteral("PgSales"), QStringLiteral("secret"),
                            QString::fromUtf8(test::PostgresServer::kSecretPassword)),
            SQL_SUCCESS);
  // The login list is empty, so a password cut short at its semicolon would be refused, the
  // question cancelled and Connect would not return SQL_SUCCESS.
  EXPECT_EQ(login.asked, 0);
}

// The joins of orders and items as the join editor holds them.
class PostgresJoins : public CJoinSet {
 public:
  // The join set learns its tables through this override, so the test can fill the list directly,
  // without an editor.
  CSQLTables GetSelectedTables() const override { return tables; }
  CSQLTables tables;
};

TEST_F(PostgresSessionTest, ARightOuterJoinAndAnInnerBesideItRunAsBuilt) {
  ASSERT_EQ(session.Connect(QStringLiteral("PgSales"), QStringLiteral("trusted"), QString()), SQL_SUCCESS);
  CSQLTable* orders = session.FindTable(QStringLiteral("orders"));
  CSQLTable* items = session.FindTable(QStringLiteral("items"));
  ASSERT_TRUE(orders && items);
  // Columns must be loaded before the field lambda below indexes them.
  session.EnsureColumns(orders);
  session.EnsureColumns(items);
  PostgresJoins joins;
  joins.SetJoinSession(&session);
  joins.SetOuterJoinCaps(int(session.m_nOuterJoinCaps));
  joins.tables = {orders, items};
  // Gives every join its own copies, so the fields listed by the tables are not shared with it.
  const auto field = [](CSQLTable* table, int i) { return new CSQLField(*table->GetFields().at(i)); };
  joins.AddProposedJoin(new CInnerJoin(&joins, field(orders, 0), field(items, 0)));
  ASSERT_NE(joins.ChangeJoinType(joins.GetSelectedJoin(), kRightOuterJoinKind, true), nullptr);
  const QString select = QStringLiteral("SELECT %1.\"label\", %2.\"amount\"")
                             .arg(items->GetQuotedCorrelationName(), orders->GetQuotedCorrelationName());
  // Builds the clauses afresh at each call, so it reflects the joins as they are then. WHERE is
  // added only when there is a condition, because an empty one is a syntax error. ORDER BY 1 fixes
  // the row order, and the results show a NULL as "-".
  const auto run = [&] {
    QString where, from;
    joins.BuildJoinClauses(&session, where, from);
    const QString statement = select + from + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return test::RunStatement(QStringLiteral("DSN=PgSales;UID=trusted"), statement + QStringLiteral(" ORDER BY 1"));
  };
  // Every item, the one without an order too.
  EXPECT_EQ(run(), (QStringList{"a|3.5", "b|-"}));
  // An inner join beside it, which PostgreSQL allows: the condition goes
  // to WHERE and keeps the item whose order it names.
  joins.AddProposedJoin(new CInnerJoin(&joins, field(orders, 0), field(items, 2)));
  EXPECT_EQ(joins.GetUserJoins().size(), 2);
  // The right join yields (order 1, a) and (NULL, b). The condition compares the order's id with
  // the item's oid: 1 = 1 keeps a, while NULL = 1 is not true and drops b.
  EXPECT_EQ(run(), (QStringList{"a|3.5"}));
}

}  // namespace
}  // namespace vorrel
