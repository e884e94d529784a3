#pragma once

// The per-user channel to the running zorb program: the first program serves
// a local socket in the user's runtime folder. A second one started with
// files hands each of them over as one shell command ("[open("path")]" or
// "[print("path")]") and ends; other programs of the user drive the
// automation objects through it (the automation bridge). Only peers of the
// same user are heard; a runtime folder that others could reach is not
// used; there is no network transport.
//
// A request: 4 bytes of payload length (big-endian, at most kMaxPayload),
// then the payload: 1 byte of kind and the kind's bytes. A shell command
// (UTF-8) is answered by 1 byte, kAcknowledged or kRefused; an automation
// request (automation_message.h) by 4 bytes of length and the reply. A
// length that cannot be framed is answered by kRefused and the connection
// closes. A client's automation objects live until it releases them or
// goes away; a request that stays unfinished, or a client that sends
// nothing, is let go after kIdleClientMs.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QLocalServer;
class QLockFile;
class QLocalSocket;

namespace vorrel {

class InstanceChannel : public QObject {
  Q_OBJECT

 public:
  enum RequestKind : quint8 { kShellCommand = 1, kAutomation = 2 };
  enum Answer : quint8 { kRefused = 0, kAcknowledged = 1 };
  static constexpr int kMaxPayload = 16 * 1024;
  // How long a client waits for each answer, and how long the server keeps
  // a client that does not finish its request.
  static constexpr int kAnswerTimeoutMs = 10000;
  static constexpr int kIdleClientMs = 5000;
  // Clients served at once; more are turned away.
  static constexpr int kMaxClients = 32;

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
  // Automation requests are refused until the program can serve them.
  void SetAutomationEnabled(bool enabled) { m_automationEnabled = enabled; }
  int GetClientCount() const { return static_cast<int>(m_clients.size()); }

  // Whether a program answers at the path; WaitUntilServed asks again for
  // a while, for a program that has just taken the lock.
  static bool IsServed(const QString& path);
  static bool WaitUntilServed(const QString& path, int timeoutMs);
  // The client's side: one request per command, each waiting for its
  // answer; the commands not acknowledged are returned.
  static QStringList HandOver(const QString& path, const QStringList& commands);
  // The shell command of a file in the open or the print form.
  static QString ShellCommand(const QString& path, bool print);
  // A whole request of a kind: its length, the kind and the bytes.
  static QByteArray FrameRequest(RequestKind kind, const QByteArray& body);

 private:
  struct Client;
  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);
  void OnDisconnected(QLocalSocket* socket);
  void Forget(QLocalSocket* socket);
  QByteArray Answer(Client& client, const QByteArray& payload);

  std::unique_ptr<QLockFile> m_lock;
  std::unique_ptr<QLocalServer> m_server;
  CommandHandler m_handler;
  bool m_automationEnabled = false;
  std::map<QLocalSocket*, std::unique_ptr<Client>> m_clients;
};

}  // namespace vorrel
