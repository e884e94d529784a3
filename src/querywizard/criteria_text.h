#pragma once

// The criteria of a query as the user writes them in the criteria grid: one
// condition a row (connector, expression, relation, expression) turned into
// the text the command puts behind WHERE, and the function templates the
// user drags into an expression.

#include "querywizard/sql_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vorrel {

// The cells of one criteria row: connector, expression 1, relation,
// expression 2.
using CriteriaRow = QStringList;

// The catalog tables that have a field in the retrieve list (matched by
// table name without regard to case), in catalog order.
QList<CSQLTable*> TablesInUse(const CSQLTables& catalog, const CSQLFields& fields);

// A row holds every cell (the first row no connector).
bool IsCriteriaRowComplete(const CriteriaRow& row, bool firstRow);
bool IsCriteriaRowEmpty(const CriteriaRow& row, bool firstRow);

// The criteria text of the rows up to the first incomplete one: field
// display names in expressions become their SQL names, a literal compared
// with a character field is quoted, every token is followed by a space.
QString BuildCriteriaText(const QList<CriteriaRow>& rows, const QList<CSQLTable*>& tablesInUse);

// Each table's owner-qualified name outside literals becomes its quoted
// correlation name.
void ReplaceTableNames(QString& text, const QList<CSQLTable*>& tables);

// One entry of the function list: the ids of its display text and its
// template (the display id + 65), the capability group whose mask admits
// it and its bit in that mask.
struct CriteriaFunction {
  enum Group { kString, kNumeric, kTimeDate, kSystem, kConvert, kAlways };
  int displayId;
  Group group;
  unsigned bit;
  int TemplateId() const { return displayId + 65; }
};
const QList<CriteriaFunction>& CriteriaFunctions();

// The functions a data source offers, given its capability masks in the
// order of the groups.
QList<CriteriaFunction> OfferedCriteriaFunctions(const unsigned (&masks)[CriteriaFunction::kAlways]);

// A template dropped on a cell's text: an empty cell takes the template; a
// template with a "?" takes the cell's text in place of its first "?"; a
// cell is otherwise left as it is.
QString ApplyTemplateToCell(const QString& cell, const QString& functionTemplate);

// A field's display name dropped on a cell: it takes the place of the
// cell's first "?", or of the whole cell.
QString ApplyFieldToCell(const QString& cell, const QString& displayName);

}  // namespace vorrel
