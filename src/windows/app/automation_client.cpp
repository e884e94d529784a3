/*
 * Turns each operation into a framed request and blocks until its reply arrives or a limit is
 * reached. Create, Call and Release fill in a request, Send encodes it, SendBody frames it and
 * SendRaw writes it and reads a length followed by that many bytes. Connect must succeed first, as
 * SendRaw gives nothing on a socket that is not connected.
 */
#include "windows/app/automation_client.h"

#include "engine/app/automation_session.h"
#include "windows/app/instance_channel.h"

#include <QDeadlineTimer>
#include <QtEndian>

namespace vorrel {

namespace {
constexpr int kConnectTimeoutMs = 2000;
constexpr qsizetype kLengthBytes = 4;
}  // namespace

AutomationClient::AutomationClient(int timeoutMs) : m_timeoutMs(timeoutMs) {}

bool AutomationClient::Connect(const QString& socketPath) {
  m_socket.connectToServer(socketPath);
  return m_socket.waitForConnected(kConnectTimeoutMs);
}

bool AutomationClient::ReadExactly(qsizetype size, QByteArray& bytes) {
  // One deadline spans the whole read, however many pieces the bytes come in. Header and body are
  // read by separate calls, so each has the full timeout.
  const QDeadlineTimer deadline(m_timeoutMs);
  bytes.clear();
  while (bytes.size() < size) {
    if (m_socket.bytesAvailable() == 0 &&
        !m_socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
      return false;
    bytes += m_socket.read(size - bytes.size());
    // Checked after the read, so bytes that complete the size just at the deadline still count.
    if (deadline.hasExpired() && bytes.size() < size) return false;
  }
  return true;
}

std::optional<AutomationReply> AutomationClient::SendRaw(const QByteArray& bytes) {
  if (m_socket.state() != QLocalSocket::ConnectedState) return std::nullopt;
  m_socket.write(bytes);
  // The wait also returns false when nothing is left to write, so it is a failure only while bytes
  // remain.
  if (!m_socket.waitForBytesWritten(m_timeoutMs) && m_socket.bytesToWrite() > 0) return std::nullopt;
  QByteArray header;
  if (!ReadExactly(kLengthBytes, header)) return std::nullopt;
  const quint32 length = qFromBigEndian<quint32>(header.constData());
  // The length is checked before the body is awaited: 00 00 00 05 asks for five more bytes, while
  // zero or a length over the limit ends here.
  if (length == 0 || length > static_cast<quint32>(AutomationSession::kMaxReplyBytes)) return std::nullopt;
  QByteArray reply;
  if (!ReadExactly(length, reply)) return std::nullopt;
  return AutomationReply::Decode(reply);
}

std::optional<AutomationReply> AutomationClient::SendBody(const QByteArray& body) {
  // The limit covers one byte beyond the body, so a body of exactly kMaxPayload bytes is refused
  // before anything is written.
  if (body.size() + 1 > InstanceChannel::kMaxPayload) return std::nullopt;
  return SendRaw(InstanceChannel::FrameRequest(InstanceChannel::kAutomation, body));
}

std::optional<AutomationReply> AutomationClient::Send(const AutomationRequest& request) {
  return SendBody(request.Encode());
}

std::optional<AutomationReply> AutomationClient::Create(const QString& progId) {
  AutomationRequest request;
  request.operation = AutomationRequest::kCreate;
  request.progId = progId;
  return Send(request);
}

std::optional<AutomationReply> AutomationClient::Call(quint32 handle, const QString& name,
                                                      const QVariantList& arguments) {
  AutomationRequest request;
  request.operation = AutomationRequest::kCallByName;
  request.handle = handle;
  request.name = name;
  request.arguments = arguments;
  return Send(request);
}

std::optional<AutomationReply> AutomationClient::Call(quint32 handle, qint32 dispatchId,
                                                      const QVariantList& arguments) {
  AutomationRequest request;
  request.operation = AutomationRequest::kCallById;
  request.handle = handle;
  request.dispatchId = dispatchId;
  request.arguments = arguments;
  return Send(request);
}

std::optional<AutomationReply> AutomationClient::Release(quint32 handle) {
  AutomationRequest request;
  request.operation = AutomationRequest::kRelease;
  request.handle = handle;
  return Send(request);
}

}  // namespace vorrel
