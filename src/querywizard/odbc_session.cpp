/*
 * Opens a read-only ODBC connection, reads what the data source can do, and keeps its tables and
 * their columns as a catalog the session owns. Both Connect() methods run in the same order:
 * handles, driver login, statement handle, capabilities, tables; columns are read later, table by
 * table. Catalog queries and the check of a user's SQL share one statement handle, so each closes
 * the previous cursor before it starts. Check() stores a call's result in m_nLastResult, and
 * ThrowLastError() turns that stored result into an exception, so a failing call must pass through
 * Check() before ThrowLastError() runs.
 */
#include "querywizard/odbc_session.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/single_query.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/catalog_rows.h"
#include "querywizard/load_status.h"
#include "querywizard/login_prompt.h"
#include "querywizard/prompt_macro.h"
#include "querywizard/prompt_parser.h"
#include "querywizard/query_strings.h"
#include "querywizard/string_utilities.h"

#include <QByteArray>

#include <vector>

namespace vorrel {

namespace {

// SQL_LOGIN_TIMEOUT counts in seconds: the reconnect from a stored string may wait 1000, a connect
// by name 60.
constexpr SQLUINTEGER kStoredLoginTimeout = 1000;
constexpr SQLUINTEGER kNamedLoginTimeout = 60;
constexpr SQLSMALLINT kSessionConnectOutBytes = 2048;
constexpr SQLSMALLINT kSessionInfoBytes = 260;
constexpr SQLSMALLINT kSessionErrorBytes = 512;

bool Succeeded(SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; }

// The ODBC calls take a pointer into the returned array, so callers hold it in a local until the
// call has returned.
QByteArray SessionBytes(const QString& text) { return text.toUtf8(); }

// Fills "%s" of a message in order.
QString FillPercentS(QString text, std::initializer_list<QString> values) {
  // Surplus values are ignored, and surplus places keep their "%s".
  for (const QString& value : values) {
    const qsizetype at = text.indexOf(QLatin1StringView("%s"));
    if (at < 0) break;
    text.replace(at, 2, value);
  }
  return text;
}

// A connect-string value that would end its item early is braced.
QString ConnectValue(const QString& value) {
  // The closing brace is doubled so that it does not end the braced value: a;b}c becomes {a;b}}c}.
  if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !value.contains(u'='))
    return value;
  QString inner = value;
  inner.replace(QStringLiteral("}"), QStringLiteral("}}"));
  return u'{' + inner + u'}';
}

// One text column of the current row, whatever its length.
QString ColumnText(SQLHSTMT statement, SQLUSMALLINT column) {
  // SQLGetData hands out a long value in pieces of at most 511 bytes and a closing zero. A text of
  // 1200 bytes arrives as 511, 511 and 178, with indicators 1200, 689 and 178; SQL_SUCCESS marks
  // the last piece. The bytes are decoded only when complete, because a piece may end inside a
  // UTF-8 character. NULL gives an empty string.
  QByteArray bytes;
  char buffer[512];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN result = SQLGetData(statement, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    if (!Succeeded(result) || indicator == SQL_NULL_DATA) break;
    const qsizetype available = qsizetype(sizeof buffer) - 1;
    const qsizetype got = indicator == SQL_NO_TOTAL || indicator > available ? available : qsizetype(indicator);
    bytes.append(buffer, got);
    if (result == SQL_SUCCESS) break;
  }
  return QString::fromUtf8(bytes);
}

template <typename Number>
Number ColumnNumber(SQLHSTMT statement, SQLUSMALLINT column) {
  // Reads 32 bits whatever the column's own width and narrows afterwards. NULL and a failed read
  // both give 0, so the caller cannot tell them from a real 0.
  SQLINTEGER value = 0;
  SQLLEN indicator = 0;
  if (!Succeeded(SQLGetData(statement, column, SQL_C_SLONG, &value, 0, &indicator)) || indicator == SQL_NULL_DATA)
    return 0;
  return Number(value);
}

QString InfoText(SQLHDBC connection, SQLUSMALLINT type, bool* ok = nullptr) {
  char buffer[kSessionInfoBytes] = {};
  SQLSMALLINT length = 0;
  const bool good = Succeeded(SQLGetInfo(connection, type, buffer, sizeof buffer, &length));
  if (ok) *ok = good;
  return good ? QString::fromUtf8(buffer) : QString();
}

template <typename Number>
Number InfoNumber(SQLHDBC connection, SQLUSMALLINT type) {
  // Stays 0 when the driver does not know the item. Number must have the width ODBC defines for
  // the item, since the driver writes that many bytes: SQLUSMALLINT for the small codes,
  // SQLUINTEGER for the bit masks.
  Number value = 0;
  SQLGetInfo(connection, type, &value, sizeof value, nullptr);
  return value;
}

// The login was refused (rather than the data source missing).
bool IsRefusedLogin(const QString& state, const QString& message) {
  // 28000 is the state for a refused authorization. 08001 only says that no connection came about,
  // which an unreachable server also causes, so there the message text has to mention the login.
  return state == QLatin1StringView("28000") ||
         (state == QLatin1StringView("08001") &&
          (message.contains(QLatin1StringView("password"), Qt::CaseInsensitive) ||
           message.contains(QLatin1StringView("authentication"), Qt::CaseInsensitive)));
}

// The first diagnostic of the three handles: the statement's, then the
// connection's, then the environment's.
bool FirstDiagnostic(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt, QString& state, SQLINTEGER& native,
                     QString& message) {
  // SQLError removes the diagnostic it returns, so whoever calls this must use the text at once; a
  // second call would not find it again. The buffers are zeroed and the driver is told one byte
  // less for the text, which keeps it terminated.
  const auto ask = [&](SQLHENV e, SQLHDBC d, SQLHSTMT s) {
    SQLCHAR stateBytes[6] = {};
    SQLCHAR text[kSessionErrorBytes] = {};
    SQLSMALLINT length = 0;
    native = 0;
    if (SQLError(e, d, s, stateBytes, &native, text, sizeof text - 1, &length) != SQL_SUCCESS) return false;
    state = QString::fromLatin1(reinterpret_cast<const char*>(stateBytes));
    message = QString::fromUtf8(reinterpret_cast<const char*>(text));
    return true;
  };
  return (stmt != SQL_NULL_HSTMT && ask(env, dbc, stmt)) ||
         (dbc != SQL_NULL_HDBC && ask(env, dbc, SQL_NULL_HSTMT)) ||
         (env != SQL_NULL_HENV && ask(env, SQL_NULL_HDBC, SQL_NULL_HSTMT));
}

}  // namespace

CODBCSession::CODBCSession() = default;

// The tables hold a pointer to this session, so they are deleted while it still exists.
CODBCSession::~CODBCSession() {
  Disconnect();
  ClearTables();
}

void CODBCSession::ShowMessage(const QString& text) const {
  if (m_notice) m_notice->ShowMessage(text);
}

// Records the result for ThrowLastError(). For a success with information it takes the pending
// diagnostic off the handle and drops it, so that a later error does not report this old notice
// instead. Code that wants to show the notice must therefore not go through Check().
SQLRETURN CODBCSession::Check(SQLRETURN result) {
  m_nLastResult = result;
  if (result == SQL_SUCCESS_WITH_INFO) {
    QString dropped;
    GetErrorText(dropped);
  }
  return result;
}

// Handles that exist are reused, so this may run before every connect. A handle that could not be
// made is set back to null before the throw, so that neither the search for a diagnostic nor
// Disconnect() uses it.
void CODBCSession::AllocateHandles() {
  if (m_henv == SQL_NULL_HENV && !Succeeded(Check(SQLAllocEnv(&m_henv)))) {
    m_henv = SQL_NULL_HENV;
    ThrowLastError();
  }
  if (m_hdbc == SQL_NULL_HDBC && !Succeeded(Check(SQLAllocConnect(m_henv, &m_hdbc)))) {
    m_hdbc = SQL_NULL_HDBC;
    ThrowLastError();
  }
}

void CODBCSession::AllocateStatement() {
  if (m_hstmt != SQL_NULL_HSTMT) return;
  if (!Succeeded(Check(SQLAllocStmt(m_hdbc, &m_hstmt)))) {
    m_hstmt = SQL_NULL_HSTMT;
    ThrowLastError();
  }
  // With asynchronous execution a call could return SQL_STILL_EXECUTING, which no caller here
  // handles by asking again.
  Check(SQLSetStmtOption(m_hstmt, SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF));
}

// Empty parts are left out. No equals sign is added here, so the keyword texts have to bring their
// own. The output is cleared first and must not be one of the inputs. Returns the length in
// characters.
int CODBCSession::BuildConnectString(QString& out, const QString& dsn, const QString& uid,
                                     const QString& pwd) const {
  out.clear();
  if (!dsn.isEmpty()) out = LoadResourceString(qwstr::kDsnKeyword) + ConnectValue(dsn) + u';';
  if (!uid.isEmpty()) out += LoadResourceString(qwstr::kUidKeyword) + ConnectValue(uid) + u';';
  if (!pwd.isEmpty()) out += LoadResourceString(qwstr::kPwdKeyword) + ConnectValue(pwd) + u';';
  return int(out.size());
}

// Keeps the whole string in m_strFullConnect before anything is cut. If the keyword is DBQ=, then
// DSN=a;DBQ=c:\x.mdb;UID=u yields c:\x.mdb, and stripping leaves DSN=a;UID=u: the semicolon before
// the item goes with it, the one after it stays.
QString CODBCSession::ExtractDatabaseFile(QString& connect, bool strip) {
  m_strFullConnect = connect;
  const qsizetype at = connect.indexOf(LoadResourceString(qwstr::kDbqKeyword));
  if (at < 0) return QString();
  const qsizetype before = at > 0 ? connect.lastIndexOf(u';', at - 1) : -1;
  const qsizetype start = before + 1;
  qsizetype end = connect.indexOf(u';', at);
  if (end < 0) end = connect.size();
  const QString item = connect.mid(start, end - start);
  const QString value = item.mid(item.lastIndexOf(u'=') + 1);
  if (strip) connect = connect.left(before < 0 ? 0 : before) + connect.mid(end);
  return value;
}

// Repeats the login until it succeeds, the user cancels or the failure is not about the login.
// Without a login prompt the error is returned with its diagnostic still pending, for the caller
// to raise through ThrowLastError().
SQLRETURN CODBCSession::DriverConnect(QString& output) {
  for (;;) {
    const QByteArray in = SessionBytes(m_strConnect);
    std::vector<SQLCHAR> out(kSessionConnectOutBytes, 0);
    SQLSMALLINT outLength = 0;
    // No driver shows a dialog here: a refused login asks the login prompt.
    const SQLRETURN result = Check(SQLDriverConnect(
        m_hdbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in.constData())), SQLSMALLINT(in.size()),
        out.data(), kSessionConnectOutBytes - 1, &outLength, SQL_DRIVER_NOPROMPT));
    output = QString::fromUtf8(reinterpret_cast<const char*>(out.data()));
    if (result != SQL_ERROR || m_login == nullptr) return result;
    QString state, message;
    SQLINTEGER native = 0;
    if (!FirstDiagnostic(m_henv, m_hdbc, SQL_NULL_HSTMT, state, native, message) ||
        !IsRefusedLogin(state, message)) {
      // The diagnostic was taken: raise it here.
      throw CSQLException(message.isEmpty() ? LoadResourceString(qwstr::kGenericOdbcFailure) : message,
                          state.isEmpty() ? QStringLiteral("HY000") : state, native);
    }
    QString uid = m_strUid, pwd = m_strPwd;
    if (!m_login->AskLogin(m_strDsn, uid, pwd)) {
      // Both Connect() methods recognise the cancelled login by SQL_NO_DATA together with an empty
      // output string.
      output.clear();
      m_nLastResult = SQL_NO_DATA;
      return SQL_NO_DATA;
    }
    // The answer is kept, so the next prompt starts from it. The new string is built from the
    // source name and login alone; other items of the old string are not carried over.
    m_strUid = uid;
    m_strPwd = pwd;
    BuildConnectString(m_strConnect, m_strDsn, m_strUid, m_strPwd);
  }
}

SQLSMALLINT CODBCSession::Connect(const QString& dsn, const QString& uid, const QString& pwd) {
  m_nLastResult = SQL_ERROR;
  AllocateHandles();
  // Only another data source, compared without case, replaces the stored login and drops the old
  // connect string and catalog. For the same source the uid and pwd given here count only if no
  // connect string is stored.
  if (dsn.compare(m_strDsn, Qt::CaseInsensitive) != 0) {
    m_strDsn = dsn;
    m_strUid = uid;
    m_strPwd = pwd;
    m_strConnect.clear();
    m_strFullConnect.clear();
    ClearTables();
  }
  if (m_strConnect.isEmpty()) BuildConnectString(m_strConnect, dsn, uid, pwd);
  // Both options are set before the driver connects, because the login timeout acts on the login
  // itself. The timeout call bypasses Check(), which would swallow the notice that is shown to the
  // user here.
  if (Succeeded(Check(SQLSetConnectOption(m_hdbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY)))) {
    const SQLRETURN timeout = SQLSetConnectOption(m_hdbc, SQL_LOGIN_TIMEOUT, kNamedLoginTimeout);
    m_nLastResult = timeout;
    if (timeout == SQL_SUCCESS_WITH_INFO) {
      QString text;
      GetErrorText(text);
      ShowMessage(text);
    }
  }
  QString output;
  SQLRETURN result = SQL_ERROR;
  // An ODBC failure leaves as CSQLException with its diagnostic; any other exception becomes a
  // message and the result kConnectRaised. Callers have to handle both the exception and the
  // return value.
  try {
    result = DriverConnect(output);
  } catch (const CSQLException&) {
    throw;
  } catch (...) {
    ShowMessage(LoadResourceString(qwstr::kFailedConnect));
    m_nLastResult = kConnectRaised;
    return kConnectRaised;
  }
  if (result == SQL_ERROR || result == SQL_INVALID_HANDLE) ThrowLastError();
  if (result == SQL_NO_DATA) return output.isEmpty() ? kConnectCancelled : SQL_NO_DATA;
  m_bConnected = 1;
  m_strConnect = output;
  // The file name is only the fallback identity, for a driver that names no database.
  m_strDatabase = ExtractDatabaseFile(m_strConnect, true);
  AllocateStatement();
  // The identity a reconnect compares with: the same as Connect() takes,
  // so that a reconnect to the same database keeps the catalog.
  QString name;
  if (GetDatabaseName(name)) m_strDatabase = name;
  QueryCapabilities();
  // A source without tables answers SQL_NO_DATA although the connection stays open. The result is
  // stored after the load because the catalog calls overwrite m_nLastResult through Check().
  if (!LoadCatalog(false)) result = SQL_NO_DATA;
  m_nLastResult = SQLSMALLINT(result);
  return m_nLastResult;
}

// Reconnects with the stored string and answers SQL_ERROR, without trying, when there is none. The
// catalog is reloaded only if the database turns out to be another one; otherwise the tables stay,
// and pointers to them remain valid.
SQLSMALLINT CODBCSession::Connect() {
  m_nLastResult = SQL_ERROR;
  AllocateHandles();
  if (m_strConnect.isEmpty()) return m_nLastResult;
  if (!m_strConnect.contains(LoadResourceString(qwstr::kPwdKeyword))) {
    BuildConnectString(m_strConnect, m_strDsn, m_strUid, QString());
  }
  if (Succeeded(Check(SQLSetConnectOption(m_hdbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY))))
    Check(SQLSetConnectOption(m_hdbc, SQL_LOGIN_TIMEOUT, kStoredLoginTimeout));
  QString output;
  SQLRETURN result = DriverConnect(output);
  if (result == SQL_NO_DATA) return output.isEmpty() ? kConnectCancelled : SQL_NO_DATA;
  if (!Succeeded(result)) ThrowLastError();
  m_bConnected = 1;
  m_strConnect = output;
  AllocateStatement();
  QString identity;
  if (!GetDatabaseName(identity)) identity = ExtractDatabaseFile(m_strConnect, false);
  if (identity.compare(m_strDatabase, Qt::CaseInsensitive) != 0) {
    // Clearing comes before QueryCapabilities() because ClearTables() also zeroes the function
    // masks that the query fills.
    ClearTables();
    m_strDatabase = identity;
    QueryCapabilities();
    if (MessageTarget* parent = m_pParentWnd.Get())
      SendMessage(parent, kWizardNotify, kWizardNotifyDataSourceChanged, 0);
    if (!LoadCatalog(true)) result = SQL_NO_DATA;
  } else if (m_tables.isEmpty()) {
    result = SQL_NO_DATA;
  }
  // Must come after the identity is settled: had the file item been cut earlier, the fallback
  // above would not find it.
  ExtractDatabaseFile(m_strConnect, true);
  SetReloadFlag(0);
  m_nLastResult = SQLSMALLINT(result);
  return m_nLastResult;
}

// An empty or failed load leaves no partial catalog behind. With forgetSource the source name is
// cleared too, so the next connect by name counts as a new source and starts with a fresh string
// and login. The reload flag is reset only after tables were found.
bool CODBCSession::LoadCatalog(bool forgetSource) {
  try {
    if (LoadTables() > 0) {
      SetReloadFlag(0);
      return true;
    }
  } catch (...) {
    ClearTables();
    if (forgetSource) m_strDsn.clear();
    throw;
  }
  ShowMessage(LoadResourceString(qwstr::kNoTables));
  ClearTables();
  if (forgetSource) m_strDsn.clear();
  return false;
}

// ODBC wants the statement dropped before the disconnect, and the connection closed and freed
// before the environment. The connect string, login and tables stay, which lets Connect() open the
// session again. Cleared handles make a second call do nothing.
void CODBCSession::Disconnect() {
  if (m_hstmt != SQL_NULL_HSTMT) FreeStmt(SQL_DROP);
  if (m_hdbc != SQL_NULL_HDBC) {
    if (m_bConnected) {
      SQLDisconnect(m_hdbc);
      m_bConnected = 0;
    }
    SQLFreeConnect(m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
  }
  if (m_henv != SQL_NULL_HENV) {
    SQLFreeEnv(m_henv);
    m_henv = SQL_NULL_HENV;
  }
}

// False also when the driver answers with an empty name, and then name has already been
// overwritten; callers pass a scratch variable.
bool CODBCSession::GetDatabaseName(QString& name) {
  std::vector<char> buffer(kSessionConnectOutBytes, 0);
  SQLSMALLINT length = 0;
  if (!Succeeded(Check(SQLGetInfo(m_hdbc, SQL_DATABASE_NAME, buffer.data(), kSessionConnectOutBytes, &length))))
    return false;
  name = QString::fromUtf8(buffer.data());
  return !name.isEmpty();
}

void CODBCSession::QueryCapabilities() {
  m_nSqlConformance = InfoNumber<SQLUSMALLINT>(m_hdbc, SQL_ODBC_SQL_CONFORMANCE);
  // A driver without quoted identifiers answers with a single blank, which trimming turns into an
  // empty string.
  m_strQuoteChar = InfoText(m_hdbc, SQL_IDENTIFIER_QUOTE_CHAR).trimmed();
  m_strOwnerTerm = InfoText(m_hdbc, SQL_OWNER_TERM);
  m_nOwnerUsage = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_OWNER_USAGE);
  m_strQualifierTerm = InfoText(m_hdbc, SQL_QUALIFIER_TERM);
  m_nQualifierUsage = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_QUALIFIER_USAGE);
  m_strQualifierSeparator = InfoText(m_hdbc, SQL_QUALIFIER_NAME_SEPARATOR).trimmed();
  m_strSearchEscape = InfoText(m_hdbc, SQL_SEARCH_PATTERN_ESCAPE);
  m_nQualifierLocation = InfoNumber<SQLUSMALLINT>(m_hdbc, SQL_QUALIFIER_LOCATION);
  m_nCorrelationName = InfoNumber<SQLUSMALLINT>(m_hdbc, SQL_CORRELATION_NAME);
  m_strDataSourceName = InfoText(m_hdbc, SQL_DATA_SOURCE_NAME);
  m_strDbmsName = InfoText(m_hdbc, SQL_DBMS_NAME);
  m_bOuterJoins = InfoText(m_hdbc, SQL_OUTER_JOINS).startsWith(u'Y') ? 1 : 0;
  if (m_bOuterJoins) {
    m_nOuterJoinCaps = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_OJ_CAPABILITIES);
    // A source that claims outer joins but reports no kinds is taken to support left and right
    // ones.
    if (m_nOuterJoinCaps == 0) m_nOuterJoinCaps = SQL_OJ_LEFT | SQL_OJ_RIGHT;
  }
  m_nNumericFunctions = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_NUMERIC_FUNCTIONS);
  m_nStringFunctions = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_STRING_FUNCTIONS);
  m_nTimeDateFunctions = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_TIMEDATE_FUNCTIONS);
  m_nConvertFunctions = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_CONVERT_FUNCTIONS);
  m_nSystemFunctions = InfoNumber<SQLUINTEGER>(m_hdbc, SQL_SYSTEM_FUNCTIONS);
  SQLUSMALLINT supported = 0;
  if (Succeeded(SQLGetFunctions(m_hdbc, SQL_API_SQLTABLEPRIVILEGES, &supported))) m_bTablePrivileges = supported;
  supported = 0;
  if (Succeeded(SQLGetFunctions(m_hdbc, SQL_API_SQLCOLUMNPRIVILEGES, &supported))) m_bColumnPrivileges = supported;
  supported = 0;
  if (Succeeded(SQLGetFunctions(m_hdbc, SQL_API_SQLEXTENDEDFETCH, &supported))) m_bExtendedFetch = supported;
  if (m_bExtendedFetch &&
      m_strDataSourceName.compare(LoadResourceString(qwstr::kOracleDriver), Qt::CaseInsensitive) == 0)
    m_bExtendedFetch = 0;
}

// Needs only the environment handle, so the sources can be listed before any connect. The driver
// manager keeps the position in that handle, and GetNextDataSource() goes on from there.
SQLSMALLINT CODBCSession::GetFirstDataSource(DataSourcePair& pair) {
  if (m_henv == SQL_NULL_HENV && !Succeeded(Check(SQLAllocEnv(&m_henv)))) {
    m_henv = SQL_NULL_HENV;
    ThrowLastError();
  }
  return FetchDataSource(SQL_FETCH_FIRST, pair);
}

SQLSMALLINT CODBCSession::GetNextDataSource(DataSourcePair& pair) {
  return m_henv == SQL_NULL_HENV ? SQLSMALLINT(SQL_ERROR) : FetchDataSource(SQL_FETCH_NEXT, pair);
}

SQLSMALLINT CODBCSession::FetchDataSource(SQLUSMALLINT direction, DataSourcePair& pair) {
  // ODBC limits a source name to 32 characters, plus the closing zero. At the end of the list the
  // pair receives empty strings, so callers go by the returned SQL_NO_DATA.
  SQLCHAR name[33] = {}, description[2049] = {};
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  const SQLRETURN result = Check(SQLDataSources(m_henv, direction, name, sizeof name, &nameLength, description,
                                                sizeof description, &descriptionLength));
  pair.name = QString::fromUtf8(reinterpret_cast<const char*>(name));
  pair.description = QString::fromUtf8(reinterpret_cast<const char*>(description));
  return result;
}

bool CODBCSession::FetchRow() {
  const SQLRETURN fetched = SQLFetch(m_hstmt);
  if (fetched == SQL_NO_DATA) return false;
  // A failed fetch never passes for the end of the catalog.
  if (!Succeeded(Check(fetched))) ThrowLastError();
  return true;
}

// Returns the size of the whole table list, not the number of rows read, and 0 when the session
// cannot be opened or a needed text is missing.
int CODBCSession::LoadTables() {
  if (!IsOpen()) Connect();
  if (!IsOpen() || !HasResourceString(qwstr::kTableTypes) || !HasResourceString(qwstr::kSystemTable) ||
      !HasResourceString(qwstr::kExcel))
    return 0;
  m_strTableTypes = LoadResourceString(qwstr::kTableTypes);
  // The Excel driver reports worksheets as system tables, so for it that type is requested and
  // kept; for other sources it is filtered out.
  const bool systemTables =
      !m_strDbmsName.isEmpty() && m_strDbmsName.compare(LoadResourceString(qwstr::kExcel), Qt::CaseInsensitive) == 0;
  const QString systemTable = LoadResourceString(qwstr::kSystemTable);
  if (systemTables) m_strTableTypes += QStringLiteral(", '") + systemTable + u'\'';
  CloseCursor();
  const QByteArray types = SessionBytes(m_strTableTypes);
  if (!Succeeded(Check(SQLTables(m_hstmt, nullptr, 0, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(const_cast<char*>(types.constData())), SQL_NTS))))
    ThrowLastError();
  const bool showStatus = m_pStatusWnd && m_pStatusWnd->HasWindow();
  if (showStatus) m_pStatusWnd->ShowCentred();
  int number = 0;
  // The number of tables is not known beforehand, so each step is nine tenths of the last: 10, 9,
  // 8.1, 7.29. Their sum approaches 100 without reaching it. The bar gets whole numbers, so from
  // the 23rd table on the step is 0.
  double step = 10.0;
  while (FetchRow()) {
    TableCatalogRow row;
    // Columns are read from left to right because many drivers let SQLGetData move only forward
    // within a row.
    row.qualifier = ColumnText(m_hstmt, 1);
    row.owner = ColumnText(m_hstmt, 2);
    row.tableName = ColumnText(m_hstmt, 3);
    row.tableType = ColumnText(m_hstmt, 4);
    row.remarks = ColumnText(m_hstmt, 5);
    // Checked again here in case a driver does not keep to the requested types. Skipped rows use
    // up no number, so correlation names run T0, T1, T2 without gaps.
    if (!systemTables && row.tableType.compare(systemTable, Qt::CaseInsensitive) == 0) continue;
    auto* table = new CSQLTable(row);
    const QString correlation = QString::number(number++);
    table->SetCorrelationName(u'T' + correlation);
    AddTable(table, correlation);
    if (showStatus && m_pStatusWnd->HasWindow()) {
      m_pStatusWnd->SetStatusText(LoadResourceString(qwstr::kLoadingTable).arg(table->GetName()));
      m_pStatusWnd->SetProgressStep(int(step));
      step *= 0.9;
      m_pStatusWnd->StepProgress();
    }
  }
  CloseCursor();
  return int(m_tables.size());
}

void CODBCSession::AddTable(CSQLTable* table, const QString& number) {
  table->SetCorrelationName(u'T' + number);
  table->SetSession(this);
  table->LoadAlias();
  table->LoadEnabled();
  // The list is sorted by the UTF-8 bytes of the aliases, so capitals come first: apple goes after
  // Zoo. The scan stops at the first greater alias, which places a table behind its equals and
  // lets it notice them. A duplicate is reported but still added.
  const QByteArray alias = table->GetAlias().toUtf8();
  qsizetype at = 0;
  bool duplicate = false;
  for (; at < m_tables.size(); ++at) {
    const QByteArray other = m_tables.at(at)->GetAlias().toUtf8();
    if (other > alias) break;
    if (other == alias && !alias.isEmpty()) duplicate = true;
  }
  m_tables.insert(at, table);
  if (duplicate)
    ShowMessage(FillPercentS(LoadResourceString(qwstr::kDuplicateTableAlias), {table->GetAlias(), table->GetName()}));
}

// Returns 0 whether or not columns were found; callers look at the table's child count, as
// EnsureColumns() does.
int CODBCSession::LoadColumns(CSQLTable* table) {
  if (!IsOpen()) Connect();
  if (!IsOpen()) return 0;
  CloseCursor();
  // SQLColumns reads the name as a pattern in which _ and % are wildcards: unescaped, ORDER_LINES
  // would also match ORDERXLINES.
  QString pattern = table->GetName();
  EscapeChars(pattern, QStringLiteral("_%") + m_strSearchEscape, m_strSearchEscape);
  const QByteArray catalog = SessionBytes(table->GetCatalog());
  const QByteArray owner = SessionBytes(table->GetOwner());
  const QByteArray name = SessionBytes(pattern);
  // A null pointer leaves the catalog or owner out of the search, whereas an empty string would
  // ask for tables that have none.
  auto bytes = [](const QByteArray& text) {
    return text.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData()));
  };
  if (!Succeeded(Check(SQLColumns(m_hstmt, bytes(catalog), catalog.isEmpty() ? 0 : SQL_NTS, bytes(owner),
                                  owner.isEmpty() ? 0 : SQL_NTS, bytes(name), SQL_NTS, nullptr, 0))))
    ThrowLastError();
  // The old fields go only after the query was accepted, so a refused query leaves the table as it
  // was.
  table->DeleteFields();
  while (FetchRow()) {
    ColumnCatalogRow row;
    row.qualifier = ColumnText(m_hstmt, 1);
    row.owner = ColumnText(m_hstmt, 2);
    row.tableName = ColumnText(m_hstmt, 3);
    row.columnName = ColumnText(m_hstmt, 4);
    row.dataType = ColumnNumber<qint16>(m_hstmt, 5);
    row.typeName = ColumnText(m_hstmt, 6);
    row.precision = ColumnNumber<qint32>(m_hstmt, 7);
    row.length = ColumnNumber<qint32>(m_hstmt, 8);
    row.scale = ColumnNumber<qint16>(m_hstmt, 9);
    row.radix = ColumnNumber<qint16>(m_hstmt, 10);
    row.nullable = ColumnNumber<qint16>(m_hstmt, 11);
    row.remarks = ColumnText(m_hstmt, 12);
    // The pattern matched a table whose name only looks like this one.
    if (row.tableName != table->GetName()) continue;
    AddField(table, new CSQLField(table, row));
  }
  CloseCursor();
  return 0;
}

void CODBCSession::AddField(CSQLTable* table, CSQLField* field) {
  field->SetSession(this);
  field->LoadAlias();
  field->LoadEnabled();
  field->LoadVariableName();
  const QString alias = field->GetAlias();
  // Field aliases are compared without case, unlike table aliases. The field is not yet among the
  // children, so it cannot match itself, and it is added even when the user is warned.
  if (!alias.isEmpty()) {
    for (const CSQLField* other : table->GetFields()) {
      if (other->GetAlias().compare(alias, Qt::CaseInsensitive) == 0) {
        ShowMessage(FillPercentS(LoadResourceString(qwstr::kDuplicateFieldAlias),
                                 {alias, field->GetName(), table->GetName()}));
        break;
      }
    }
  }
  table->AddChild(field);
}

// On 0 the table has been removed and deleted, so the caller must drop its pointer and any list
// position. If the column query throws, the table stays.
int CODBCSession::EnsureColumns(CSQLTable* table) {
  if (table->GetChildCount() > 0) return 1;
  LoadColumns(table);
  if (table->GetChildCount() > 0) {
    table->InvalidateItem();
    return 1;
  }
  ShowMessage(LoadResourceString(qwstr::kNoColumns).arg(table->GetName()));
  m_tables.removeAll(table);
  delete table;
  return 0;
}

// The returned position is that of the following table: with three tables this gives the first and
// 1, GetNextTable() then the second and 2, then the third and kNoPosition. The last table thus
// arrives together with kNoPosition. For an empty list table is left untouched, so callers set it
// to null first.
ItemPosition CODBCSession::GetFirstTable(CSQLTable*& table) const {
  if (m_tables.isEmpty()) return kNoPosition;
  table = m_tables.first();
  return m_tables.size() > 1 ? 1 : kNoPosition;
}

ItemPosition CODBCSession::GetNextTable(ItemPosition position, CSQLTable*& table) const {
  if (position < 0 || position >= m_tables.size()) {
    table = nullptr;
    return kNoPosition;
  }
  table = m_tables.at(position);
  return position + 1 < m_tables.size() ? position + 1 : kNoPosition;
}

CSQLTable* CODBCSession::FindTable(const QString& name) const {
  // Searches from the end, so among tables of the same name the one with the last alias wins.
  for (qsizetype i = m_tables.size() - 1; i >= 0; --i)
    if (m_tables.at(i)->GetName().compare(name, Qt::CaseInsensitive) == 0) return m_tables.at(i);
  return nullptr;
}

void CODBCSession::ClearTables() {
  // The member list is emptied before the tables are deleted, so code reached during the deletion
  // finds no dying table in it.
  const CSQLTables tables = m_tables;
  m_tables.clear();
  qDeleteAll(tables);
  m_nNumericFunctions = m_nStringFunctions = m_nTimeDateFunctions = m_nSystemFunctions = m_nConvertFunctions = 0;
}

SQLSMALLINT CODBCSession::ExecDirect(const QString& sql) {
  if (!IsOpen()) throw CSQLException(LoadResourceString(qwstr::kGenericOdbcFailure), QStringLiteral("08003"), 0);
  CloseCursor();
  QString statement = sql;
  try {
    QString expanded;
    const int status = ExpandPromptMacros(sql, false, expanded);
    if (status == kPromptsCancelled)
      throw CSQLException(LoadResourceString(qwstr::kPromptRefused), QStringLiteral("HY000"), 0);
    if (status == kPromptsReplaced) statement = expanded;
  } catch (const CPromptParserException& error) {
    throw CSQLException(LoadResourceString(error.GetMessageId()), QStringLiteral("42000"), 0);
  }
  // Tested after the prompts are filled in, so an answer that brings in a second statement is
  // refused too.
  if (!IsSingleQuery(statement))
    throw CSQLException(LoadResourceString(qwstr::kNotSingleQuery), QStringLiteral("42000"), 0);
  // The statement is prepared, never run: the data source checks it and
  // describes its result without reading or changing anything.
  struct StatementCloser {
    // Closes the statement on every way out, including the throws below; ThrowLastError() has
    // copied the diagnostic into the exception by then.
    CODBCSession* session;
    ~StatementCloser() { session->CloseCursor(); }
  } closer{this};
  const QByteArray text = SessionBytes(statement);
  if (!Succeeded(Check(SQLPrepare(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                  SQL_NTS))))
    ThrowLastError();
  SQLSMALLINT columns = 0;
  if (!Succeeded(Check(SQLNumResultCols(m_hstmt, &columns)))) ThrowLastError();
  // A statement that yields no columns, such as an UPDATE, is refused here.
  if (columns <= 0) throw CSQLException(LoadResourceString(qwstr::kNoResultColumns), QStringLiteral("42000"), 0);
  m_nLastResult = SQL_SUCCESS;
  return SQL_SUCCESS;
}

// The driver keeps both pointers, so buffer and indicator must live until CloseCursor() unbinds
// them. SQL_C_DEFAULT lets the column's SQL type decide the format, which the buffer has to match.
SQLSMALLINT CODBCSession::BindColumn(SQLSMALLINT column, void* buffer, SQLLEN bufferLength, SQLLEN* indicator) {
  *indicator = bufferLength;
  return Check(SQLBindCol(m_hstmt, SQLUSMALLINT(column), SQL_C_DEFAULT, buffer, bufferLength, indicator));
}

// Keeps the handle for the next query and is harmless when no cursor is open. The results bypass
// Check(), so m_nLastResult still tells of the last real call.
void CODBCSession::CloseCursor() {
  if (m_hstmt == SQL_NULL_HSTMT) return;
  SQLFreeStmt(m_hstmt, SQL_UNBIND);
  SQLFreeStmt(m_hstmt, SQL_CLOSE);
}

void CODBCSession::FreeStmt(SQLUSMALLINT option) {
  if (m_hstmt == SQL_NULL_HSTMT) return;
  SQLFreeStmt(m_hstmt, option);
  if (option == SQL_DROP) m_hstmt = SQL_NULL_HSTMT;
}

// Returns without throwing unless the stored result is SQL_ERROR or SQL_INVALID_HANDLE. An invalid
// handle has no diagnostic to ask for and gets a fixed text.
void CODBCSession::ThrowLastError() {
  if (m_nLastResult == SQL_INVALID_HANDLE)
    throw CSQLException(LoadResourceString(qwstr::kInvalidHandle), QStringLiteral("0000"), 0);
  if (m_nLastResult != SQL_ERROR) return;
  QString state, message;
  SQLINTEGER native = 0;
  if (FirstDiagnostic(m_henv, m_hdbc, m_hstmt, state, native, message))
    throw CSQLException(message, state, native);
  throw CSQLException(LoadResourceString(qwstr::kGenericOdbcFailure), QStringLiteral("HY000"), 0);
}

// Takes the diagnostic off its handle, so a ThrowLastError() afterwards no longer finds it.
// Without one, out is empty and the answer is SQL_NO_DATA.
SQLSMALLINT CODBCSession::GetErrorText(QString& out) {
  QString state;
  SQLINTEGER native = 0;
  out.clear();
  return FirstDiagnostic(m_henv, m_hdbc, m_hstmt, state, native, out) ? SQL_SUCCESS : SQL_NO_DATA;
}

}  // namespace vorrel
