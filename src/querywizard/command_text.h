#pragma once

// The pieces of the data-capture command text that the wizard hands back:
// the select list, the FROM text over the tables in use, the command
// around them and the VARIABLE LABELS command.

#include "querywizard/sql_field.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vorrel {

class CODBCSession;
class CSQLTable;

using VariableNameMap = QHash<QString, QString>;

// The distinct tables of the fields, in the order the fields first name them.
QList<CSQLTable*> CollectSelectedTables(const CSQLFields& fields);

// The fields to retrieve, four to a line: names qualified by their table's
// correlation name, " AS " and the variable name (in the identifier quote)
// for a field that has one. An empty map is filled first.
QString BuildSelectList(const CSQLFields& fields, VariableNameMap& names, const QString& quote);

// " FROM " and the tables in use, each with its correlation name.
QString BuildFromText(const CSQLFields& fields);
// The tables of a FROM clause: each behind a blank, owner-qualified with
// its catalog, a blank and its quoted correlation name, one to a line.
QString BuildTableList(const QList<CSQLTable*>& tables);

// "VARIABLE LABELS ...\n" over the fields that have a variable name; empty
// when none has.
QString BuildVariableLabels(const CSQLFields& fields, const VariableNameMap& names);

// The whole command over the data source's connect string; conditions and
// criteria may be empty. The password is hidden (HidePassword) under
// passwordNumber.
QString BuildCommandText(const QString& connect, const QString& selectList, const QString& fromText,
                         const QString& joinConditions, const QString& criteria, int& passwordNumber);

}  // namespace vorrel
