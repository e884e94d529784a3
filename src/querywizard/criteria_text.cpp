/*
 * Turns the rows of the criteria grid into condition text and supplies the function templates that
 * can be dropped into its cells. BuildCriteriaText resolves the field names on both sides of a row
 * first, because the type class found on one side decides whether the other side is quoted. The
 * function list is built once, on first use, and then filtered by the data source's capability
 * masks. The two Apply functions share the "?" mark: a template leaves it in a cell and a field
 * dropped later fills it.
 */
#include "querywizard/criteria_text.h"

#include "querywizard/sql_field.h"
#include "querywizard/string_utilities.h"

#include <sql.h>
#include <sqlext.h>

namespace vorrel {

namespace {
// The type class of an expression that names no field.
constexpr int kCriteriaNoField = 999;
constexpr int kCriteriaCharClass = 1;

// An expression with each display name of one field replaced by its SQL
// name: the field with the longest SQL name found, as long as it occurs
// at least as often as the one found before it.
QString ReplaceFieldNames(const QString& text, const QList<CSQLTable*>& tables, int& typeClass) {
  typeClass = kCriteriaNoField;
  QString best;
  int bestLength = 0, bestCount = 0;
  for (const CSQLTable* table : tables) {
    for (CSQLField* field : table->GetFields()) {
      int length = 0, count = 0;
      const QString replaced =
          ReplaceOutsideLiterals(text, field->GetDisplayName(), field->GetSelectName(), length, count);
      // Every try starts from the original text, so replacements do not add up. After a field with
      // length 5 and count 1, one with length 9 and count 1 wins, while one with length 9 and
      // count 0 does not; at equal length the earlier field stays.
      if (bestLength < length && bestCount <= count) {
        best = replaced;
        bestLength = length;
        bestCount = count;
        typeClass = field->GetTypeClass();
      }
    }
  }
  return best.isEmpty() ? text : best;
}

// A literal compared with a character field becomes a quoted string, unless
// it is one already or a PROMPT macro that writes its own.
QString QuoteCriteriaLiteral(const QString& expression) {
  // Only the start of the text is tested, and PROMPT must be in capitals. O'Brien becomes
  // 'O''Brien'.
  if (expression.startsWith(u'\'') || expression.startsWith(QLatin1String("PROMPT"))) return expression;
  QString doubled = expression;
  doubled.replace(u'\'', QLatin1String("''"));
  return u'\'' + doubled + u'\'';
}
}  // namespace

QList<CSQLTable*> TablesInUse(const CSQLTables& catalog, const CSQLFields& fields) {
  QList<CSQLTable*> used;
  for (CSQLTable* table : catalog) {
    for (const CSQLField* field : fields) {
      // Names are compared, not pointers, so a field may refer to another table object than the
      // one in the catalog.
      if (field->GetTable() && field->GetTable()->GetName().compare(table->GetName(), Qt::CaseInsensitive) == 0) {
        used << table;
        break;
      }
    }
  }
  return used;
}

bool IsCriteriaRowComplete(const CriteriaRow& row, bool firstRow) {
  // The value() call yields an empty text for a missing cell, so a row with too few cells counts
  // as incomplete instead of being read past its end.
  for (qsizetype column = firstRow ? 1 : 0; column < 4; ++column)
    if (row.value(column).isEmpty()) return false;
  return true;
}

// Not the opposite of IsCriteriaRowComplete: a row that is filled in part is neither complete nor
// empty.
bool IsCriteriaRowEmpty(const CriteriaRow& row, bool firstRow) {
  for (qsizetype column = firstRow ? 1 : 0; column < 4; ++column)
    if (!row.value(column).isEmpty()) return false;
  return true;
}

QString BuildCriteriaText(const QList<CriteriaRow>& rows, const QList<CSQLTable*>& tablesInUse) {
  QString out;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    const CriteriaRow& row = rows[r];
    if (!IsCriteriaRowComplete(row, r == 0)) break;
    int leftType = kCriteriaNoField, rightType = kCriteriaNoField;
    QString left = ReplaceFieldNames(row.value(1), tablesInUse, leftType);
    QString right = ReplaceFieldNames(row.value(3), tablesInUse, rightType);
    // Quoting needs a character field on one side and no field on the other. A character field
    // compared with Smith gets 'Smith'; two fields, or a number beside a numeric field, stay bare.
    if (leftType == kCriteriaNoField && rightType == kCriteriaCharClass) left = QuoteCriteriaLiteral(left);
    if (rightType == kCriteriaNoField && leftType == kCriteriaCharClass) right = QuoteCriteriaLiteral(right);
    // A connector in the first row is ignored, even if the cell holds one.
    if (r > 0) out += row.value(0) + u' ';
    out += left + u' ' + row.value(2) + u' ' + right + u' ';
  }
  return out;
}

void ReplaceTableNames(QString& text, const QList<CSQLTable*>& tables) {
  for (const CSQLTable* table : tables) {
    QString name;
    table->GetOwnerQualifiedName(name, false);
    int length = 0, count = 0;
    // Each table works on the text the previous one left, so the order of the tables can matter.
    text = ReplaceOutsideLiterals(text, name, table->GetQuotedCorrelationName(), length, count);
  }
}

const QList<CriteriaFunction>& CriteriaFunctions() {
  using F = CriteriaFunction;
  static const QList<F> list = [] {
    struct GroupBits {
      F::Group group;
      QList<unsigned> bits;
    };
    const GroupBits groups[] = {
        {F::kString,
         {SQL_FN_STR_ASCII, SQL_FN_STR_CHAR, SQL_FN_STR_CONCAT, SQL_FN_STR_INSERT, SQL_FN_STR_LEFT, SQL_FN_STR_LTRIM,
          SQL_FN_STR_LENGTH, SQL_FN_STR_LOCATE, SQL_FN_STR_LCASE, SQL_FN_STR_REPEAT, SQL_FN_STR_REPLACE,
          SQL_FN_STR_RIGHT, SQL_FN_STR_RTRIM, SQL_FN_STR_SUBSTRING, SQL_FN_STR_UCASE, SQL_FN_STR_DIFFERENCE,
          SQL_FN_STR_LOCATE_2, SQL_FN_STR_SOUNDEX, SQL_FN_STR_SPACE}},
        {F::kNumeric,
         {SQL_FN_NUM_ABS, SQL_FN_NUM_ACOS, SQL_FN_NUM_ASIN, SQL_FN_NUM_ATAN, SQL_FN_NUM_ATAN2, SQL_FN_NUM_CEILING,
          SQL_FN_NUM_COS, SQL_FN_NUM_COT, SQL_FN_NUM_EXP, SQL_FN_NUM_FLOOR, SQL_FN_NUM_LOG, SQL_FN_NUM_MOD,
          SQL_FN_NUM_PI, SQL_FN_NUM_RAND, SQL_FN_NUM_SIGN, SQL_FN_NUM_SIN, SQL_FN_NUM_SQRT, SQL_FN_NUM_TAN,
          SQL_FN_NUM_DEGREES, SQL_FN_NUM_LOG10, SQL_FN_NUM_POWER, SQL_FN_NUM_RADIANS, SQL_FN_NUM_ROUND,
          SQL_FN_NUM_TRUNCATE}},
        {F::kTimeDate,
         {SQL_FN_TD_NOW, SQL_FN_TD_CURDATE, SQL_FN_TD_DAYOFMONTH, SQL_FN_TD_DAYOFWEEK, SQL_FN_TD_DAYOFYEAR,
          SQL_FN_TD_MONTH, SQL_FN_TD_QUARTER, SQL_FN_TD_WEEK, SQL_FN_TD_YEAR, SQL_FN_TD_CURTIME, SQL_FN_TD_HOUR,
          SQL_FN_TD_MINUTE, SQL_FN_TD_SECOND, SQL_FN_TD_DAYNAME, SQL_FN_TD_MONTHNAME, SQL_FN_TD_TIMESTAMPADD,
          SQL_FN_TD_TIMESTAMPDIFF}},
        {F::kSystem, {SQL_FN_SYS_USERNAME, SQL_FN_SYS_DBNAME, SQL_FN_SYS_IFNULL}},
        {F::kConvert, {SQL_FN_CVT_CONVERT}},
        {F::kAlways, {1u}},
    };
    QList<F> out;
    // Ids follow the position in the groups above: the 65 entries take 3000 to 3064, and their
    // templates, 65 higher, take 3065 to 3129. An entry put in or moved shifts the ids after it,
    // and a 66th would run into the first template id.
    int id = 3000;
    for (const GroupBits& group : groups)
      for (unsigned bit : group.bits) out.append({id++, group.group, bit});
    return out;
  }();
  return list;
}

QList<CriteriaFunction> OfferedCriteriaFunctions(const unsigned (&masks)[CriteriaFunction::kAlways]) {
  QList<CriteriaFunction> offered;
  for (const CriteriaFunction& function : CriteriaFunctions()) {
    // The masks array ends before kAlways, so that group must not be used as an index; it gets a
    // mask with all bits set.
    const unsigned mask = function.group == CriteriaFunction::kAlways ? ~0u : masks[function.group];
    if (mask & function.bit) offered << function;
  }
  return offered;
}

QString ApplyTemplateToCell(const QString& cell, const QString& functionTemplate) {
  if (cell.isEmpty()) return functionTemplate;
  const qsizetype mark = functionTemplate.indexOf(u'?');
  if (mark < 0) return cell;
  // ABS(?) dropped on PRICE gives ABS(PRICE). A second "?" in the template stays in the cell for
  // ApplyFieldToCell to fill.
  return functionTemplate.left(mark) + cell + functionTemplate.mid(mark + 1);
}

QString ApplyFieldToCell(const QString& cell, const QString& displayName) {
  const qsizetype mark = cell.indexOf(u'?');
  if (mark < 0) return displayName;
  return cell.left(mark) + displayName + cell.mid(mark + 1);
}

}  // namespace vorrel
