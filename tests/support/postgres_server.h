#pragma once

// A private PostgreSQL server for the ODBC tests: a cluster made with initdb
// in a fresh folder, listening on 127.0.0.1 at a free port, with a trusted
// role "trusted" and a role "secret" that logs in with a password. As root
// the server's programs run as the postgres user. Stop() stops the server
// and removes the folder; the destructor does the same, so a failed test
// leaves nothing behind.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace vorrel::test {

class PostgresServer {
 public:
  static constexpr char kSecretPassword[] = "pa;ss=rd";

  PostgresServer() = default;
  ~PostgresServer() { Stop(); }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // Makes and starts the cluster on port, and runs setupSql in the database
  // "sales" as its owner; false with the reason in Error() when anything
  // fails.
  bool Start(int port, const QString& setupSql) {
    m_bin = BinFolder();
    if (m_bin.isEmpty()) return Fail(QStringLiteral("no PostgreSQL server programs"));
    char pattern[] = "/tmp/vorrel-pg-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return Fail(QStringLiteral("no folder"));
    m_folder = QString::fromLocal8Bit(pattern);
    if (geteuid() == 0) {
      const passwd* user = getpwnam("postgres");
      if (user == nullptr || chown(pattern, user->pw_uid, user->pw_gid) != 0)
        return Fail(QStringLiteral("the postgres user cannot own the folder"));
    }
    m_port = port;
    if (m_port == 0) return Fail(QStringLiteral("no free port"));
    const QString data = m_folder + QStringLiteral("/data");
    if (!Run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("admin"),
                                        QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                        QStringLiteral("--no-sync")}))
      return false;
    QFile hba(data + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Fail(QStringLiteral("pg_hba.conf"));
    hba.write("local all all trust\n"
              "host all admin 127.0.0.1/32 trust\n"
              "host all trusted 127.0.0.1/32 trust\n"
              "host all all 127.0.0.1/32 scram-sha-256\n");
    hba.close();
    if (!Run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-l"), m_folder + QStringLiteral("/server.log"),
              QStringLiteral("-o"),
              QStringLiteral("-p %1 -h 127.0.0.1 -k %2 -F").arg(m_port).arg(m_folder), QStringLiteral("-w"),
              QStringLiteral("start")}))
      return false;
    m_running = true;
    return Sql(QStringLiteral("postgres"), QStringLiteral("admin"),
               {QStringLiteral("CREATE ROLE trusted LOGIN"),
                QStringLiteral("CREATE ROLE secret LOGIN PASSWORD '%1'").arg(QString::fromUtf8(kSecretPassword)),
                QStringLiteral("CREATE DATABASE sales OWNER trusted")}) &&
           Sql(QStringLiteral("sales"), QStringLiteral("trusted"),
               {setupSql, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO secret")});
  }

  void Stop() {
    if (m_running) {
      Run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_folder + QStringLiteral("/data"), QStringLiteral("-m"),
                                     QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
      m_running = false;
    }
    if (!m_folder.isEmpty()) {
      QDir(m_folder).removeRecursively();
      m_folder.clear();
    }
  }

  int Port() const { return m_port; }
  const QString& Error() const { return m_error; }

 private:
  static QString BinFolder() {
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                                       QDir::Name | QDir::Reversed);
    for (const QString& version : versions) {
      const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
      if (QFile::exists(bin + QStringLiteral("/pg_ctl"))) return bin;
    }
    return QString();
  }

  // Each command runs in a transaction of its own.
  bool Sql(const QString& database, const QString& role, const QStringList& commands) {
    QStringList arguments = {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                             QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"), role,
                             QStringLiteral("-d"), database};
    for (const QString& command : commands) arguments << QStringLiteral("-c") << command;
    return Run(QStringLiteral("psql"), arguments);
  }

  // Runs one of the server's programs, as the postgres user when root.
  bool Run(const QString& program, QStringList arguments) {
    QString path = m_bin + u'/' + program;
    if (!QFile::exists(path)) path = QStringLiteral("/usr/bin/") + program;
    QProcess process;
    process.setWorkingDirectory(m_folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0) {
      arguments.prepend(path);
      arguments.prepend(QStringLiteral("--"));
      arguments.prepend(QStringLiteral("postgres"));
      arguments.prepend(QStringLiteral("-u"));
      process.start(QStringLiteral("/usr/sbin/runuser"), arguments);
    } else {
      process.start(path, arguments);
    }
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
      return Fail(program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()));
    return true;
  }

  bool Fail(const QString& why) {
    m_error = why;
    return false;
  }

  QString m_bin;
  QString m_folder;
  QString m_error;
  int m_port = 0;
  bool m_running = false;
};

}  // namespace vorrel::test
