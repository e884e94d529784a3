#pragma once

// One file sent to or fetched from an FTP server, on a worker thread of its
// own. The worker never touches a window: it reports through queued signals
// and reads an abort flag that only the owner sets. TLS is used whenever the
// server offers it, with the server's certificate and host name checked.
// The password goes to the connection only, never into a URL, a message or
// a trace, and is overwritten when the transfer ends.

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace vorrel {

struct FtpTransferRequest {
  // 1 download, 0 upload.
  int download = 1;
  // Host name, optionally with ":port".
  QString server;
  // Path on the server, relative to the login folder unless it starts with "/".
  QString remoteFile;
  QString localFile;
  // Empty: an anonymous connection.
  QString userName;
  QString password;
  int port = 21;
  // Binary (1) or ASCII (0).
  int binary = 1;
  // Ask before replacing an existing target file.
  int promptOverwrite = 1;
  // 0 is an active connection.
  int passive = 0;
  // The proxy of the environment (ftp_proxy, all_proxy), unless useProxy names one.
  int preconfiguredAccess = 1;
  int useProxy = 0;
  QString proxy;
  // Bytes per millisecond; 0 or less: unlimited.
  double bandwidthLimit = 0;
  // Byte offset at which a download resumes; 0: from the start.
  qint64 resumeOffset = 0;
  // The certificates a TLS server's is checked against; empty: the system's.
  QString caCertificates;
};

class FtpTransfer : public QObject {
  Q_OBJECT

 public:
  explicit FtpTransfer(FtpTransferRequest request, QObject* parent = nullptr);
  // Requests an abort and waits for the worker.
  ~FtpTransfer() override;

  // Starts the worker; false when it could not be started.
  bool Start();
  void RequestAbort() { m_abort = true; }
  bool IsAbortRequested() const { return m_abort; }
  // The answer to OverwriteAsked: true replaces the file.
  void AnswerOverwrite(bool replace) { m_overwriteAnswer = replace ? 1 : 0; }

 signals:
  void StatusChanged(const QString& text);
  // The percent done, with the caption that shows it.
  void PercentChanged(int percent, const QString& caption);
  void RateChanged(const QString& text);
  void TimeLeftChanged(const QString& text);
  // The remote file exists; the owner answers with AnswerOverwrite.
  void OverwriteAsked(const QString& remoteFile);
  // failed 0: done (or aborted); 1: failure or refusal, with the message
  // (empty after a refused overwrite).
  void Finished(int failed, const QString& message);

 private:
  class Worker;
  void Run();

  FtpTransferRequest m_request;
  std::atomic<bool> m_abort{false};
  // -1 while unanswered.
  std::atomic<int> m_overwriteAnswer{-1};
  std::thread m_thread;
};

}  // namespace vorrel
