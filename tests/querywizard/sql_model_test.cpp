/*
 * Builds small trees of tables and fields in memory and checks the names, ownership and redraw
 * requests that come out of them. No data source is opened: the tests set the session members that
 * describe a driver, such as its quote string and catalog separator. Names are worked out from
 * those members at the time of the call, so a test can change one midway and see the next name
 * change. Tables and fields hold a plain pointer to the session, which is why the session is
 * declared before the table and outlives it.
 */
#include "querywizard/catalog_rows.h"
#include "querywizard/item_control.h"
#include "querywizard/odbc_session.h"
#include "querywizard/sql_field.h"
#include "querywizard/sql_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

// The session is attached here, before the table has fields, because ModelField takes the field's
// session from its table.
std::unique_ptr<CSQLTable> ModelTable(CODBCSession* session, const QString& name, const QString& owner = QString(),
                                      const QString& catalog = QString()) {
  TableCatalogRow row;
  row.tableName = name;
  row.owner = owner;
  row.qualifier = catalog;
  row.tableType = QStringLiteral("TABLE");
  auto table = std::make_unique<CSQLTable>(row);
  table->SetSession(session);
  return table;
}

// With a table, AddChild hands the field over and the returned pointer is only borrowed. With null
// the field has no session and the caller must delete it.
CSQLField* ModelField(CSQLTable* table, const QString& column) {
  ColumnCatalogRow row;
  row.columnName = column;
  row.dataType = 12;
  auto* field = new CSQLField(table, row);
  field->SetSession(table ? table->GetSession() : nullptr);
  // The alias has to be filled in, as AssignVariableNames passes over a field whose alias is
  // empty.
  field->SetAlias(column);
  if (table) table->AddChild(field);
  return field;
}

// A quote inside a name is doubled, and an empty quote string leaves the names bare. A column
// "a.b" is split at the separator into two quoted parts, except with the text driver, whose name
// is matched in either case. That driver splits the table instead, but only in the table's own
// quoted name: within the field's full name "sales.txt" stays whole.
TEST(SqlModel, NamesAreQuotedAndQualifiedByTheDriversRules) {
  struct Case {
    const char* what;
    const char* quote;
    const char* dbms;
    const char* owner;
    const char* table;
    const char* column;
    const char* fieldFullName;
    const char* tableQuotedName;
  } cases[] = {
      {"column holding the separator", "\"", "SQLite", "dbo", "T", "a.b", "\"dbo\".\"T\".\"a\".\"b\"", "\"T\""},
      {"text driver keeps the column whole", "\"", "Text", "dbo", "T", "a.b", "\"dbo\".\"T\".\"a.b\"", "\"T\""},
      {"text driver splits the table", "\"", "TEXT", "", "sales.txt", "x", "\"sales.txt\".\"x\"",
       "\"sales\".\"txt\""},
      {"other drivers keep the table whole", "\"", "PostgreSQL", "", "sales.txt", "x", "\"sales.txt\".\"x\"",
       "\"sales.txt\""},
      {"no quote string", "", "SQLite", "dbo", "T", "x", "dbo.T.x", "T"},
      {"a name holding the quote", "\"", "SQLite", "o\"w", "we\"ird", "c\"ol", "\"o\"\"w\".\"we\"\"ird\".\"c\"\"ol\"",
       "\"we\"\"ird\""},
      {"blanks around names: trimmed but for the owner-qualified table", "`", "MySQL", "", " T ", " x ",
       "` T `.`x`", "`T`"},
  };
  for (const Case& c : cases) {
    CODBCSession session;
    session.m_strQuoteChar = QString::fromUtf8(c.quote);
    session.m_strDbmsName = QString::fromUtf8(c.dbms);
    auto table = ModelTable(&session, QString::fromUtf8(c.table), QString::fromUtf8(c.owner));
    CSQLField* field = ModelField(table.get(), QString::fromUtf8(c.column));
    EXPECT_EQ(field->GetFullName(), QString::fromUtf8(c.fieldFullName)) << c.what;
    EXPECT_EQ(table->GetQuotedName(), QString::fromUtf8(c.tableQuotedName)) << c.what;
  }
}

TEST(SqlModel, TheCatalogStandsWhereTheDriverPutsIt) {
  CODBCSession session;
  session.m_strQuoteChar = QStringLiteral("\"");
  session.m_strQualifierSeparator = QStringLiteral("@");
  auto table = ModelTable(&session, QStringLiteral("T"), QStringLiteral("dbo"), QStringLiteral(" db "));
  QString name;
  // Location 1 puts the catalog and its separator in front, and 2 puts them at the end with the
  // separator first. The blanks of " db " are trimmed in both places.
  session.m_nQualifierLocation = 1;
  const int length = table->GetOwnerQualifiedName(name, true);
  EXPECT_EQ(name, QStringLiteral("\"db\"@\"dbo\".\"T\""));
  // The returned length counts the quotes and separators too, as it equals the size of the
  // finished text.
  EXPECT_EQ(length, name.size());
  session.m_nQualifierLocation = 2;
  table->GetOwnerQualifiedName(name, true);
  EXPECT_EQ(name, QStringLiteral("\"dbo\".\"T\"@\"db\""));
  // The full name never carries the catalog.
  EXPECT_EQ(table->GetFullName(), QStringLiteral("\"dbo\".\"T\""));
}

TEST(SqlModel, SelectNamesUseCorrelationNamesWhereTheDriverHasThem) {
  CODBCSession session;
  session.m_strQuoteChar = QStringLiteral("\"");
  auto table = ModelTable(&session, QStringLiteral("orders"));
  table->SetCorrelationName(QStringLiteral("T3"));
  CSQLField* field = ModelField(table.get(), QStringLiteral("id"));
  EXPECT_EQ(field->GetSelectName(), QStringLiteral("\"orders\".\"id\""));
  // Until this is set, the correlation name T3 is stored but not used. Setting it changes the
  // select name alone; the table-qualified and display names go on using "orders".
  session.m_nCorrelationName = 1;
  EXPECT_EQ(field->GetSelectName(), QStringLiteral("\"T3\".\"id\""));
  EXPECT_EQ(field->GetTableQualifiedName(), QStringLiteral("\"orders\".\"id\""));
  EXPECT_EQ(field->GetDisplayName(), QStringLiteral("orders: id"));

  // A field without a table.
  std::unique_ptr<CSQLField> loose(ModelField(nullptr, QStringLiteral("a.b")));
  // With neither table nor session there is nothing to qualify or quote with, so the column name
  // comes back as it is, its dot included.
  EXPECT_EQ(loose->GetSelectName(), QStringLiteral("a.b"));
  EXPECT_EQ(loose->GetTableQualifiedName(), QStringLiteral("a.b"));
  EXPECT_EQ(loose->GetParent(), nullptr);
}

TEST(SqlModel, TablesOwnTheirFieldsAndJoinCopiesOwnTheirTable) {
  CODBCSession session;
  auto table = ModelTable(&session, QStringLiteral("T"));
  CSQLField* first = ModelField(table.get(), QStringLiteral("a"));
  CSQLField* second = ModelField(table.get(), QStringLiteral("b"));
  // The position always points past the child just returned. It becomes kNoPosition along with the
  // last child, and a further call then gives null.
  ItemPosition position = kNoPosition;
  EXPECT_EQ(table->GetFirstChild(position), first);
  EXPECT_EQ(table->GetNextChild(position), second);
  EXPECT_EQ(position, kNoPosition);
  EXPECT_EQ(table->GetNextChild(position), nullptr);
  EXPECT_TRUE(table->RemoveChild(first));
  EXPECT_FALSE(table->RemoveChild(first));
  // RemoveChild gives the field back to the caller, so it must be deleted here; the table no
  // longer does it.
  delete first;

  // A private copy of a field for a join, with its own copy of the table:
  // the table copy starts without fields, and the field deletes it.
  auto* tableCopy = new CSQLTable(*table);
  EXPECT_EQ(tableCopy->GetChildCount(), 0);
  EXPECT_EQ(tableCopy->GetName(), QStringLiteral("T"));
  auto* fieldCopy = new CSQLField(*second);
  // The copy is pointed at tableCopy before it is told to own its table, so the delete takes
  // tableCopy along and leaves the original table to its unique_ptr.
  fieldCopy->SetParent(tableCopy);
  fieldCopy->SetOwnsTable(true);
  delete fieldCopy;
  // The leak checker reports the table copy if the field left it behind.
}

TEST(SqlModel, InvalidateItemAsksTheShowingControl) {
  // Stands in for the list that shows the item: it records the handle it was asked about and
  // accepts only 7. It is declared ahead of the table, which keeps a plain pointer to it.
  struct Control : SQLItemControl {
    bool HasWindow() const override { return window; }
    bool InvalidateItemRect(std::uint32_t handle) override {
      asked = handle;
      return handle == 7;
    }
    bool window = false;
    std::uint32_t asked = 0;
  } control;
  CODBCSession session;
  auto table = ModelTable(&session, QStringLiteral("T"));
  EXPECT_FALSE(table->InvalidateItem());
  table->SetOwnerControl(&control, 7);
  // A control is set now, but it has no window yet, so the answer is still false.
  EXPECT_FALSE(table->InvalidateItem());
  control.window = true;
  EXPECT_TRUE(table->InvalidateItem());
  EXPECT_EQ(control.asked, 7u);
  // A field added to a shown table is shown by the same control.
  CSQLField* field = ModelField(table.get(), QStringLiteral("a"));
  EXPECT_EQ(field->GetOwnerControl(), &control);
}

// Stored names are placed first, then names made from columns, cut to eight characters. A clash
// adds a digit to the last attempt: the third "AGE" tries "AGE1", which meets "age1", and ends as
// "AGE12". A changed stored name is written back to its field, while a name made from a column
// goes into the map only.
TEST(SqlModel, VariableNamesAreMadeUniqueWithoutRegardToCase) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> fields;  // column, stored variable name
    std::vector<const char*> expected;                        // the map's names in field order
    std::vector<const char*> stored;                          // the fields' variable names afterwards
  } cases[] = {
      {"stored names clash", {{"c1", "AGE"}, {"c2", "age"}, {"c3", "AGE"}}, {"AGE", "age1", "AGE12"},
       {"AGE", "age1", "AGE12"}},
      {"names from columns", {{"SALARY_2020", ""}, {"SALARY_2021", ""}}, {"SALARY_2", "SALARY1"}, {"", ""}},
      {"blanks become underscores", {{"First Name", ""}}, {"First_Na"}, {""}},
      {"stored names come first", {{"income", ""}, {"c2", "INCOME"}}, {"income1", "INCOME"}, {"", "INCOME"}},
  };
  for (const Case& c : cases) {
    CODBCSession session;
    auto table = ModelTable(&session, QStringLiteral("T"));
    for (const auto& [column, variable] : c.fields)
      ModelField(table.get(), QString::fromUtf8(column))->SetVariableName(QString::fromUtf8(variable));
    QHash<QString, QString> map;
    // The map is keyed by the field's full name, so the columns within a case must differ for its
    // size to match.
    table->GetFields().AssignVariableNames(map);
    ASSERT_EQ(map.size(), qsizetype(c.expected.size())) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const CSQLField* field = table->GetFields().at(qsizetype(i));
      EXPECT_EQ(map.value(field->GetFullName()), QString::fromUtf8(c.expected[i])) << c.what << " " << i;
      EXPECT_EQ(field->GetVariableName(), QString::fromUtf8(c.stored[i])) << c.what << " " << i;
    }
  }
  // A field with an empty alias gets no name.
  CODBCSession session;
  auto table = ModelTable(&session, QStringLiteral("T"));
  ModelField(table.get(), QStringLiteral("x"))->SetAlias(QString());
  QHash<QString, QString> map;
  table->GetFields().AssignVariableNames(map);
  EXPECT_TRUE(map.isEmpty());
}

}  // namespace
}  // namespace vorrel
