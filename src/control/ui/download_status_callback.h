#pragma once

// One download of an address (http, https or file) into memory, with its
// progress reported as it goes. The transfer ends with a failure when the
// server answers with an error status, sends less than it announced,
// stays silent longer than the transfer timeout, or sends more than a
// document may hold. Runs its own event loop until the transfer ends.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace vorrel {

class DownloadStatusCallback : public QObject {
  Q_OBJECT

 public:
  // No document downloaded is larger than this.
  static constexpr qint64 kMaxDownloadSize = qint64(256) << 20;
  static constexpr int kDefaultTransferTimeoutMs = 30000;

  explicit DownloadStatusCallback(QObject* parent = nullptr);

  // Bytes received and expected (-1 while unknown), after each part.
  using ProgressListener = std::function<void(qint64 received, qint64 total)>;
  void SetProgressListener(ProgressListener listener) { m_progress = std::move(listener); }
  // How long the server may send nothing before the transfer fails.
  static void SetTransferTimeout(int milliseconds);

  // The whole body; false with the reason in failure otherwise.
  bool Download(const QUrl& url, QByteArray& body, QString* failure = nullptr);

 private:
  ProgressListener m_progress;
};

}  // namespace vorrel
