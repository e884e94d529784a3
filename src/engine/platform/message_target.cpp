/*
 * Each target owns a shared pointer to its own address and refs hold it weakly, so dropping that
 * anchor makes them all stale.
 */
#include "engine/platform/message_target.h"

namespace vorrel {

MessageTarget* TargetRef::Get() const {
  const std::shared_ptr<MessageTarget*> anchor = m_anchor.lock();
  return anchor ? *anchor : nullptr;
}

MessageTarget::MessageTarget() : m_anchor(std::make_shared<MessageTarget*>(this)) {}

MessageTarget::MessageTarget(const MessageTarget&) : MessageTarget() {}

MessageTarget::~MessageTarget() = default;

void MessageTarget::DetachMessages() { m_anchor.reset(); }

}  // namespace vorrel
