#pragma once

// The one ODBC set-up of the tests: a private folder that the driver manager
// reads instead of the machine's (ODBCSYSINI and ODBCINI point at it), the
// drivers under the names Debian registers them with, and a fixed set of
// data sources: SQLite files in the folder that each test makes afresh, and
// a PostgreSQL source on a port kept for the tests' private server.
//
// The driver manager's configuration library is kept loaded, so that what
// it allocates stays placeable for the leak checker after a connection
// ends; it then keeps the configuration paths it read first, which is why
// one folder with every source serves the whole test program.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace vorrel::test {

class OdbcFolder {
 public:
  // SQLite data sources, each on the file SqliteDatabase(name).
  static QStringList SqliteSources() { return {"Sales", "Empty", "Large"}; }
  static constexpr char kPostgresSource[] = "PgSales";
  static constexpr char kPostgresDatabase[] = "sales";

  static OdbcFolder& Shared() {
    static OdbcFolder folder;
    return folder;
  }

  QString SqliteDatabase(const QString& source) const { return QDir(m_folder).filePath(source + ".db"); }
  int PostgresPort() const { return m_postgresPort; }
  const QString& Folder() const { return m_folder; }

  // Makes the source's SQLite file afresh and runs statements (separated by
  // ";") on it; false when they fail.
  bool MakeSqlite(const QString& source, const QString& statements) const {
    QFile::remove(SqliteDatabase(source));
    return RunSqlite(SqliteDatabase(source), statements);
  }
  static bool RunSqlite(const QString& database, const QString& statements) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sqlite3, sys\nc = sqlite3.connect(sys.argv[1])\nc.executescript(sys.argv[2])\n"
                                 "c.commit()\n"),
                  database, statements});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
  }

  // A port no other program listens on.
  static int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    close(s);
    return port;
  }

 private:
  OdbcFolder() {
    static void* const kOdbcConfiguration = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    (void)kOdbcConfiguration;
    char pattern[] = "/tmp/vorrel-odbc-XXXXXX";
    m_folder = QString::fromLocal8Bit(mkdtemp(pattern));
    m_postgresPort = FreePort();
    Write(QStringLiteral("odbcinst.ini"),
          "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n"
          "[PostgreSQL ANSI]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so\n");
    QString sources;
    for (const QString& name : SqliteSources())
      sources += QStringLiteral("[%1]\nDriver=SQLite3\nDatabase=%2\n").arg(name, SqliteDatabase(name));
    sources += QStringLiteral("[%1]\nDriver=PostgreSQL ANSI\nServername=127.0.0.1\nPort=%2\nDatabase=%3\n")
                   .arg(QLatin1StringView(kPostgresSource))
                   .arg(m_postgresPort)
                   .arg(QLatin1StringView(kPostgresDatabase));
    Write(QStringLiteral("odbc.ini"), sources.toUtf8());
    qputenv("ODBCSYSINI", m_folder.toUtf8());
    qputenv("ODBCINI", QDir(m_folder).filePath(QStringLiteral("odbc.ini")).toUtf8());
  }
  ~OdbcFolder() { QDir(m_folder).removeRecursively(); }

  void Write(const QString& name, const QByteArray& content) {
    QFile file(QDir(m_folder).filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(content);
  }

  QString m_folder;
  int m_postgresPort = 0;
};

// Runs a statement on a data source and gives its rows, the columns
// joined by "|", NULL as "-".
inline QStringList RunStatement(const QString& dsn, const QString& statement) {
  QStringList rows;
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  QByteArray connect = dsn.toUtf8();
  SQLCHAR out[512];
  SQLSMALLINT outLength = 0;
  if (SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS, out,
                                     sizeof out, &outLength, SQL_DRIVER_NOPROMPT))) {
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    QByteArray sql = statement.toUtf8();
    if (SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
      SQLSMALLINT columns = 0;
      SQLNumResultCols(stmt, &columns);
      while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        QStringList values;
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
          char value[256];
          SQLLEN indicator = 0;
          SQLGetData(stmt, c, SQL_C_CHAR, value, sizeof value, &indicator);
          values << (indicator == SQL_NULL_DATA ? QStringLiteral("-") : QString::fromUtf8(value));
        }
        rows << values.join(u'|');
      }
    } else {
      rows << QStringLiteral("failed");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
  }
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return rows;
}

}  // namespace vorrel::test
