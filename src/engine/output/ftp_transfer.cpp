/*
 * Runs one FTP upload or download through libcurl on a thread of its own and reports to the owner
 * by signals. Start launches Run, which builds a Worker, lets its Transfer do the work and emits
 * Finished last. Transfer configures one curl handle, may first query the remote file and ask
 * about replacing it, then moves the data. During that, libcurl calls OnRead or OnWrite for each
 * block, and both pass through CountBlock to progress and throttling. The two threads share the
 * request, the abort flag and the overwrite answer, so the destructor joins the worker before the
 * members go.
 */
#include "engine/output/ftp_transfer.h"

#include "engine/output/ftp_progress_text.h"
#include "engine/platform/string_table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <mutex>

namespace vorrel {

namespace {
constexpr int kFtpResolvingId = 6588;      // "Resolving name: %1"
constexpr int kFtpResolvedId = 6589;       // "Resolved name to %1"
constexpr int kFtpConnectingId = 6590;     // "Connecting to %1"
constexpr int kFtpConnectedId = 6587;      // "Connected to %1"
constexpr int kFtpInformationId = 6592;    // "Getting file information"
constexpr int kFtpRetrievingId = 6599;     // "Retrieving the file"
constexpr int kFtpUploadingId = 6605;      // "Uploading the file"
constexpr int kFtpPercentCaptionId = 6598; // "%1% of %2 Completed"
// The ids from here down are failure texts. Transfer and Configure pick one, and Fail puts the
// detail on a second line under it.
constexpr int kFtpNoSessionId = 6594;
constexpr int kFtpNoConnectionId = 6595;
constexpr int kFtpNoRemoteFileId = 6591;
constexpr int kFtpDownloadErrorId = 6597;
constexpr int kFtpUploadErrorId = 6607;
constexpr int kFtpLocalWriteId = 6614;
constexpr int kFtpLocalReadId = 6616;
constexpr int kFtpResumeRefusedId = 6621;
constexpr int kFtpResumePrepareId = 6622;
// Used as the detail line below kFtpNoConnectionId when the server or remote name is refused
// before a connection is tried.
constexpr int kFtpBadNameId = 94651;
// Blocks of this size pass through the read and write callbacks.
constexpr long kFtpBlockSize = 1024;
// The rate and time left are refreshed at most this often.
constexpr qint64 kFtpRateIntervalMs = 1000;
// A server that does not answer a connection, or a transfer that stalls,
// ends the transfer instead of holding the window open for good.
constexpr long kFtpConnectTimeoutSeconds = 30;
constexpr long kFtpStallSeconds = 60;

std::once_flag g_curlReady;

// The host and port of a server typed as "host", "host:port" or with an
// "ftp://" in front; false when it is no host name at all.
bool SplitFtpServer(const QString& typed, int defaultPort, QString& host, int& port) {
  QString text = typed.trimmed();
  if (text.startsWith(QLatin1StringView("ftp://"), Qt::CaseInsensitive)) text = text.mid(6);
  while (text.endsWith(u'/')) text.chop(1);
  port = defaultPort;
  const qsizetype colon = text.lastIndexOf(u':');
  // Only a single colon with text before it separates a port. With two colons, or one in front,
  // the text stays whole and the character check below refuses it.
  if (colon > 0 && text.indexOf(u':') == colon) {
    bool ok = false;
    port = text.mid(colon + 1).toInt(&ok);
    // "host:" and "host:70000" both fail here, so a bad port is an error and does not fall back to
    // the default.
    if (!ok || port <= 0 || port > 65535) return false;
    text = text.left(colon);
  }
  host = text;
  if (host.isEmpty()) return false;
  for (const QChar c : host)
    if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_')) return false;
  return true;
}

// The remote path with every part percent-encoded, so that blanks, "#" and
// "?" reach the server as they are. A name with a line break or another
// control character is refused: it would end the FTP command early.
bool EncodeFtpPath(const QString& remote, QByteArray& path) {
  for (const QChar c : remote)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  // The slashes have to stay separators, so each part is encoded on its own. "/pub/a b.txt"
  // becomes "/pub/a%20b.txt" and then, as a root path, "%2Fpub/a%20b.txt".
  const QStringList parts = remote.split(u'/');
  QByteArrayList encoded;
  for (const QString& part : parts) encoded.append(QUrl::toPercentEncoding(part));
  path = encoded.join('/');
  // A path from the server's root: the first part is "/" itself.
  if (remote.startsWith(u'/')) path = "%2F" + path.mid(1);
  // The empty name and one like "pub/" leave no file name after the last slash.
  if (path.isEmpty() || path.endsWith('/')) return false;
  return true;
}

// The headers libcurl makes up for a size query are not wanted anywhere.
size_t DiscardFtpBytes(char*, size_t size, size_t count, void*) { return size * count; }

// Groups the codes that are reported as "no connection": name lookup, connecting, login, TLS and
// the data channel. The stall limit set in Configure also ends in CURLE_OPERATION_TIMEDOUT, so a
// transfer that stalls halfway is reported under this text too.
bool IsConnectionError(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_LOGIN_DENIED:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
      return true;
    default:
      return false;
  }
}

// Has two uses in Transfer. After the size query these codes mean that no existing file was found
// and the run goes on; after the transfer itself they choose the message.
bool IsRemoteFileError(CURLcode code) {
  return code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND ||
         code == CURLE_FTP_COULDNT_RETR_FILE || code == CURLE_UPLOAD_FAILED || code == CURLE_QUOTE_ERROR;
}

bool IsResumeError(CURLcode code) {
  return code == CURLE_BAD_DOWNLOAD_RESUME || code == CURLE_FTP_COULDNT_USE_REST || code == CURLE_RANGE_ERROR;
}

void Scrub(QString& secret) {
  secret.fill(QChar(u'\0'));
  secret.clear();
}
}  // namespace

// The transfer itself, on the worker thread. Everything here is the
// worker's; the transfer object is reached only for its flags and signals.
class FtpTransfer::Worker {
 public:
  Worker(FtpTransfer& owner, FtpTransferRequest& request) : m_owner(owner), m_request(request) {}
  // The cleanup may still close the connection and call back into OnDebug. It runs before the
  // members are destroyed, so the callback finds them alive.
  ~Worker() {
    if (m_curl) curl_easy_cleanup(m_curl);
  }

  // Failure: the message; success, refusal without a message, or abort:
  // failed as the owner's Finished takes it.
  void Transfer(int& failed, QString& message);

 private:
  // The four callbacks are static because libcurl takes plain function pointers. Each gets the
  // worker back through the data pointer registered beside it, and they run on the worker thread
  // inside curl_easy_perform.
  static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
  static size_t OnWrite(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self);

  bool Aborted() const { return m_owner.m_abort; }
  QString Fail(int stringId, const QString& detail) const {
    const QString text = LoadResourceString(stringId);
    return detail.isEmpty() ? text : text + u'\n' + detail;
  }
  // The server's last error reply, else what libcurl says.
  QString Detail(CURLcode code) const;
  bool Configure(QString& message);
  void CountBlock(qint64 bytes);
  void Throttle();
  void UpdateProgress();

  // Both references stay valid because the owner's destructor joins the thread before its members
  // go.
  FtpTransfer& m_owner;
  FtpTransferRequest& m_request;
  CURL* m_curl = nullptr;
  // libcurl keeps the pointer to this buffer and writes into it, so it has to live as long as the
  // handle.
  char m_errorBuffer[CURL_ERROR_SIZE] = {};
  QString m_lastReply;
  QString m_host;
  QFile m_file;
  bool m_fileError = false;
  // -1 while the size is unknown. Percent and time left are then not reported, only the rate.
  qint64 m_size = -1;
  // Bytes moved by this run, as counted in CountBlock.
  qint64 m_total = 0;
  QElapsedTimer m_clock;
  qint64 m_lastUpdateMs = 0;
  qint64 m_bytesAtLastUpdate = 0;
  // Starts at -1 so that a first value of 0 percent differs from it and is reported.
  int m_percent = -1;
};

QString FtpTransfer::Worker::Detail(CURLcode code) const {
  // FTP replies starting with 4 or 5 are refusals, so "550 No such file" is shown as it is. After
  // a reply such as "226 Done" the cause lies elsewhere, and libcurl's own text is taken.
  if (!m_lastReply.isEmpty() && (m_lastReply.startsWith(u'4') || m_lastReply.startsWith(u'5'))) return m_lastReply;
  if (m_errorBuffer[0] != '\0') return QString::fromUtf8(m_errorBuffer).trimmed();
  return QString::fromUtf8(curl_easy_strerror(code));
}

// Sets what the size query and the transfer have in common. Transfer adds the options of its
// direction later on the same handle. The handle must exist already; false comes with the message
// filled in.
bool FtpTransfer::Worker::Configure(QString& message) {
  int port = 21;
  QByteArray path;
  if (!SplitFtpServer(m_request.server, m_request.port, m_host, port) || !EncodeFtpPath(m_request.remoteFile, path)) {
    message = Fail(kFtpNoConnectionId, LoadResourceString(kFtpBadNameId));
    return false;
  }
  // Letters outside ASCII pass SplitFtpServer, so the host is turned into its ASCII form here. The
  // port is left out of the URL and set as an option.
  const QByteArray url = "ftp://" + QUrl::toAce(m_host) + '/' + path;
  curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(m_curl, CURLOPT_PORT, static_cast<long>(port));
  curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
  // Without this libcurl may use signals for its timeouts, which does not work reliably in a
  // program with several threads.
  curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kFtpConnectTimeoutSeconds);
  // Less than one byte per second over the whole stall time ends the transfer.
  curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, kFtpStallSeconds);
  // Without a user name libcurl logs in as anonymous, and a password in the request is not used.
  if (!m_request.userName.isEmpty()) {
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_request.userName.toUtf8().constData());
    // libcurl makes its own copy of string options. The local bytes can therefore be overwritten
    // right after the call, and the temporaries used for other options may go at the end of their
    // statement.
    QByteArray password = m_request.password.toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, password.constData());
    password.fill('\0');
  }
  // TLS whenever the server offers it, with its certificate checked.
  curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_request.caCertificates.isEmpty())
    curl_easy_setopt(m_curl, CURLOPT_CAINFO, QFile::encodeName(m_request.caCertificates).constData());
  // libcurl is passive by default. "-" selects an active connection with the machine's default
  // address.
  if (m_request.passive == 0) curl_easy_setopt(m_curl, CURLOPT_FTPPORT, "-");
  // A named proxy wins over preconfiguredAccess. If useProxy is set but the name is blank, the
  // choice falls to preconfiguredAccess; when that is nonzero, no proxy option is set and libcurl
  // looks in the environment itself.
  if (m_request.useProxy != 0 && !m_request.proxy.trimmed().isEmpty()) {
    curl_easy_setopt(m_curl, CURLOPT_PROXY, m_request.proxy.trimmed().toUtf8().constData());
    // Tunnelling keeps the conversation plain FTP from end to end, where an HTTP proxy would
    // otherwise fetch the URL itself.
    curl_easy_setopt(m_curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
  } else if (m_request.preconfiguredAccess == 0) {
    // Direct: no proxy of the environment either.
    curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
  }
  curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, m_request.binary != 0 ? 0L : 1L);
  // libcurl calls the debug function only in verbose mode. OnDebug needs it for the status texts
  // and for the reply that Detail shows.
  curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &Worker::OnDebug);
  curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &DiscardFtpBytes);
  // The default would write to standard output. Transfer puts OnWrite in its place for a download.
  curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &DiscardFtpBytes);
  // The progress function is called only with this switched off. It lets an abort through while no
  // data moves, for example during connecting.
  curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
  curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
  return true;
}

// Works in up to three steps: the size query, the overwrite question and the transfer. failed is 1
// from the start, so an early return only needs a message; success and abort set it to 0, and a
// refused overwrite leaves 1 with the message empty.
void FtpTransfer::Worker::Transfer(int& failed, QString& message) {
  failed = 1;
  m_curl = curl_easy_init();
  if (!m_curl) {
    message = Fail(kFtpNoSessionId, QString());
    return;
  }
  if (!Configure(message)) return;
  const bool download = m_request.download != 0;
  emit m_owner.StatusChanged(LoadResourceString(kFtpResolvingId).arg(m_host));

  // The size of a download and whether an upload would replace a file.
  if (download || m_request.promptOverwrite != 0) {
    emit m_owner.StatusChanged(LoadResourceString(kFtpInformationId));
    // For FTP this asks about the file without fetching its content. The handle is used again
    // below, so libcurl can keep the connection and login for the transfer.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(m_curl);
    // Looked at before the code, because an abort makes curl_easy_perform return an error that
    // would otherwise be shown as a failure.
    if (Aborted()) {
      failed = 0;
      return;
    }
    bool exists = code == CURLE_OK;
    // A remote-file error does not end the run: an upload then has nothing to replace, and a
    // download leaves the report to the retrieval.
    if (!exists && !IsRemoteFileError(code)) {
      message = Fail(IsConnectionError(code) ? kFtpNoConnectionId : kFtpNoRemoteFileId, Detail(code));
      return;
    }
    if (download && exists) {
      curl_off_t length = -1;
      if (curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        m_size = length;
    }
    if (!download && exists) {
      // The worker now polls until AnswerOverwrite or RequestAbort is called from outside. There
      // is no time limit, so a receiver must do one of the two.
      emit m_owner.OverwriteAsked(m_request.remoteFile);
      while (m_owner.m_overwriteAnswer < 0 && !Aborted()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (Aborted()) {
        failed = 0;
        return;
      }
      // No: the transfer ends without a message.
      if (m_owner.m_overwriteAnswer == 0) return;
    }
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    // An upload to a new name may have drawn a 550 from the query. If it stayed, Detail would give
    // it as the cause of a later, unrelated failure.
    m_lastReply.clear();
    m_errorBuffer[0] = '\0';
  }

  m_file.setFileName(m_request.localFile);
  if (download) {
    // An existing file is kept up to the resume offset.
    if (!m_file.open(QIODevice::ReadWrite)) {
      message = Fail(kFtpLocalWriteId, m_file.errorString());
      return;
    }
    // A negative offset counts as 0, which empties the file. With 1000 bytes on disk and an offset
    // of 600, the first 600 are kept and writing goes on from there. The file is opened ReadWrite
    // because WriteOnly alone would truncate it.
    const qint64 offset = qMax<qint64>(0, m_request.resumeOffset);
    if (!m_file.resize(offset) || !m_file.seek(offset)) {
      message = Fail(kFtpResumePrepareId, m_file.errorString());
      m_file.close();
      QFile::remove(m_request.localFile);
      return;
    }
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &Worker::OnWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    // Small blocks make OnWrite run often, which keeps progress and throttling even.
    curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, kFtpBlockSize);
    if (offset > 0) curl_easy_setopt(m_curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
    emit m_owner.StatusChanged(LoadResourceString(kFtpRetrievingId));
  } else {
    if (!m_file.open(QIODevice::ReadOnly)) {
      message = Fail(kFtpLocalReadId, m_file.errorString());
      return;
    }
    m_size = m_file.size();
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &Worker::OnRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_size));
    emit m_owner.StatusChanged(LoadResourceString(kFtpUploadingId));
  }
  // Started after the query and the overwrite question, so the time the user takes to answer does
  // not lower the rate.
  m_clock.start();
  const CURLcode code = curl_easy_perform(m_curl);
  // Closed before the removals below, since Windows does not delete a file that is still open.
  m_file.close();
  // Tested before the result, so a download that completes just as an abort arrives is removed as
  // well.
  if (Aborted()) {
    if (download) QFile::remove(m_request.localFile);
    failed = 0;
    return;
  }
  if (code == CURLE_OK) {
    failed = 0;
    return;
  }
  if (download) QFile::remove(m_request.localFile);
  const int transferErrorId = download ? kFtpDownloadErrorId : kFtpUploadErrorId;
  // A local file error comes first: the callback ended the transfer itself, and libcurl's code
  // would only say that. Remote-file errors count as such only before the first byte; after that
  // they are transfer errors.
  if (m_fileError)
    message = Fail(transferErrorId, m_file.errorString());
  else if (IsResumeError(code))
    message = Fail(kFtpResumeRefusedId, Detail(code));
  else if (IsConnectionError(code))
    message = Fail(kFtpNoConnectionId, Detail(code));
  else if (IsRemoteFileError(code) && m_total == 0)
    message = Fail(kFtpNoRemoteFileId, Detail(code));
  else
    message = Fail(transferErrorId, Detail(code));
}

size_t FtpTransfer::Worker::OnRead(char* buffer, size_t size, size_t count, void* self) {
  auto* worker = static_cast<Worker*>(self);
  if (worker->Aborted()) return CURL_READFUNC_ABORT;
  // libcurl may offer a larger buffer, and filling less of it is allowed. A read of 0 bytes marks
  // the end of the upload.
  const qint64 wanted = qMin<qint64>(kFtpBlockSize, static_cast<qint64>(size * count));
  const qint64 read = worker->m_file.read(buffer, wanted);
  if (read < 0) {
    worker->m_fileError = true;
    return CURL_READFUNC_ABORT;
  }
  if (read > 0) worker->CountBlock(read);
  return static_cast<size_t>(read);
}

size_t FtpTransfer::Worker::OnWrite(char* data, size_t size, size_t count, void* self) {
  auto* worker = static_cast<Worker*>(self);
  const qint64 bytes = static_cast<qint64>(size * count);
  // A short count makes libcurl end the transfer.
  if (worker->Aborted()) return 0;
  if (worker->m_file.write(data, bytes) != bytes) {
    worker->m_fileError = true;
    return 0;
  }
  worker->CountBlock(bytes);
  return static_cast<size_t>(bytes);
}

int FtpTransfer::Worker::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Worker*>(self)->Aborted() ? 1 : 0;
}

int FtpTransfer::Worker::OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  auto* worker = static_cast<Worker*>(self);
  // Only what comes in is kept: the outgoing commands carry the password.
  const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
  if (type == CURLINFO_HEADER_IN) {
    // A reply can span several lines; the last one is kept, and each new reply replaces the one
    // before.
    if (!text.isEmpty()) worker->m_lastReply = text.section(u'\n', -1).trimmed();
    return 0;
  }
  if (type != CURLINFO_TEXT) return 0;
  FtpTransfer& owner = worker->m_owner;
  if (text.startsWith(QLatin1StringView("Trying "))) {
    // "Trying 127.0.0.1:21...": the address without its port.
    QString address = text.mid(7);
    if (address.endsWith(QLatin1StringView("..."))) address.chop(3);
    if (const qsizetype colon = address.lastIndexOf(u':'); colon > 0) address.truncate(colon);
    emit owner.StatusChanged(LoadResourceString(kFtpResolvedId).arg(address));
    emit owner.StatusChanged(LoadResourceString(kFtpConnectingId).arg(address));
  } else if (text.startsWith(QLatin1StringView("Connected to "))) {
    // 13 is the length of "Connected to "; the first word after it is the host.
    emit owner.StatusChanged(LoadResourceString(kFtpConnectedId).arg(text.mid(13).section(u' ', 0, 0)));
  }
  return 0;
}

// The total is raised first because both calls read it. Progress comes before the throttle so that
// a pause does not delay the display.
void FtpTransfer::Worker::CountBlock(qint64 bytes) {
  m_total += bytes;
  UpdateProgress();
  Throttle();
}

// Compares the average since m_clock started with the limit and sleeps off the excess. 20000 bytes
// in 1000 ms are 20 per ms; with a limit of 10 the pause is 1000 * 20 / 10 - 1000 = 1000 ms, after
// which the average is 10. Being an average, it lets a slow stretch be made up later.
void FtpTransfer::Worker::Throttle() {
  if (m_request.bandwidthLimit <= 0) return;
  // At least 1, since the first block can arrive within the same millisecond and the rate divides
  // by this.
  const qint64 elapsed = qMax<qint64>(1, m_clock.elapsed());
  const double rate = static_cast<double>(m_total) / static_cast<double>(elapsed);
  if (rate <= m_request.bandwidthLimit) return;
  const auto pause = static_cast<qint64>(static_cast<double>(elapsed) * rate / m_request.bandwidthLimit) - elapsed;
  // In short steps, so that an abort is seen at once.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < pause && !Aborted()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FtpTransfer::Worker::UpdateProgress() {
  if (m_size > 0) {
    // 1536 of 2048 bytes give 75. The cap holds the value at 100 if more bytes arrive than the
    // size announced.
    const int percent = static_cast<int>(qMin<qint64>(100, m_total * 100 / m_size));
    // Many small blocks fall within one percent, and a signal for each would flood the receiver.
    if (percent != m_percent) {
      m_percent = percent;
      emit m_owner.PercentChanged(
          percent, LoadResourceString(kFtpPercentCaptionId).arg(percent).arg(m_request.remoteFile));
    }
  }
  const qint64 now = m_clock.elapsed();
  const qint64 since = now - m_lastUpdateMs;
  if (since <= kFtpRateIntervalMs) return;
  // Covers only the time since the last update, while the time left below uses the average of the
  // whole run. The early return above guarantees that the divisor is not 0.
  const double rate = static_cast<double>(m_total - m_bytesAtLastUpdate) / static_cast<double>(since);
  m_lastUpdateMs = now;
  m_bytesAtLastUpdate = m_total;
  emit m_owner.RateChanged(FormatFtpRate(rate));
  if (m_size > 0 && m_total > 0) {
    // 250000 of 1000000 bytes in 10000 ms: 10000 / 250000 * 750000 / 1000 gives 30 seconds.
    const auto secondsLeft = static_cast<qint64>(static_cast<double>(now) / static_cast<double>(m_total) *
                                                 static_cast<double>(m_size - m_total) / 1000.0);
    emit m_owner.TimeLeftChanged(FormatFtpTimeLeft(secondsLeft, m_total, m_size));
  }
}

FtpTransfer::FtpTransfer(FtpTransferRequest request, QObject* parent) : QObject(parent), m_request(std::move(request)) {}

// The order matters: without the flag the join would wait for the whole transfer, and the worker
// reads the request until it is joined. Destroying a thread that is still joinable would end the
// program.
FtpTransfer::~FtpTransfer() {
  m_abort = true;
  if (m_thread.joinable()) m_thread.join();
  Scrub(m_request.password);
}

bool FtpTransfer::Start() {
  // The thread stays joinable after Run has returned, so one object carries out one transfer. Only
  // a failed thread start can be tried again.
  if (m_thread.joinable()) return false;
  // libcurl's global set-up is done once for the program, even when several transfers start
  // together.
  std::call_once(g_curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  try {
    m_thread = std::thread(&FtpTransfer::Run, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void FtpTransfer::Run() {
  int failed = 1;
  QString message;
  {
    // The inner block destroys the worker before Finished is emitted, so the handle is already
    // released when a receiver reacts.
    Worker worker(*this, m_request);
    worker.Transfer(failed, message);
  }
  Scrub(m_request.password);
  emit Finished(failed, message);
}

}  // namespace vorrel
