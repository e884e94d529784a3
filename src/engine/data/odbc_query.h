#pragma once

// One read-only query against an ODBC data source, its result placed into
// a block of a Sheet: connect with the connection text, run the statement,
// write the rows that fit the block, disconnect. Only a single query is
// run: a text holding a second statement or anything but a query is
// refused before the data source sees it.

#include <QString>

namespace vorrel {

class Sheet;

class OdbcQuery {
 public:
  enum Result { kDone, kConnectFailed, kQueryFailed };

  // The longest text a cell takes.
  static constexpr int kMaxCellText = 32767;

  // Places the result at (firstRow, firstColumn) of the sheet's current
  // worksheet, at most rows by columns cells; the sheet's extent after the
  // call is what was written.
  Result Run(const QString& connection, const QString& select, Sheet& sheet, int firstRow, int firstColumn, int rows,
             int columns);
  // The driver's words for the last failure.
  const QString& GetDiagnostic() const { return m_diagnostic; }

 private:
  QString m_diagnostic;
};

}  // namespace vorrel
