#pragma once

// The client's side of the automation bridge: another program of the user
// connects to the running zorb's local socket and sends one request at a
// time, waiting a bounded time for each reply. The tests' client process
// and any script driver use it.

#include "engine/app/automation_message.h"

#include <QLocalSocket>
#include <QString>

#include <optional>

namespace vorrel {

class AutomationClient {
 public:
  explicit AutomationClient(int timeoutMs);

  bool Connect(const QString& socketPath);
  // Nothing when no well-formed reply came in time (the server refused the
  // request's framing, went away, or is too slow).
  std::optional<AutomationReply> Send(const AutomationRequest& request);
  // The request's bytes as given, framed as an automation request.
  std::optional<AutomationReply> SendBody(const QByteArray& body);
  // Any bytes, written as they are; the reply as above.
  std::optional<AutomationReply> SendRaw(const QByteArray& bytes);

  std::optional<AutomationReply> Create(const QString& progId);
  std::optional<AutomationReply> Call(quint32 handle, const QString& name, const QVariantList& arguments);
  std::optional<AutomationReply> Call(quint32 handle, qint32 dispatchId, const QVariantList& arguments);
  std::optional<AutomationReply> Release(quint32 handle);

 private:
  bool ReadExactly(qsizetype size, QByteArray& bytes);

  QLocalSocket m_socket;
  int m_timeoutMs;
};

}  // namespace vorrel
