// The criteria text made of the grid's rows (field names replaced, literals
// quoted, the first incomplete row ending it), table names replaced outside
// literals, and the function list the driver's masks admit.

#include "engine/platform/string_table.h"
#include "querywizard/catalog_rows.h"
#include "querywizard/criteria_text.h"
#include "querywizard/odbc_session.h"
#include "querywizard/sql_field.h"
#include "querywizard/sql_table.h"
#include "querywizard/string_utilities.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <memory>

namespace vorrel {
namespace {

// Sets up one table, people, with a character field and a numeric one, since the field's type
// decides whether a literal gets quotes. In the grid a field is written by its display name,
// "people: name", and in the criteria by its SQL name, "T0"."name". The session is declared before
// the table that points to it and therefore outlives it.
class CriteriaTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.m_strQuoteChar = QStringLiteral("\"");
    // Stands for a driver that takes any valid correlation name; the SQL names expected below
    // start with T0, not people.
    session.m_nCorrelationName = SQL_CN_ANY;
    TableCatalogRow row;
    row.tableName = QStringLiteral("people");
    table = std::make_unique<CSQLTable>(row);
    table->SetSession(&session);
    table->SetCorrelationName(QStringLiteral("T0"));
    Field(QStringLiteral("name"), SQL_VARCHAR);
    Field(QStringLiteral("age"), SQL_INTEGER);
  }
  void Field(const QString& column, int type) {
    ColumnCatalogRow row;
    row.columnName = column;
    row.dataType = type;
    auto* field = new CSQLField(table.get(), row);
    field->SetSession(&session);
    // The alias supplies the part of the display name after the colon.
    field->SetAlias(column);
    table->AddChild(field);
  }
  QString Build(const QList<CriteriaRow>& rows) { return BuildCriteriaText(rows, {table.get()}); }

  CODBCSession session;
  std::unique_ptr<CSQLTable> table;
};

TEST_F(CriteriaTextTest, RowsBecomeConditionsWithNamesReplacedAndLiteralsQuoted) {
  const QString name = QStringLiteral("\"T0\".\"name\"");
  const QString age = QStringLiteral("\"T0\".\"age\"");
  // A row holds connector, left side, relation and right side, and each condition ends in one
  // blank. In the CONCAT case the SQL name of name has 11 characters and that of age 10, so name
  // is replaced and age stays as typed; x is then quoted because name is a character field. In the
  // case with an incomplete second row, the third is complete but still left out, as the text has
  // already ended.
  struct Case {
    const char* what;
    QList<CriteriaRow> rows;
    QString expected;
  } cases[] = {
      {"a literal against a character field is quoted",
       {{"", "people: name", "=", "Smith"}}, name + " = 'Smith' "},
      {"a literal against a number is not", {{"", "people: age", ">", "30"}}, age + " > 30 "},
      {"quotes are doubled, on the left too", {{"", "O'Hara", "<>", "people: name"}}, "'O''Hara' <> " + name + " "},
      {"a quoted literal stays as typed", {{"", "people: name", "=", "'Ann'"}}, name + " = 'Ann' "},
      {"the macro keyword in capitals stays as typed",
       {{"", "people: name", "=", "PROMPT('Who')"}}, name + " = PROMPT('Who') "},
      {"the keyword in lower case is a literal",
       {{"", "people: name", "=", "prompt('Who')"}}, name + " = 'prompt(''Who'')' "},
      {"a display name inside a literal is no field",
       {{"", "people: name", "=", "'people: age'"}}, name + " = 'people: age' "},
      {"of two fields only the longer SQL name is replaced",
       {{"", "{fn CONCAT(people: age,people: name)}", "=", "x"}},
       "{fn CONCAT(people: age," + name + ")} = 'x' "},
      {"connectors are copied as typed; the last row counts",
       {{"", "people: age", ">", "1"}, {"or", "people: age", "<", "9"}, {"XOR", "1", "=", "1"}},
       age + " > 1 or " + age + " < 9 XOR 1 = 1 "},
      {"the first incomplete row ends the text",
       {{"", "people: age", ">", "1"}, {"AND", "people: age", "", "9"}, {"AND", "1", "=", "1"}}, age + " > 1 "},
      {"a first row without relation gives nothing", {{"", "people: age", "", "1"}, {"AND", "1", "=", "1"}}, ""},
      {"an empty grid gives nothing", {{"", "", "", ""}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Build(c.rows), c.expected) << c.what;
}

TEST_F(CriteriaTextTest, RowTestsIgnoreTheFirstRowsConnector) {
  EXPECT_TRUE(IsCriteriaRowComplete({"", "a", "=", "b"}, true));
  EXPECT_FALSE(IsCriteriaRowComplete({"", "a", "=", "b"}, false));
  // The lone AND counts as content in a later row but not in the first, which has nothing to
  // connect to. The second argument says whether the row is the first.
  EXPECT_TRUE(IsCriteriaRowEmpty({"AND", "", "", ""}, true));
  EXPECT_FALSE(IsCriteriaRowEmpty({"AND", "", "", ""}, false));
}

TEST_F(CriteriaTextTest, TableNamesAreReplacedOutsideLiterals) {
  // The doubled quote in it''s does not end the literal, so the name after it is kept. The last
  // literal is never closed and reaches to the end of the text, which protects its name too.
  QString text = QStringLiteral("\"people\".x = 'it''s \"people\"' AND \"people\".y = 'open \"people\"");
  ReplaceTableNames(text, {table.get()});
  EXPECT_EQ(text, QStringLiteral("\"T0\".x = 'it''s \"people\"' AND \"T0\".y = 'open \"people\""));
}

TEST(CriteriaFunctions, TheMasksChooseTheFunctionsAndEachHasItsTemplate) {
  // One mask for each kind of function, in the order string, numeric, time and date, system;
  // kAlways is the array size and so lies past the last mask. The final zero adds nothing, yet
  // EXISTS is still offered.
  const unsigned masks[CriteriaFunction::kAlways] = {SQL_FN_STR_LEFT | SQL_FN_STR_LOCATE_2 | SQL_FN_STR_DIFFERENCE |
                                                         SQL_FN_STR_SPACE,
                                                     SQL_FN_NUM_PI | SQL_FN_NUM_ROUND, SQL_FN_TD_TIMESTAMPDIFF,
                                                     SQL_FN_SYS_USERNAME, 0};
  QStringList shown;
  // The result keeps the order of the function list, not of the bits: DIFFERENCE comes before
  // LOCATE although its flag is named later.
  for (const CriteriaFunction& function : OfferedCriteriaFunctions(masks))
    shown << LoadResourceString(function.displayId) + u'=' + LoadResourceString(function.TemplateId());
  EXPECT_EQ(shown, (QStringList{"LEFT(strexpr,count)= {fn LEFT(?,?)}",
                                "DIFFERENCE(strexpr, strexpr)={fn DIFFERENCE(?, ?)}",
                                "LOCATE(haystack,needle, pos)={fn LOCATE(?,?,?)}", "SPACE(count)={fn SPACE(count)}",
                                "PI()= {fn PI()}", "ROUND(numexpr, places)={fn ROUND(?,?)}",
                                "TIMESTAMPDIFF(per,timeexpr,timeexpr)={fn TIMESTAMPDIFF(?,?,?)}",
                                "USER()= {fn USER()}", "EXISTS(sub-query)= EXISTS(?)"}));
  // With all masks zero a single function is left, the one that depends on no driver flag.
  const unsigned none[CriteriaFunction::kAlways] = {};
  ASSERT_EQ(OfferedCriteriaFunctions(none).size(), 1);
  EXPECT_EQ(CriteriaFunctions().size(), 65);
}

// The two drops work in opposite directions. A template dropped on a cell takes the old text into
// its first question mark, while a field dropped on a cell fills the first question mark already
// there. If there is none, the template leaves a filled cell unchanged, but the field replaces the
// whole cell.
TEST(CriteriaFunctions, DropsFillTheFirstQuestionMarkOrTheWholeCell) {
  EXPECT_EQ(ApplyTemplateToCell("", " {fn UCASE(?)}"), " {fn UCASE(?)}");
  EXPECT_EQ(ApplyTemplateToCell("p: n", " {fn UCASE(?)}"), " {fn UCASE(p: n)}");
  EXPECT_EQ(ApplyTemplateToCell("p: n", " {fn PI()}"), "p: n");
  EXPECT_EQ(ApplyFieldToCell(" {fn LEFT(?,?)}", "p: n"), " {fn LEFT(p: n,?)}");
  EXPECT_EQ(ApplyFieldToCell("old", "p: n"), "p: n");
}

}  // namespace
}  // namespace vorrel
