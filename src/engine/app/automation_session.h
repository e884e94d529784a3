#pragma once

// The objects one client of the automation bridge holds, and the answer to
// each of its requests. Objects the client creates are its own and go when
// it releases them or when the session ends (the client went away);
// objects handed out by a member (a document) are only referred to and
// may go with their owner, after which a call on them is an error.
// Handles are never reused within a session.

#include "engine/app/automation_message.h"

#include <QByteArray>
#include <QPointer>

#include <map>
#include <memory>

namespace vorrel {

class AutomationObject;

class AutomationSession {
 public:
  static constexpr int kMaxObjects = 64;
  // Replies above this size are replaced by an error.
  static constexpr int kMaxReplyBytes = 1024 * 1024;

  AutomationSession();
  ~AutomationSession();
  AutomationSession(const AutomationSession&) = delete;
  AutomationSession& operator=(const AutomationSession&) = delete;

  // The reply to one request in its encoded form; bytes that are not a
  // request get an error reply.
  QByteArray Answer(const QByteArray& request);
  AutomationReply Answer(const AutomationRequest& request);
  int GetObjectCount() const { return static_cast<int>(m_objects.size()); }

 private:
  struct Held {
    std::unique_ptr<AutomationObject> owned;
    QPointer<AutomationObject> object;
  };
  AutomationReply Create(const QString& progId);
  AutomationReply Call(const AutomationRequest& request);
  AutomationReply Release(quint32 handle);
  // The handle of an object handed out by a member; 0 for none or when the
  // table is full.
  quint32 Refer(AutomationObject* object);
  quint32 Add(Held held);

  std::map<quint32, Held> m_objects;
  quint32 m_nextHandle = 1;
};

}  // namespace vorrel
