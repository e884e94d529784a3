#pragma once

// The wizard's one connection to an ODBC data source: it connects, records
// what the driver can do, reads the catalog into the query model (the
// tables at connect, a table's columns when something first needs them),
// lists the machine's data sources and checks the finished statement. Every
// ODBC failure is raised as a CSQLException.

#include "engine/platform/message_target.h"
#include "querywizard/sql_exception.h"
#include "querywizard/sql_table.h"

#include <QString>

#include <sql.h>
#include <sqlext.h>

namespace vorrel {

class LoadStatus;
class QueryArchive;
class LoginPrompt;
class UserNotice;

// The message a step sends the wizard sheet, and its code for a data source
// that changed under it.
inline constexpr MessageId kWizardNotify = 0x46C;
inline constexpr WPARAM kWizardNotifyDataSourceChanged = 1827;

// Results of Connect beyond the driver's own codes.
inline constexpr SQLSMALLINT kConnectRaised = 200;
inline constexpr SQLSMALLINT kConnectCancelled = 300;

struct DataSourcePair {
  QString name;
  QString description;
};

class CODBCSession {
 public:
  CODBCSession();
  virtual ~CODBCSession();
  CODBCSession(const CODBCSession&) = delete;
  CODBCSession& operator=(const CODBCSession&) = delete;

  // Connects with the stored connect string (a reconnect).
  SQLSMALLINT Connect();
  // Connects to a named data source; uid and pwd may be empty.
  SQLSMALLINT Connect(const QString& dsn, const QString& uid, const QString& pwd);
  void Disconnect();
  bool IsOpen() const { return m_henv != SQL_NULL_HENV && m_hdbc != SQL_NULL_HDBC && m_hstmt != SQL_NULL_HSTMT; }
  SQLHENV GetEnv() const { return m_henv; }
  SQLHDBC GetConnection() const { return m_hdbc; }
  SQLHSTMT GetStatement() const { return m_hstmt; }
  // "DSN=dsn;UID=uid;PWD=pwd;", empty items left out; a value holding one
  // of ;{}= is braced (a "}" inside doubled). Returns the length.
  virtual int BuildConnectString(QString& out, const QString& dsn, const QString& uid, const QString& pwd) const;
  // The value of the connect string's DBQ item; with strip, the item is
  // taken out of connect. Keeps the whole string as the full connect string.
  QString ExtractDatabaseFile(QString& connect, bool strip);

  SQLSMALLINT GetFirstDataSource(DataSourcePair& pair);
  SQLSMALLINT GetNextDataSource(DataSourcePair& pair);

  virtual int LoadTables();
  virtual int LoadColumns(CSQLTable* table);
  virtual int EnsureColumns(CSQLTable* table);
  void AddTable(CSQLTable* table, const QString& number);
  void AddField(CSQLTable* table, CSQLField* field);
  // Walks the tables in order: the position after the table given, or
  // kNoPosition at the end; table is left alone for an empty list.
  ItemPosition GetFirstTable(CSQLTable*& table) const;
  ItemPosition GetNextTable(ItemPosition position, CSQLTable*& table) const;
  // The last table of that name, without regard to case.
  virtual CSQLTable* FindTable(const QString& name) const;
  virtual void ClearTables();
  const CSQLTables& GetTables() const { return m_tables; }

  // Lets the data source check a finished statement without running it:
  // macros take their defaults, only one SELECT or WITH is accepted, the
  // statement is prepared and must describe result columns. A refusal is
  // raised as a CSQLException.
  virtual SQLSMALLINT ExecDirect(const QString& sql);
  virtual SQLSMALLINT BindColumn(SQLSMALLINT column, void* buffer, SQLLEN bufferLength, SQLLEN* indicator);
  void CloseCursor();
  void FreeStmt(SQLUSMALLINT option);

  // Raises the last failure; a failure without a diagnostic gets a
  // generic text with state HY000. Returns for results that are no failure.
  void ThrowLastError();
  SQLSMALLINT GetErrorText(QString& out);

  QString GetDsn() const { return m_strDsn; }
  QString GetUserId() const { return m_strUid; }
  QString GetPassword() const { return m_strPwd; }
  QString GetFullConnectString() const { return m_strFullConnect; }
  int GetDataSourceName(QString& out) const { return int((out = m_strDataSourceName).size()); }
  int GetDbmsName(QString& out) const { return int((out = m_strDbmsName).size()); }
  QString GetQuoteChar() const { return m_strQuoteChar; }
  QString GetNameSeparator() const { return m_strNameSeparator; }
  virtual const QString* GetSearchEscape() const { return &m_strSearchEscape; }
  virtual SQLUINTEGER GetOwnerUsage() const { return m_nOwnerUsage; }
  // The scalar functions the driver reports: string, numeric, time and
  // date, system and conversion masks, in that order.
  void GetFunctionMasks(unsigned (&masks)[5]) const {
    masks[0] = m_nStringFunctions;
    masks[1] = m_nNumericFunctions;
    masks[2] = m_nTimeDateFunctions;
    masks[3] = m_nSystemFunctions;
    masks[4] = m_nConvertFunctions;
  }
  int SupportsOuterJoins() const { return m_hdbc != SQL_NULL_HDBC ? m_bOuterJoins : 0; }
  const TargetRef& GetParentWnd() const { return m_pParentWnd; }
  void SetParentWnd(const TargetRef& parent) { m_pParentWnd = parent; }
  void SetStatusWindow(LoadStatus* status) { m_pStatusWnd = status; }
  virtual void SetReloadFlag(int reload) { m_bReload = reload; }
  virtual int GetReloadFlag() const { return m_bReload; }
  // Where the session's messages and the login question go.
  void SetNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice* GetNotice() const { return m_notice; }
  void SetLoginPrompt(LoginPrompt* prompt) { m_login = prompt; }
  // The connection's record in a query file: names, the catalog with its
  // columns and what the driver can do. Files written carry no password;
  // older files' scrambled ones are read. A session read uses the catalog
  // it read and does not load it again.
  void Serialize(QueryArchive& ar);

  // What the driver said it can do, and the names the model quotes with.
  QString m_strSearchEscape;
  QString m_strDataSourceName;
  SQLUINTEGER m_nSqlConformance = 0;
  SQLUINTEGER m_nNumericFunctions = 0;
  SQLUINTEGER m_nStringFunctions = 0;
  SQLUINTEGER m_nTimeDateFunctions = 0;
  SQLUINTEGER m_nSystemFunctions = 0;
  SQLUINTEGER m_nConvertFunctions = 0;
  int m_bOuterJoins = 0;
  SQLUINTEGER m_nOuterJoinCaps = 0;
  int m_bTablePrivileges = 0;
  int m_bColumnPrivileges = 0;
  int m_bExtendedFetch = 0;
  SQLUSMALLINT m_nQualifierLocation = 0;
  SQLUSMALLINT m_nCorrelationName = 0;
  SQLUINTEGER m_nOwnerUsage = 0;
  SQLUINTEGER m_nQualifierUsage = 0;
  QString m_strOwnerTerm;
  QString m_strQualifierTerm;
  QString m_strQuoteChar;
  QString m_strQualifierSeparator;
  QString m_strNameSeparator = QStringLiteral(".");
  QString m_strDbmsName;

 protected:
  void QueryCapabilities();
  // Runs the driver's connect, asking the login prompt again while the
  // data source refuses the login; output receives the completed string.
  SQLRETURN DriverConnect(QString& output);
  bool GetDatabaseName(QString& name);
  // Reads the tables of a newly opened database; false, with the message,
  // when it has none. Without tables or after a failure the catalog is
  // empty, and forgetSource forgets the data source's name as well.
  bool LoadCatalog(bool forgetSource);
  SQLSMALLINT FetchDataSource(SQLUSMALLINT direction, DataSourcePair& pair);
  // Moves to the next row of the statement's result; false at its end.
  bool FetchRow();
  void AllocateHandles();
  void AllocateStatement();
  void ShowMessage(const QString& text) const;
  // Keeps the result and takes a warning's diagnostic off the handles.
  SQLRETURN Check(SQLRETURN result);

  SQLHENV m_henv = SQL_NULL_HENV;
  SQLHDBC m_hdbc = SQL_NULL_HDBC;
  SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
  int m_bConnected = 0;
  SQLSMALLINT m_nLastResult = SQL_ERROR;
  QString m_strDsn;
  QString m_strUid;
  QString m_strPwd;
  QString m_strConnect;
  QString m_strFullConnect;
  QString m_strDatabase;
  QString m_strTableTypes;
  CSQLTables m_tables;
  LoadStatus* m_pStatusWnd = nullptr;
  TargetRef m_pParentWnd;
  int m_bReload = 1;
  UserNotice* m_notice = nullptr;
  LoginPrompt* m_login = nullptr;
  SQLUSMALLINT m_nConnectTimeout = 60;
};

}  // namespace vorrel
