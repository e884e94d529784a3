#pragma once

// A real FTP server on 127.0.0.1 for the upload tests: python3-pyftpdlib
// started from tests/support/ftp_test_server.py with one user, a password
// and a temporary home, stopped by its process id. Optionally it demands
// TLS with a certificate made by openssl for 127.0.0.1.

#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorrel::test {

class LocalFtpServer {
 public:
  static constexpr char kUser[] = "ann";
  static constexpr char kPassword[] = "pw-7d1e9Qx";

  struct Options {
    // The certificate and key of a TLS-only server; empty: plain FTP.
    QString certificate;
    QString key;
    // The session is dropped once an upload has brought this many bytes.
    int dropAfter = 0;
  };

  LocalFtpServer() = default;
  LocalFtpServer(const LocalFtpServer&) = delete;
  LocalFtpServer& operator=(const LocalFtpServer&) = delete;
  ~LocalFtpServer() { Stop(); }

  bool Start() { return Start(Options()); }
  // False when the server did not report its port within ten seconds.
  bool Start(const Options& options) {
    if (!m_home.isValid()) return false;
    QStringList arguments = {FixturePath(QStringLiteral("../support/ftp_test_server.py")), QStringLiteral("--home"),
                             m_home.path(), QStringLiteral("--user"), QString::fromLatin1(kUser),
                             QStringLiteral("--password"), QString::fromLatin1(kPassword)};
    if (!options.certificate.isEmpty())
      arguments << QStringLiteral("--cert") << options.certificate << QStringLiteral("--key") << options.key;
    if (options.dropAfter > 0) arguments << QStringLiteral("--drop-after") << QString::number(options.dropAfter);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000)) return false;
    QByteArray output;
    while (!output.contains('\n')) {
      if (!m_process.waitForReadyRead(10000)) return false;
      output += m_process.readAllStandardOutput();
    }
    const QByteArray line = output.left(output.indexOf('\n')).trimmed();
    if (!line.startsWith("PORT ")) return false;
    m_port = line.mid(5).toInt();
    return m_port > 0;
  }
  void Stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(5000);
  }

  int Port() const { return m_port; }
  QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
  QString Home(const QString& relative = QString()) const {
    return relative.isEmpty() ? m_home.path() : m_home.filePath(relative);
  }

 private:
  QTemporaryDir m_home;
  QProcess m_process;
  int m_port = 0;
};

// A self-signed certificate for 127.0.0.1 with its key, made by openssl
// into the folder; false when openssl failed.
inline bool MakeLocalCertificate(const QString& folder, QString& certificate, QString& key) {
  certificate = QDir(folder).filePath(QStringLiteral("cert.pem"));
  key = QDir(folder).filePath(QStringLiteral("key.pem"));
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
  return openssl.waitForFinished(30000) && openssl.exitCode() == 0 && QFile::exists(certificate);
}

// The transfers go straight to the local server, whatever proxy the
// environment names.
inline void ClearProxyVariables() {
  for (const char* name : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY", "http_proxy", "HTTP_PROXY",
                           "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"})
    qunsetenv(name);
}

// A port of 127.0.0.1 that nothing listens on.
inline int ClosedLocalPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Writes bytes that differ along the file, so that a shifted or cut copy
// does not pass.
inline QByteArray MakeFileBytes(int size, int seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed * 7 + i / 251) & 0xFF);
  return bytes;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace vorrel::test
