/*
 * Keeps one map from object address to serial number, guarded by a mutex, and checks handles
 * against it. Handles on the same living object share its serial; once the object is forgotten, a
 * new one at that address gets another.
 */
#include "engine/model/object_handle.h"

#include <mutex>
#include <unordered_map>

namespace vorrel {

namespace {
struct HandledObjects {
  std::mutex mutex;
  std::unordered_map<const DiagramObject*, quint64> serials;
  quint64 next = 1;
};

HandledObjects& Registry() {
  // Never destroyed: objects with static storage may go after it would.
  static auto* registry = new HandledObjects;
  return *registry;
}
}  // namespace

ObjectHandle::ObjectHandle(DiagramObject* object) : m_object(object) {
  if (!object) return;
  HandledObjects& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  // An existing entry is left alone, so the counter moves on only for a newly entered object.
  auto [entry, added] = registry.serials.try_emplace(object, registry.next);
  if (added) ++registry.next;
  m_serial = entry->second;
}

// The lock covers only the lookup: the caller must keep the object alive while using the pointer.
DiagramObject* ObjectHandle::Get() const {
  if (!m_object) return nullptr;
  HandledObjects& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  const auto found = registry.serials.find(m_object);
  return found != registry.serials.end() && found->second == m_serial ? m_object : nullptr;
}

void ForgetHandledObject(const DiagramObject* object) {
  HandledObjects& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  registry.serials.erase(object);
}

}  // namespace vorrel
