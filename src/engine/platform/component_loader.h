#pragma once

// How a program embeds a component: registering a component library in the
// per-user registry (the library enters itself), and creating one of its
// classes, named by ProgID or class id, as a child of the program's own
// widget. The registry names the library by its absolute path; a class the
// registry does not name, a missing library and a file that is no such
// library all answer class-not-available. Libraries stay loaded once
// loaded, as their classes may live in the program's windows.

#include "engine/platform/component_interface.h"

#include <QString>

#include <memory>

namespace vorrel {

class ComponentLoader {
 public:
  // Loads the library by its absolute path and runs its registration (or
  // unregistration) entry; class-not-available when it cannot be loaded or
  // has no such entry.
  static ComponentResult RegisterServer(const QString& libraryPath);
  static ComponentResult UnregisterServer(const QString& libraryPath);
  // The class id of a ProgID, or the class id itself when it is one the
  // registry knows; empty when neither.
  static QString LookUpClassId(const QString& progIdOrClassId);
  // The library the registry names for a class id; empty when none.
  static QString LookUpInprocServer(const QString& classId);
  // A new object of the class as a child of parent; null with the reason in
  // result when it cannot be made.
  static std::unique_ptr<ComponentInstance> Create(const QString& progIdOrClassId, QWidget* parent,
                                                   ComponentResult* result = nullptr);
  // Whether the library that serves a class has no object and no lock left.
  static bool CanUnloadNow(const QString& progIdOrClassId);
};

}  // namespace vorrel
