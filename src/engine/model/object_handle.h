#pragma once

// A handle on a drawing object that knows whether the object still exists.
// Taking a handle enters the object into a registry of handled objects
// under a serial number that is never reused; destroying the object takes
// it out again. So a handle whose object has gone, or whose address a new
// object now occupies, gives null. The undo steps keep the objects they
// touched this way.

#include <QtGlobal>

namespace vorrel {

class DiagramObject;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(DiagramObject* object);

  // The object, or null when it has been destroyed meanwhile.
  DiagramObject* Get() const;
  // The pointer as taken, also when it is stale; for comparisons only.
  const DiagramObject* Address() const { return m_object; }
  bool IsNull() const { return m_object == nullptr; }

  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;

 private:
  DiagramObject* m_object = nullptr;
  quint64 m_serial = 0;
};

// Called by the object's destructor: its handles go stale.
void ForgetHandledObject(const DiagramObject* object);

}  // namespace vorrel
