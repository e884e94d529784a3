/*
 * Puts together the text of one data-capture command from the wizard's fields and tables.
 * BuildSelectList and BuildVariableLabels share a map from a field's full name to its variable
 * name; the select list fills an empty map, so it has to run before the labels are built. The FROM
 * text reduces the fields to their tables and writes the same quoted correlation names that
 * qualify the fields in the select list. BuildCommandText joins the finished pieces in order.
 */
#include "querywizard/command_text.h"

#include "engine/platform/string_table.h"
#include "querywizard/hidden_passwords.h"
#include "querywizard/sql_table.h"

#include <QSet>

namespace vorrel {

namespace {
constexpr int kCommandHeadText = 3150;
constexpr int kCommandSelectText = 3151;
constexpr int kCommandAndText = 3153;
constexpr int kCommandWhereText = 3154;
constexpr int kFieldsPerSelectLine = 4;
}  // namespace

QList<CSQLTable*> CollectSelectedTables(const CSQLFields& fields) {
  QList<CSQLTable*> tables;
  QSet<CSQLTable*> seen;
  for (const CSQLField* field : fields) {
    CSQLTable* table = field ? field->GetTable() : nullptr;
    if (!table || seen.contains(table)) continue;
    seen.insert(table);
    tables.append(table);
  }
  return tables;
}

QString BuildSelectList(const CSQLFields& fields, VariableNameMap& names, const QString& quote) {
  // Names already in the map are kept; an empty one is filled here and handed back to the caller
  // for BuildVariableLabels.
  if (names.isEmpty()) fields.AssignVariableNames(names);
  QString out;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const CSQLField* field = fields.at(i);
    out += u' ';
    if (field->GetTable()) out += field->GetTable()->GetQuotedCorrelationName() + u'.';
    out += field->GetCommandName();
    if (const QString name = names.value(field->GetFullName()); !name.isEmpty())
      out += QStringLiteral(" AS ") + quote + name + quote;
    const bool last = i + 1 == fields.size();
    if (!last) out += QStringLiteral(", ");
    // With five fields the breaks fall after the fourth and the fifth; with exactly four there is
    // one break, because both conditions meet on the same field.
    if (last || (i + 1) % kFieldsPerSelectLine == 0) out += QStringLiteral("\r\n");
  }
  return out;
}

QString BuildFromText(const CSQLFields& fields) {
  return QStringLiteral(" FROM ") + BuildTableList(CollectSelectedTables(fields));
}

QString BuildTableList(const QList<CSQLTable*>& tables) {
  QString out;
  for (qsizetype i = 0; i < tables.size(); ++i) {
    QString name;
    tables.at(i)->GetOwnerQualifiedName(name, true);
    out += u' ' + name + u' ' + tables.at(i)->GetQuotedCorrelationName();
    if (i + 1 < tables.size()) out += QStringLiteral(",\r\n");
  }
  return out;
}

QString BuildVariableLabels(const CSQLFields& fields, const VariableNameMap& names) {
  QString labels;
  for (const CSQLField* field : fields) {
    const QString name = names.value(field->GetFullName());
    if (name.isEmpty()) continue;
    const QString label = field->GetAlias().isEmpty() ? field->GetName() : field->GetAlias();
    // A quote inside the label is doubled so that it does not end the label early: 5" pipe is
    // written as "5"" pipe".
    labels += name + QStringLiteral(" \"") + DoubleChar(label, u'"') + QStringLiteral("\" ");
  }
  return labels.isEmpty() ? QString() : QStringLiteral("VARIABLE LABELS ") + labels + QStringLiteral(".\n");
}

QString BuildCommandText(const QString& connect, const QString& selectList, const QString& fromText,
                         const QString& joinConditions, const QString& criteria, int& passwordNumber) {
  QString out = LoadResourceString(kCommandHeadText) + DoubleChar(connect, u'\'') +
                LoadResourceString(kCommandSelectText) + selectList + fromText;
  if (!joinConditions.isEmpty() || !criteria.isEmpty()) {
    out += LoadResourceString(kCommandWhereText) + joinConditions;
    if (!joinConditions.isEmpty() && !criteria.isEmpty()) out += LoadResourceString(kCommandAndText);
    out += criteria;
  }
  out += u'.';
  // Hiding comes after everything is joined, so it works on the connect string with its
  // apostrophes already doubled.
  HidePassword(out, passwordNumber);
  return out;
}

}  // namespace vorrel
