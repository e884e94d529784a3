#pragma once

// What a component library and the program that embeds it share: the
// result codes of the registration and creation entries, the class object
// that a library hands out for a class id, and the object it makes (a
// window placed into the container's widget, driven by dispatch and heard
// through its events). Both sides compile this header, so the calls go
// through the virtual tables alone and nothing of either side's own
// classes crosses the boundary. Every call runs on the GUI thread.

#include "engine/platform/automation_dispatcher.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>

class QWidget;

namespace vorrel {

// The results of the entries, as the component model numbers them.
using ComponentResult = std::int32_t;
inline constexpr ComponentResult kComponentOk = 0;
inline constexpr ComponentResult kComponentFalse = 1;
inline constexpr ComponentResult kComponentFail = static_cast<ComponentResult>(0x80004005u);
inline constexpr ComponentResult kComponentNoInterface = static_cast<ComponentResult>(0x80004002u);
inline constexpr ComponentResult kComponentInvalidArgument = static_cast<ComponentResult>(0x80070057u);
inline constexpr ComponentResult kClassNotAvailable = static_cast<ComponentResult>(0x80040111u);
inline constexpr ComponentResult kSelfRegTypeLibError = static_cast<ComponentResult>(0x80040200u);
inline constexpr ComponentResult kSelfRegClassError = static_cast<ComponentResult>(0x80040201u);
inline constexpr ComponentResult kDispatchMemberNotFound = static_cast<ComponentResult>(0x80020003u);
inline constexpr ComponentResult kDispatchTypeMismatch = static_cast<ComponentResult>(0x80020005u);
inline constexpr ComponentResult kDispatchBadParameterCount = static_cast<ComponentResult>(0x8002000Eu);

// The result a refused or completed dispatch call answers with.
ComponentResult DispatchResultOf(const DispatchAnswer& answer);

// An object a component library made for a container.
class ComponentInstance {
 public:
  virtual ~ComponentInstance() = default;

  // The object's window, a child of the container's widget; null once the
  // container has destroyed it.
  virtual QWidget* GetWidget() const = 0;
  virtual DispatchAnswer Invoke(const QString& name, const QVariantList& arguments) = 0;
  virtual DispatchAnswer Invoke(int dispatchId, const QVariantList& arguments) = 0;
  virtual int GetDispatchId(const QString& name) const = 0;
  // For containers that listen by dispatch id: each event fired from now
  // on reaches the listener with its id and arguments. Null stops it.
  using EventListener = std::function<void(int dispatchId, const QVariantList& arguments)>;
  virtual void Advise(EventListener listener) = 0;
  // The safety options the object claims for untrusted callers and data.
  virtual ComponentResult GetInterfaceSafetyOptions(const QString& interfaceId, std::uint32_t& supported,
                                                    std::uint32_t& enabled) const = 0;
  virtual ComponentResult SetInterfaceSafetyOptions(const QString& interfaceId, std::uint32_t mask,
                                                    std::uint32_t options) = 0;
};

// What a library hands out for one of its classes.
class ComponentClassObject {
 public:
  // The caller owns the instance; its window belongs to parent.
  virtual ComponentResult CreateInstance(QWidget* parent, ComponentInstance** instance) = 0;
  // A locked server stays loaded with no object alive.
  virtual ComponentResult LockServer(bool lock) = 0;

 protected:
  ~ComponentClassObject() = default;
};

// The entries a component library exports under these names.
using ComponentRegisterEntry = ComponentResult (*)();
using ComponentGetClassObjectEntry = ComponentResult (*)(const char16_t* classId, ComponentClassObject** object);
using ComponentCanUnloadEntry = ComponentResult (*)();

}  // namespace vorrel
