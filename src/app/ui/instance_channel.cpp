/*
 * Passes shell commands from a later program to the one already running, over a local socket. The
 * server side takes a lock, listens, checks each peer's user, gathers bytes until a request is
 * whole and answers it with one byte. The client side sends one request at a time and collects the
 * commands that were not acknowledged. Partial requests are kept on the socket object itself, so
 * each connection has its own buffer.
 */
#include "app/ui/instance_channel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorrel {

namespace {
constexpr char kSocketName[] = "vorrel-zorb.socket";
constexpr char kBufferProperty[] = "requestBuffer";
constexpr int kLengthBytes = 4;
constexpr int kConnectTimeoutMs = 2000;
constexpr int kRetryMs = 50;

}  // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares QLockFile and QLocalServer, and unique_ptr
// needs the full types to delete them.
InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::IsPrivateFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  struct stat info {};
  // lstat does not follow links, so a symbolic link to a folder fails the directory test below.
  // Mode 0700 passes, 0750 does not.
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
  // Ours, a real folder, and closed to the group and to others.
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString InstanceChannel::SocketPath() {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!IsPrivateFolder(folder)) return {};
  return QDir(folder).filePath(QLatin1String(kSocketName));
}

// Asks the kernel for the peer's credentials and compares user ids; a failed or short answer
// counts as another user.
bool InstanceChannel::IsSameUserPeer(qintptr descriptor) {
  struct ucred credentials {};
  socklen_t size = sizeof(credentials);
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return size == sizeof(credentials) && credentials.uid == ::geteuid();
}

bool InstanceChannel::IsServed(const QString& path) {
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  const bool served = socket.waitForConnected(kConnectTimeoutMs);
  socket.abort();
  return served;
}

// Tries at least once, even with a timeout of 0. The clock is read only between tries, and one try
// may itself wait up to 2000 ms, so the call can last longer than timeoutMs.
bool InstanceChannel::WaitUntilServed(const QString& path, int timeoutMs) {
  if (path.isEmpty()) return false;
  QElapsedTimer clock;
  clock.start();
  do {
    if (IsServed(path)) return true;
    QThread::msleep(kRetryMs);
  } while (clock.elapsed() < timeoutMs);
  return false;
}

bool InstanceChannel::Listen(const QString& path) {
  if (path.isEmpty()) return false;
  // The lock names the server: of two programs started at once only one
  // takes it. A lock of a program that ended is taken over.
  m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  // Zero turns off expiry by age, so a server that runs for days keeps its lock.
  m_lock->setStaleLockTime(0);
  if (!m_lock->tryLock(0)) {
    m_lock.reset();
    return false;
  }
  // Only the holder of the lock may do this: it deletes the socket file, which would cut off a
  // server still using it.
  QLocalServer::removeServer(path);
  m_server = std::make_unique<QLocalServer>();
  // The access option takes effect when listening starts, so it has to be set before listen().
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(path)) {
    m_server.reset();
    m_lock.reset();
    return false;
  }
  connect(m_server.get(), &QLocalServer::newConnection, this, &InstanceChannel::OnNewConnection);
  return true;
}

bool InstanceChannel::IsListening() const { return m_server && m_server->isListening(); }

void InstanceChannel::OnNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!IsSameUserPeer(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // A client that never finishes its request is let go.
    auto* idle = new QTimer(socket);
    // The timer is a child of the socket and goes with it. Each arrival of data restarts it, so a
    // client is dropped 5000 ms after its last bytes.
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
    idle->start(kIdleClientMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
      idle->start(kIdleClientMs);
      OnReadyRead(socket);
    });
    // Bytes that came in before readyRead was connected raise no new signal, so they are read at
    // once.
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

// Joins the new bytes to those left from earlier reads and answers each complete request in turn.
// The 12-character command [open("/a")] makes a payload of 13 with its kind byte, thus 17 bytes in
// all; if only 10 have arrived, they are stored until the rest comes.
void InstanceChannel::OnReadyRead(QLocalSocket* socket) {
  QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
  while (buffer.size() >= kLengthBytes) {
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Checked before waiting for the payload, so an oversized length is refused at once and the
    // cast below stays in range.
    if (length == 0 || length > kMaxPayload) {
      // The rest of the stream cannot be framed any more.
      const char refused = static_cast<char>(kRefused);
      socket->write(&refused, 1);
      socket->flush();
      socket->disconnectFromServer();
      return;
    }
    if (buffer.size() < kLengthBytes + static_cast<qsizetype>(length)) break;
    const QByteArray payload = buffer.mid(kLengthBytes, length);
    buffer.remove(0, kLengthBytes + length);
    const char answer = static_cast<char>(Answer(payload));
    socket->write(&answer, 1);
    socket->flush();
  }
  socket->setProperty(kBufferProperty, buffer);
}

quint8 InstanceChannel::Answer(const QByteArray& payload) {
  if (payload.isEmpty() || static_cast<quint8>(payload.at(0)) != kShellCommand || !m_handler) return kRefused;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() does its work when converted to a QString, so hasError() means something only after
  // this line. The Stateless flag makes a sequence cut off at the end count as an error.
  const QString command = decoder.decode(payload.mid(1));
  if (decoder.hasError()) return kRefused;
  return m_handler(command) ? kAcknowledged : kRefused;
}

QString InstanceChannel::ShellCommand(const QString& path, bool print) {
  // Both parts go into one arg() call, so a "%1" or "%2" inside the path is left as it is.
  return QStringLiteral("[%1(\"%2\")]").arg(print ? QStringLiteral("print") : QStringLiteral("open"), path);
}

QStringList InstanceChannel::HandOver(const QString& path, const QStringList& commands) {
  QStringList refused;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return commands;
  for (qsizetype i = 0; i < commands.size(); ++i) {
    const QString& command = commands.at(i);
    QByteArray payload = command.toUtf8();
    payload.prepend(static_cast<char>(kShellCommand));
    // The limit includes the kind byte, leaving 16383 bytes of UTF-8. A longer command is kept
    // back here because the server would close the connection over it and the commands after it
    // would be lost.
    if (payload.size() > kMaxPayload) {
      refused.append(command);
      continue;
    }
    QByteArray request(kLengthBytes, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), request.data());
    request += payload;
    socket.write(request);
    socket.flush();
    char answer = static_cast<char>(kRefused);
    // Bytes already received are looked for first, since waitForReadyRead waits for new ones.
    const bool answered =
        (socket.bytesAvailable() > 0 || socket.waitForReadyRead(kAnswerTimeoutMs)) && socket.read(&answer, 1) == 1;
    if (!answered || static_cast<quint8>(answer) != kAcknowledged) refused.append(command);
    if (socket.state() != QLocalSocket::ConnectedState) {
      // The rest cannot be sent any more.
      refused.append(commands.mid(i + 1));
      break;
    }
  }
  socket.disconnectFromServer();
  return refused;
}

}  // namespace vorrel
