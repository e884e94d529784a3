/*
 * Turns one client's encoded requests into encoded replies. A request is decoded and sent by its
 * operation to creating an object, calling a member or releasing a handle, and the outcome, errors
 * included, is encoded again. The handle table is what these steps share: creation and members
 * that return objects add entries, calls look them up, and release takes them out.
 */
#include "engine/app/automation_session.h"

#include "engine/app/class_factory.h"
#include "engine/platform/automation_object.h"

namespace vorrel {

namespace {

// No member takes an object, so a handle among the arguments is refused.
bool HasObjectArgument(const QVariantList& arguments) {
  for (const QVariant& argument : arguments)
    if (argument.metaType() == QMetaType::fromType<AutomationHandle>()) return true;
  return false;
}

}  // namespace

AutomationSession::AutomationSession() = default;

// The map is ordered by handle and handles count upwards, so its last entry is the newest.
AutomationSession::~AutomationSession() {
  // The objects go in the reverse order of their making.
  while (!m_objects.empty()) m_objects.erase(std::prev(m_objects.end()));
}

QByteArray AutomationSession::Answer(const QByteArray& bytes) {
  const std::optional<AutomationRequest> request = AutomationRequest::Decode(bytes);
  QByteArray reply =
      request ? Answer(*request).Encode() : AutomationReply::Error(QStringLiteral("The request is malformed")).Encode();
  // The operation has already run here, so its effects stay although the client reads an error. A
  // reply of exactly 1048576 bytes still passes.
  if (reply.size() > kMaxReplyBytes) reply = AutomationReply::Error(QStringLiteral("The reply is too large")).Encode();
  return reply;
}

AutomationReply AutomationSession::Answer(const AutomationRequest& request) {
  switch (request.operation) {
    case AutomationRequest::kCreate:
      return Create(request.progId);
    case AutomationRequest::kCallByName:
    case AutomationRequest::kCallById:
      return Call(request);
    case AutomationRequest::kRelease:
      return Release(request.handle);
  }
  return AutomationReply::Error(QStringLiteral("Unknown operation"));
}

// Handles start at 1, which leaves 0 to mean that the table is full; held is then destroyed on
// return, with any object it owns.
quint32 AutomationSession::Add(Held held) {
  if (static_cast<int>(m_objects.size()) >= kMaxObjects) return 0;
  const quint32 handle = m_nextHandle++;
  m_objects.emplace(handle, std::move(held));
  return handle;
}

AutomationReply AutomationSession::Create(const QString& progId) {
  const ClassFactory* factory = ClassFactory::Find(progId);
  if (!factory || !factory->IsRegistered())
    return AutomationReply::Error(QStringLiteral("Class not registered: %1").arg(progId.left(80)));
  // Tested before the object is made: in a full table Add would return 0 and destroy the new
  // object, and the reply would report success with handle 0.
  if (static_cast<int>(m_objects.size()) >= kMaxObjects)
    return AutomationReply::Error(QStringLiteral("Too many objects held"));
  std::unique_ptr<AutomationObject> object = factory->CreateInstance();
  if (!object) return AutomationReply::Error(QStringLiteral("The object could not be made"));
  Held held;
  // Set before the move below, which leaves the local pointer null.
  held.object = object.get();
  held.owned = std::move(object);
  AutomationReply reply;
  reply.ok = true;
  reply.result = QVariant::fromValue(AutomationHandle{Add(std::move(held))});
  return reply;
}

quint32 AutomationSession::Refer(AutomationObject* object) {
  if (!object) return 0;
  // An object that is already held, even one the client created, keeps its one handle. Entries
  // whose object is gone hold null and cannot match, but they count towards the limit until
  // released.
  for (const auto& [handle, held] : m_objects)
    if (held.object == object) return handle;
  Held held;
  held.object = object;
  return Add(std::move(held));
}

AutomationReply AutomationSession::Call(const AutomationRequest& request) {
  const auto found = m_objects.find(request.handle);
  if (found == m_objects.end()) return AutomationReply::Error(QStringLiteral("Unknown object"));
  AutomationObject* object = found->second.object;
  // The QPointer turns null when the object is destroyed elsewhere, while its handle stays in the
  // table.
  if (!object) return AutomationReply::Error(QStringLiteral("The object is gone"));
  if (HasObjectArgument(request.arguments)) return AutomationReply::Error(QStringLiteral("An object cannot be passed"));
  const AutomationDispatcher& dispatcher = object->GetDispatcher();
  const DispatchAnswer answer = request.operation == AutomationRequest::kCallByName
                                    ? dispatcher.Invoke(request.name, request.arguments)
                                    : dispatcher.Invoke(request.dispatchId, request.arguments);
  if (!answer.called) return AutomationReply::Error(answer.error);
  AutomationReply reply;
  reply.ok = true;
  reply.outValues = answer.outValues;
  if (answer.result.metaType() == QMetaType::fromType<QObject*>()) {
    auto* handedOut = qobject_cast<AutomationObject*>(answer.result.value<QObject*>());
    const quint32 handle = Refer(handedOut);
    // Handle 0 has two causes: a member that returned no object, which is a valid empty result,
    // and a full table, which is an error.
    if (handedOut && handle == 0) return AutomationReply::Error(QStringLiteral("Too many objects held"));
    reply.result = QVariant::fromValue(AutomationHandle{handle});
  } else {
    reply.result = answer.result;
  }
  return reply;
}

AutomationReply AutomationSession::Release(quint32 handle) {
  const auto found = m_objects.find(handle);
  if (found == m_objects.end()) return AutomationReply::Error(QStringLiteral("Unknown object"));
  // Taken out of the table first: the object's going may run other code.
  Held held = std::move(found->second);
  m_objects.erase(found);
  // For an object that is only referred to, owned is null and this does nothing, so the object
  // stays with its owner.
  held.owned.reset();
  AutomationReply reply;
  reply.ok = true;
  return reply;
}

}  // namespace vorrel
