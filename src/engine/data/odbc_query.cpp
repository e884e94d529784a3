/*
 * Connects to an ODBC data source, sends it one statement and copies the rows that fit into a
 * block of sheet cells. Run goes stage by stage and returns early when one fails; the Handles
 * object on its stack then undoes just the stages that were reached. Column types are looked up
 * once before the rows, each value is fetched as wide text by ReadText, and a numeric column's
 * text is turned back into a number.
 */
#include "engine/data/odbc_query.h"

#include "engine/data/sheet.h"
#include "engine/platform/single_query.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {

// The handles of one query, freed in reverse order whatever happens.
class Handles {
 public:
  // ODBC wants children gone before parents: the statement before the disconnect, the disconnect
  // before the connection handle, the environment last. The tests let a query that stopped halfway
  // be cleaned up too.
  ~Handles() {
    if (statement) SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (connected) SQLDisconnect(connection);
    if (connection) SQLFreeHandle(SQL_HANDLE_DBC, connection);
    if (environment) SQLFreeHandle(SQL_HANDLE_ENV, environment);
  }
  SQLHENV environment = SQL_NULL_HENV;
  SQLHDBC connection = SQL_NULL_HDBC;
  SQLHSTMT statement = SQL_NULL_HSTMT;
  // Kept apart from the connection handle, because a handle can be allocated and still fail to
  // connect, and only an open connection may be disconnected.
  bool connected = false;
};

bool Ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// Reads the first diagnostic record only. The driver reports the full message length even when it
// had to cut the text, so a message of 700 characters is read as the 511 that fit before the
// terminator.
QString Diagnostic(SQLSMALLINT type, SQLHANDLE handle) {
  SQLWCHAR state[6] = {};
  SQLWCHAR text[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (!Ok(SQLGetDiagRecW(type, handle, 1, state, &native, text, 512, &length))) return QString();
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), std::min<int>(length, 511));
}

// The added zero is needed because the callers pass SQL_NTS instead of a length.
std::vector<SQLWCHAR> Wide(const QString& text) {
  std::vector<SQLWCHAR> wide(text.utf16(), text.utf16() + text.size());
  wide.push_back(0);
  return wide;
}

bool IsNumberType(SQLSMALLINT type) {
  switch (type) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_TINYINT:
    case SQL_BIGINT:
      return true;
    default:
      return false;
  }
}

// A column's text, read in pieces up to the cell limit; empty for NULL.
QString ReadText(SQLHSTMT statement, SQLUSMALLINT column, bool& isNull) {
  QString text;
  isNull = false;
  SQLWCHAR buffer[1024];
  // Each SQLGetData call on the same column continues where the last one stopped, and SQL_SUCCESS
  // marks the final piece.
  for (;;) {
    SQLLEN size = 0;
    const SQLRETURN r = SQLGetData(statement, column, SQL_C_WCHAR, buffer, sizeof(buffer), &size);
    if (r == SQL_NO_DATA || !Ok(r)) break;
    if (size == SQL_NULL_DATA) {
      isNull = true;
      break;
    }
    const qsizetype available = sizeof(buffer) / sizeof(SQLWCHAR) - 1;
    // The size is what was left before this call, in bytes, not what was put into the buffer. With
    // two-byte units, a text of 3000 gives sizes 6000, 3954 and 1908, read as 1023, 1023 and 954
    // units.
    const qsizetype units = size == SQL_NO_TOTAL || size / qsizetype(sizeof(SQLWCHAR)) > available
                                ? available
                                : size / qsizetype(sizeof(SQLWCHAR));
    text += QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), units);
    if (r == SQL_SUCCESS || text.size() >= OdbcQuery::kMaxCellText) break;
  }
  // The last piece can overshoot: 32 full pieces make 32736 units, and a 33rd passes the limit of
  // 32767.
  text.truncate(OdbcQuery::kMaxCellText);
  // Control characters other than line breaks and tabs would spoil the cell.
  for (QChar& c : text)
    if (c.unicode() < 0x20 && c != u'\n' && c != u'\t' && c != u'\r') c = u' ';
  return text;
}

}  // namespace

OdbcQuery::Result OdbcQuery::Run(const QString& connection, const QString& select, Sheet& sheet, int firstRow,
                                 int firstColumn, int rows, int columns) {
  m_diagnostic.clear();
  Handles h;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.environment)) ||
      !Ok(SQLSetEnvAttr(h.environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !Ok(SQLAllocHandle(SQL_HANDLE_DBC, h.environment, &h.connection)))
    return kConnectFailed;
  // The data is only read: the driver is asked for a read-only session.
  SQLSetConnectAttr(h.connection, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
  std::vector<SQLWCHAR> in = Wide(connection);
  SQLWCHAR out[1024];
  SQLSMALLINT outLength = 0;
  if (!Ok(SQLDriverConnectW(h.connection, nullptr, in.data(), SQL_NTS, out, 1024, &outLength, SQL_DRIVER_NOPROMPT))) {
    // The message must be fetched here, as the handle it belongs to is freed on return.
    m_diagnostic = Diagnostic(SQL_HANDLE_DBC, h.connection);
    return kConnectFailed;
  }
  h.connected = true;
  // A refused text leaves the diagnostic empty, since no driver call failed.
  if (!IsSingleQuery(select)) return kQueryFailed;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, h.connection, &h.statement))) return kQueryFailed;
  std::vector<SQLWCHAR> statement = Wide(select);
  if (!Ok(SQLExecDirectW(h.statement, statement.data(), SQL_NTS))) {
    m_diagnostic = Diagnostic(SQL_HANDLE_STMT, h.statement);
    return kQueryFailed;
  }
  SQLSMALLINT resultColumns = 0;
  // A statement that yields no result set reports zero columns and counts as failed.
  if (!Ok(SQLNumResultCols(h.statement, &resultColumns)) || resultColumns <= 0) return kQueryFailed;
  const int shown = std::min<int>(resultColumns, columns);
  std::vector<bool> numeric(static_cast<std::size_t>(shown));
  for (int c = 0; c < shown; ++c) {
    SQLSMALLINT type = 0;
    SQLDescribeColW(h.statement, static_cast<SQLUSMALLINT>(c + 1), nullptr, 0, nullptr, &type, nullptr, nullptr,
                    nullptr);
    numeric[static_cast<std::size_t>(c)] = IsNumberType(type);
  }
  for (int r = 0; r < rows; ++r) {
    const SQLRETURN fetched = SQLFetch(h.statement);
    if (fetched == SQL_NO_DATA || !Ok(fetched)) break;
    for (int c = 0; c < shown; ++c) {
      bool isNull = false;
      const QString text = ReadText(h.statement, static_cast<SQLUSMALLINT>(c + 1), isNull);
      const int row = firstRow + r;
      const int column = firstColumn + c;
      bool isNumber = false;
      const double number = numeric[static_cast<std::size_t>(c)] && !isNull ? text.toDouble(&isNumber) : 0;
      if (isNumber)
        sheet.SetCellNumber(row, column, number);
      else
        sheet.SetCellText(row, column, text);
    }
  }
  return kDone;
}

}  // namespace vorrel
