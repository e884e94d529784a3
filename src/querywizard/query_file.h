#pragma once

// The query file: one whole wizard (the connection with its catalog, the
// fields to retrieve with their tables, and what each of the six steps
// keeps) in the archive form the wizard has always written. One procedure
// writes and reads it, so the reading order is the writing order.

#include "querywizard/command_text.h"
#include "querywizard/sql_field.h"
#include "querywizard/sql_table.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

class CJoinSet;
class CODBCSession;
class QueryArchive;

inline constexpr char kQueryFileSignature[] = "Vesk ODBC Query File\x1A";
inline constexpr int kQueryFileSignatureSize = 21;

// What the steps keep beside the model. The grids' cells are the blocks
// of grid_cell_archive.h, kept as bytes until a grid shows them.
struct QueryStepRecords {
  QString dataSource;
  bool joinDoubleBuffer = true;
  QString criteria;
  QByteArray criteriaCells;
  bool refillVariables = true;
  QByteArray variableCells;
  VariableNameMap variableNames;
  VariableNameMap secondNames;
  QString commandText;
  qint32 outputMode = 1053;
  QString queryFileName;
};

// Writes or reads the whole file. Reading fills an empty session, list
// and join set: the fields read belong to tables the list's owner
// releases (CollectSelectedTables). Damaged bytes raise ArchiveError.
void SerializeQueryFile(QueryArchive& ar, CODBCSession& session, CSQLFields& selected, CJoinSet& joins,
                        QueryStepRecords& steps);

// Releases the tables behind the selected fields (each copy once, with its
// fields; the catalog's own tables stay) and the fields without a table,
// and empties the list.
void ReleaseQueryModel(CSQLFields& selected, const CSQLTables& catalog);

}  // namespace vorrel
