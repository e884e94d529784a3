/*
 * Builds the text of a GET CAPTURE ODBC command from chosen fields and hides the password in it.
 * The select list comes first and supplies the variable names that the labels use; the FROM text
 * is derived from the same fields, and BuildCommandText joins the parts with the conditions. The
 * password in the connect string is replaced by # and a number, under which its text can be
 * fetched until it is forgotten. That store lies outside the fixture, so tests give back the
 * numbers they receive.
 */
#include "querywizard/catalog_rows.h"
#include "querywizard/command_text.h"
#include "querywizard/hidden_passwords.h"
#include "querywizard/odbc_session.h"
#include "querywizard/sql_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

// Holds tables and a field list in the order of adding, which may alternate between tables. The
// session is declared first and so destroyed last, after the tables that point to it. Tables are
// held by pointer, so a CSQLTable* handed out stays valid when the vector grows.
class CommandTextTest : public ::testing::Test {
 protected:
  CSQLTable* AddTable(const QString& name, const QString& owner, const QString& correlation) {
    TableCatalogRow row;
    row.tableName = name;
    row.owner = owner;
    row.tableType = QStringLiteral("TABLE");
    m_tables.push_back(std::make_unique<CSQLTable>(row));
    CSQLTable* table = m_tables.back().get();
    table->SetSession(&m_session);
    table->SetCorrelationName(correlation);
    return table;
  }
  CSQLField* AddField(CSQLTable* table, const QString& column, const QString& alias) {
    ColumnCatalogRow row;
    row.columnName = column;
    row.dataType = 12;
    auto* field = new CSQLField(table, row);
    field->SetSession(&m_session);
    field->SetAlias(alias);
    table->AddChild(field);
    m_fields.append(field);
    return field;
  }

  CODBCSession m_session;
  std::vector<std::unique_ptr<CSQLTable>> m_tables;
  CSQLFields m_fields;
};

TEST_F(CommandTextTest, TwoFieldsOfOneTableMakeTheWholeCommandAndItsLabels) {
  CSQLTable* cust = AddTable(QStringLiteral("Cust"), QStringLiteral("dbo"), QStringLiteral("T1"));
  AddField(cust, QStringLiteral("ID"), QStringLiteral("ID"));
  AddField(cust, QStringLiteral("NAME"), QStringLiteral("Customer \"name\""));
  VariableNameMap names;
  // Has to run before BuildVariableLabels: it fills the empty map with the names written after AS.
  // The label later keeps the full alias, Customer "name", with its quotes doubled, while the
  // variable is plain NAME.
  const QString select = BuildSelectList(m_fields, names, QString());
  EXPECT_EQ(select, QStringLiteral(" T1.ID AS ID,  T1.NAME AS NAME\r\n"));
  int number = 0;
  const QString command = BuildCommandText(QStringLiteral("DSN=Sales;UID=user;PWD=secret;"), select,
                                           BuildFromText(m_fields), QString(), QString(), number);
  // Zero means that nothing was hidden, so the lookups below need another value.
  ASSERT_NE(number, 0);
  EXPECT_EQ(HiddenPasswordText(number), QStringLiteral("secret"));
  EXPECT_EQ(command, QStringLiteral("GET CAPTURE ODBC /CONNECT='DSN=Sales;UID=user;PWD=#%1;' /SELECT  T1.ID AS ID,  "
                                    "T1.NAME AS NAME\r\n FROM  dbo.Cust T1.")
                         .arg(number));
  EXPECT_EQ(BuildVariableLabels(m_fields, names),
            QStringLiteral("VARIABLE LABELS ID \"ID\" NAME \"Customer \"\"name\"\"\" .\n"));
  ForgetHiddenPassword(number);
}

TEST_F(CommandTextTest, FieldsBreakEveryFourthAndTablesAreNamedOnceInTheirFirstOrder) {
  CSQLTable* a = AddTable(QStringLiteral("A"), QString(), QStringLiteral("T0"));
  CSQLTable* b = AddTable(QStringLiteral("B"), QString(), QStringLiteral("T1"));
  // Fields f3, f6 and f9 belong to A, the rest to B. As f1 comes first, B leads the FROM text
  // although A was created earlier.
  for (int i = 1; i <= 9; ++i) AddField(i % 3 == 0 ? a : b, QStringLiteral("f%1").arg(i), QString());
  // A name for a field of another query: none of these fields gets one.
  VariableNameMap names{{QStringLiteral("other"), QStringLiteral("x")}};
  // The comma stays ahead of the line break, after f4 and f8. The quote character passed in does
  // not appear around plain names like these.
  EXPECT_EQ(BuildSelectList(m_fields, names, QStringLiteral("\"")),
            QStringLiteral(" T1.f1,  T1.f2,  T0.f3,  T1.f4, \r\n"
                           " T1.f5,  T0.f6,  T1.f7,  T1.f8, \r\n"
                           " T0.f9\r\n"));
  EXPECT_EQ(BuildFromText(m_fields), QStringLiteral(" FROM  B T1,\r\n A T0"));
  EXPECT_TRUE(BuildVariableLabels(m_fields, names).isEmpty());
}

TEST_F(CommandTextTest, ConditionsAndCriteriaJoinUnderOneWhere) {
  int number = 0;
  // WHERE appears once, if either part has text, and "and" only if both have. The join text brings
  // its own trailing blank, hence the two blanks before "and" in the last case. A period closes
  // the command in all four.
  struct Case {
    const char* joins;
    const char* criteria;
    const char* tail;
  } cases[] = {
      {"", "", " FROM  x T0."},
      {"", "(a > 1)", " FROM  x T0 WHERE (a > 1)."},
      {"T0.a = T1.a ", "", " FROM  x T0 WHERE T0.a = T1.a ."},
      {"T0.a = T1.a ", "(a > 1)", " FROM  x T0 WHERE T0.a = T1.a  and (a > 1)."},
  };
  for (const Case& c : cases) {
    const QString command = BuildCommandText(QStringLiteral("DSN=x;"), QStringLiteral(" a\r\n"),
                                             QStringLiteral(" FROM  x T0"), QString::fromUtf8(c.joins),
                                             QString::fromUtf8(c.criteria), number);
    EXPECT_TRUE(command.endsWith(QString::fromUtf8(c.tail))) << c.tail << " in " << command.toStdString();
  }
  // None of the connect strings has a PWD, so the number is left at zero.
  EXPECT_EQ(number, 0);
}

TEST(HiddenPassword, TheWholeValueIsHiddenAndComesBackWhole) {
  struct Case {
    const char* connect;
    const char* password;  // as the data source receives it
    const char* head;      // the command text up to the hidden value
    const char* tail;      // and after it
  } cases[] = {
      {"DSN=S;UID=u;PWD=abc;", "abc", "DSN=S;UID=u;PWD=", ";"},
      {"DSN=S;UID=u;PWD=abc", "abc", "DSN=S;UID=u;PWD=", ""},
      {"DSN=S;PWD=ab-c.d!;UID=u", "ab-c.d!", "DSN=S;PWD=", ";UID=u"},
      {"DSN=S;PWD={a;b}}c};", "a;b}c", "DSN=S;PWD=", ";"},
      {"DSN=S;PWD=it's;", "it's", "DSN=S;PWD=", ";"},
      {"DSN=O'Brien;PWD=x;", "x", "DSN=O''Brien;PWD=", ";"},
  };
  for (const Case& c : cases) {
    int number = 0;
    const QString command = BuildCommandText(QString::fromUtf8(c.connect), QStringLiteral(" a\r\n"),
                                             QStringLiteral(" FROM  x T0"), QString(), QString(), number);
    SCOPED_TRACE(c.connect);
    ASSERT_NE(number, 0);
    EXPECT_EQ(HiddenPasswordText(number), QString::fromUtf8(c.password));
    const QString expected = QStringLiteral("GET CAPTURE ODBC /CONNECT='") + QString::fromUtf8(c.head) + u'#' +
                             QString::number(number) + QString::fromUtf8(c.tail) + QStringLiteral("' /SELECT ");
    EXPECT_TRUE(command.startsWith(expected)) << command.toStdString();
    // The password "x" is left out of this check because the letter also occurs in the FROM text.
    EXPECT_FALSE(command.contains(QString::fromUtf8(c.password)) && QByteArray(c.password) != "x");
    // Restoring writes the value back in a form that hides the same way.
    QString restored = command;
    RestorePassword(restored, HiddenPasswordText(number));
    // Passing the current number in lets an unchanged password keep it, so the restored text hides
    // to exactly the same command.
    int again = number;
    HidePassword(restored, again);
    EXPECT_EQ(again, number);
    EXPECT_EQ(restored, command);
    ForgetHiddenPassword(number);
  }
}

TEST(HiddenPassword, ANewPasswordForgetsTheOldNumberAndNoneKeepsNothing) {
  int number = 0;
  QString first = QStringLiteral("x /CONNECT='DSN=S;PWD=one;' /SELECT a.");
  HidePassword(first, number);
  const int old = number;
  QString second = QStringLiteral("x /CONNECT='DSN=S;PWD=two;' /SELECT a.");
  // The number works both ways: it names the old entry, which is dropped because the password
  // differs, and receives the new one.
  HidePassword(second, number);
  EXPECT_NE(number, old);
  EXPECT_TRUE(HiddenPasswordText(old).isEmpty());
  EXPECT_EQ(HiddenPasswordText(number), QStringLiteral("two"));
  ForgetHiddenPassword(number);
  // An empty PWD value is no password: the text stays as it is and no number is given out.
  QString none = QStringLiteral("x /CONNECT='DSN=S;PWD=;' /SELECT a.");
  int empty = 0;
  HidePassword(none, empty);
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(none, QStringLiteral("x /CONNECT='DSN=S;PWD=;' /SELECT a."));
}

}  // namespace
}  // namespace vorrel
