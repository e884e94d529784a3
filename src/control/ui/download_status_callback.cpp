/*
 * Fetches one http, https or file address into a byte array, holding the caller in a local event
 * loop until the reply finishes. While the loop runs, readyRead appends each part to the body and
 * downloadProgress feeds the listener; afterwards the error, the HTTP status and the announced
 * length together decide success. On failure the body is left empty. The transfer timeout is one
 * value shared by all instances.
 */
#include "control/ui/download_status_callback.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vorrel {

namespace {
int& DownloadTransferTimeout() {
  static int timeout = DownloadStatusCallback::kDefaultTransferTimeoutMs;
  return timeout;
}

bool IsDownloadScheme(const QString& scheme) {
  return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") || scheme == QStringLiteral("file");
}
}  // namespace

DownloadStatusCallback::DownloadStatusCallback(QObject* parent) : QObject(parent) {}

void DownloadStatusCallback::SetTransferTimeout(int milliseconds) {
  // Zero or a negative value brings back the default of 30000 ms; it does not turn the timeout
  // off.
  DownloadTransferTimeout() = milliseconds > 0 ? milliseconds : kDefaultTransferTimeoutMs;
}

bool DownloadStatusCallback::Download(const QUrl& url, QByteArray& body, QString* failure) {
  body.clear();
  if (!url.isValid() || !IsDownloadScheme(url.scheme().toLower())) {
    if (failure) *failure = QStringLiteral("unsupported address");
    return false;
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(DownloadTransferTimeout());
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  bool tooLarge = false;
  connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    body.append(reply->readAll());
    if (body.size() > kMaxDownloadSize) {
      // Set before abort(), which makes the reply finish with an error of its own; the flag lets
      // the size reason win over that error.
      tooLarge = true;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, &loop, [this](qint64 received, qint64 total) {
    if (m_progress) m_progress(received, total);
  });
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!tooLarge) body.append(reply->readAll());
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // File replies carry no HTTP status, so a missing status passes; a status of 300 or more fails
  // even without a network error.
  bool ok = !tooLarge && reply->error() == QNetworkReply::NoError && (!status.isValid() || status.toInt() < 300);
  // A body shorter than the length announced is a cut transfer.
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (ok && length.isValid() && length.toLongLong() != body.size()) ok = false;
  if (!ok && failure) {
    *failure = tooLarge ? QStringLiteral("the document is too large")
               // The reply's own text names the address, user part and all.
               : reply->error() != QNetworkReply::NoError ? QStringLiteral("network error %1").arg(reply->error())
               : status.isValid() && status.toInt() >= 300 ? QStringLiteral("HTTP status %1").arg(status.toInt())
                                                           : QStringLiteral("the transfer was cut short");
  }
  if (!ok) body.clear();
  return ok;
}

}  // namespace vorrel
