#pragma once

// One row of the data source's table catalog and one of its column catalog,
// as the session reads them.

#include <QString>

namespace vorrel {

struct TableCatalogRow {
  QString tableName;
  QString qualifier;
  QString tableType;
  QString owner;
  QString remarks;
};

struct ColumnCatalogRow {
  QString qualifier;
  QString owner;
  QString tableName;
  QString columnName;
  qint16 dataType = 0;
  QString typeName;
  qint32 precision = 0;
  qint32 length = 0;
  qint16 scale = 0;
  qint16 radix = 0;
  qint16 nullable = 0;
  QString remarks;
};

}  // namespace vorrel
