#pragma once

// The per-user channel between two zorb programs: the first program serves a
// local socket in the user's runtime folder; a second one started with files
// hands each of them over as one shell command ("[open("path")]" or
// "[print("path")]") and ends. Requests are length-prefixed and carry a
// kind, so that other kinds can join on the same socket. Only peers of the
// same user are heard; a runtime folder that others could reach is not used.
//
// A request: 4 bytes of payload length (big-endian, at most kMaxPayload),
// then the payload: 1 byte of kind and the kind's bytes (a shell command in
// UTF-8). The answer: 1 byte, kAcknowledged or kRefused, per request.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QLocalSocket;

namespace vorrel {

class InstanceChannel : public QObject {
  Q_OBJECT

 public:
  enum RequestKind : quint8 { kShellCommand = 1 };
  enum Answer : quint8 { kRefused = 0, kAcknowledged = 1 };
  static constexpr int kMaxPayload = 16 * 1024;
  // How long a client waits for each answer, and how long the server keeps
  // a client that does not finish its request.
  static constexpr int kAnswerTimeoutMs = 10000;
  static constexpr int kIdleClientMs = 5000;

  // Runs a shell command; true when it is acknowledged.
  using CommandHandler = std::function<bool(const QString& command)>;

  explicit InstanceChannel(QObject* parent = nullptr);
  ~InstanceChannel() override;

  // The socket's path in $XDG_RUNTIME_DIR, empty when the folder is missing
  // or unsafe (not ours, or open to others).
  static QString SocketPath();
  static bool IsPrivateFolder(const QString& folder);
  // Whether the peer of a connected local socket runs as this user.
  static bool IsSameUserPeer(qintptr descriptor);

  // Becomes the server at the path: false when another program serves it
  // (or the path cannot be served). A lock file beside the socket decides
  // between programs started at once; a socket left by a program that ended
  // is replaced.
  bool Listen(const QString& path);
  bool IsListening() const;
  void SetCommandHandler(CommandHandler handler) { m_handler = std::move(handler); }

  // Whether a program answers at the path; WaitUntilServed asks again for
  // a while, for a program that has just taken the lock.
  static bool IsServed(const QString& path);
  static bool WaitUntilServed(const QString& path, int timeoutMs);
  // The client's side: one request per command, each waiting for its
  // answer; the commands not acknowledged are returned.
  static QStringList HandOver(const QString& path, const QStringList& commands);
  // The shell command of a file in the open or the print form.
  static QString ShellCommand(const QString& path, bool print);

 private:
  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);
  quint8 Answer(const QByteArray& payload);

  std::unique_ptr<QLockFile> m_lock;
  std::unique_ptr<QLocalServer> m_server;
  CommandHandler m_handler;
};

}  // namespace vorrel
