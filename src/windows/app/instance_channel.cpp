#include "windows/app/instance_channel.h"

#include "engine/app/automation_message.h"
#include "engine/app/automation_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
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
constexpr int kChannelLengthBytes = 4;
constexpr int kChannelConnectTimeoutMs = 2000;
constexpr int kRetryMs = 50;

}  // namespace

// What the server keeps of one connected client.
struct InstanceChannel::Client {
  QByteArray buffer;
  QTimer* idle = nullptr;
  std::unique_ptr<AutomationSession> session;
  // While a request of the client runs; its further bytes wait.
  bool busy = false;
  // The client went away during a request.
  bool gone = false;
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() {
  // The clients' objects go before the sockets, which tell nobody.
  for (const auto& entry : m_clients) entry.first->disconnect(this);
  m_clients.clear();
  m_server.reset();
}

bool InstanceChannel::IsPrivateFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  struct stat info {};
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
  // Ours, a real folder, and closed to the group and to others.
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString InstanceChannel::SocketPath() {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!IsPrivateFolder(folder)) return {};
  return QDir(folder).filePath(QLatin1String(kSocketName));
}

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
  const bool served = socket.waitForConnected(kChannelConnectTimeoutMs);
  socket.abort();
  return served;
}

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
  m_lock->setStaleLockTime(0);
  if (!m_lock->tryLock(0)) {
    m_lock.reset();
    return false;
  }
  QLocalServer::removeServer(path);
  m_server = std::make_unique<QLocalServer>();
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
    if (!IsSameUserPeer(socket->socketDescriptor()) || GetClientCount() >= kMaxClients) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto client = std::make_unique<Client>();
    // A client that never finishes its request is let go.
    client->idle = new QTimer(socket);
    client->idle->setSingleShot(true);
    connect(client->idle, &QTimer::timeout, socket, &QLocalSocket::abort);
    client->idle->start(kIdleClientMs);
    m_clients.emplace(socket, std::move(client));
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { OnDisconnected(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void InstanceChannel::OnDisconnected(QLocalSocket* socket) {
  const auto found = m_clients.find(socket);
  if (found == m_clients.end()) return;
  // A request still running finishes first; then the client is forgotten.
  if (found->second->busy) {
    found->second->gone = true;
    return;
  }
  Forget(socket);
}

void InstanceChannel::Forget(QLocalSocket* socket) {
  m_clients.erase(socket);
  socket->deleteLater();
}

void InstanceChannel::OnReadyRead(QLocalSocket* socket) {
  const auto found = m_clients.find(socket);
  if (found == m_clients.end()) return;
  Client& client = *found->second;
  if (client.busy) return;
  client.buffer += socket->readAll();
  while (client.buffer.size() >= kChannelLengthBytes) {
    const quint32 length = qFromBigEndian<quint32>(client.buffer.constData());
    if (length == 0 || length > kMaxPayload) {
      // The rest of the stream cannot be framed any more.
      const char refused = static_cast<char>(kRefused);
      client.buffer.clear();
      socket->write(&refused, 1);
      socket->flush();
      socket->disconnectFromServer();
      return;
    }
    if (client.buffer.size() < kChannelLengthBytes + static_cast<qsizetype>(length)) break;
    const QByteArray payload = client.buffer.mid(kChannelLengthBytes, length);
    client.buffer.remove(0, kChannelLengthBytes + length);
    // A call may run the event loop (a command that shows a window): the
    // client's next bytes wait, and its going is only noted.
    client.busy = true;
    client.idle->stop();
    const QByteArray answer = Answer(client, payload);
    client.busy = false;
    if (client.gone) {
      Forget(socket);
      return;
    }
    socket->write(answer);
    socket->flush();
    // Writing finds a client that went away after its request and forgets
    // it at once: nothing of it may be touched after that.
    if (m_clients.find(socket) == m_clients.end()) return;
    client.buffer += socket->readAll();
  }
  // A client holding objects may wait as long as it likes between requests.
  const bool holds = client.session && client.session->GetObjectCount() > 0;
  if (client.buffer.isEmpty() && holds)
    client.idle->stop();
  else
    client.idle->start(kIdleClientMs);
}

QByteArray InstanceChannel::Answer(Client& client, const QByteArray& payload) {
  const auto kind = payload.isEmpty() ? quint8{0} : static_cast<quint8>(payload.at(0));
  if (kind == kAutomation) {
    QByteArray reply;
    if (!m_automationEnabled) {
      reply = AutomationReply::Error(QStringLiteral("The program does not serve automation")).Encode();
    } else {
      if (!client.session) client.session = std::make_unique<AutomationSession>();
      reply = client.session->Answer(payload.mid(1));
    }
    QByteArray framed(kChannelLengthBytes, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(reply.size()), framed.data());
    return framed + reply;
  }
  quint8 answer = kRefused;
  if (kind == kShellCommand && m_handler) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString command = decoder.decode(payload.mid(1));
    if (!decoder.hasError() && m_handler(command)) answer = kAcknowledged;
  }
  return QByteArray(1, static_cast<char>(answer));
}

QByteArray InstanceChannel::FrameRequest(RequestKind kind, const QByteArray& body) {
  QByteArray request(kChannelLengthBytes, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size() + 1), request.data());
  request += static_cast<char>(kind);
  return request + body;
}

QString InstanceChannel::ShellCommand(const QString& path, bool print) {
  return QStringLiteral("[%1(\"%2\")]").arg(print ? QStringLiteral("print") : QStringLiteral("open"), path);
}

QStringList InstanceChannel::HandOver(const QString& path, const QStringList& commands) {
  QStringList refused;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kChannelConnectTimeoutMs)) return commands;
  for (qsizetype i = 0; i < commands.size(); ++i) {
    const QString& command = commands.at(i);
    const QByteArray body = command.toUtf8();
    if (body.size() + 1 > kMaxPayload) {
      refused.append(command);
      continue;
    }
    socket.write(FrameRequest(kShellCommand, body));
    socket.flush();
    char answer = static_cast<char>(kRefused);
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
