#pragma once

// The control library's module: the one object of the library, with the
// print setup its controls share, the class objects of the control and of
// its property page, registration in the per-user component registry, and
// the engine's process-wide start-up, run once however many controls the
// process makes. It counts the objects it handed out and the locks its
// containers hold, so a container knows when the library is idle.

#include "engine/app/class_factory.h"
#include "engine/app/preference_store.h"
#include "engine/document/document_application.h"
#include "engine/platform/component_interface.h"

#include <QString>

namespace vorrel {

class ZorbocxModule : public DocumentApplication {
 public:
  static constexpr char kControlProgId[] = "Vorrel Dororevuri.Vorrel Dororevuri.1";
  static constexpr char kControlClassId[] = "{8A1E4C27-5B3D-4F60-9C71-2D04E6B3A915}";
  static constexpr char kPropPageProgId[] = "ZORBOCX.ZorbocxPropPage.1";
  static constexpr char kPropPageClassId[] = "{8A1E4C28-5B3D-4F60-9C71-2D04E6B3A915}";
  static constexpr int kControlTypeNameId = 42200;   // "Vorrel Dororevuri Control"
  static constexpr int kPropPageTypeNameId = 42201;  // "Vorrel Dororevuri Property Page"
  static constexpr int kToolBoxBitmapId = 902;
  static constexpr quint32 kMiscStatus = 0x20191;

  static ZorbocxModule& Get();

  ComponentResult RegisterServer();
  ComponentResult UnregisterServer();
  ComponentResult GetClassObject(const QString& classId, ComponentClassObject** object);
  // kComponentOk when no object and no lock remains, else kComponentFalse.
  ComponentResult CanUnloadNow() const;

  void ObjectMade() { ++m_objects; }
  void ObjectGone() { --m_objects; }
  void Lock(bool lock) { m_locks += lock ? 1 : -1; }
  int GetObjectCount() const { return m_objects; }
  int GetLockCount() const { return m_locks; }

  // The engine's start-up as the main program does it; only the first call
  // does anything, so a second control keeps the first one's settings.
  void StartEngine();
  // The library's own absolute path; empty when it is not a library (the
  // classes linked into a program, as in tests).
  static QString GetLibraryPath();

 private:
  ZorbocxModule();

  ClassFactory m_controlFactory;
  ClassFactory m_pageFactory;
  PreferenceStore m_preferenceStore;
  bool m_engineStarted = false;
  int m_objects = 0;
  int m_locks = 0;
};

}  // namespace vorrel
