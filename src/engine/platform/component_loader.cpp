/*
 * Finds a component's library through the registry, loads it and calls its exported entries. A
 * ProgID or class id is resolved to a class id, that to a library path, and the path to a
 * SharedLibrary in one process-wide map, which registration, creation and the unload query share.
 * A failed step yields an empty string or null, which the next step accepts and passes on, so the
 * public methods test only the entry pointer at the end.
 */
#include "engine/platform/component_loader.h"

#include "engine/platform/registry_key.h"
#include "engine/platform/shared_library.h"

#include <QFileInfo>

#include <map>

namespace vorrel {

namespace {

const QString kComponentClassesKey = QStringLiteral("Software\\Classes");

// The libraries loaded so far, by path; they stay for the process's life.
std::map<QString, std::unique_ptr<SharedLibrary>>& LoadedComponentLibraries() {
  // Never unloaded, not even at exit: their classes' code may still run
  // while the program's last windows go.
  static auto* libraries = new std::map<QString, std::unique_ptr<SharedLibrary>>;
  return *libraries;
}

// The canonical path is the map key, so two spellings of one file, such as through a symbolic
// link, share one entry.
SharedLibrary* LoadComponentLibrary(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isAbsolute() || !file.isFile()) return nullptr;
  const QString canonical = file.canonicalFilePath();
  auto& libraries = LoadedComponentLibraries();
  // Another user of the same library may have let it go since.
  if (const auto it = libraries.find(canonical); it != libraries.end())
    return it->second->IsLoaded() || it->second->Load(canonical) ? it->second.get() : nullptr;
  auto library = std::make_unique<SharedLibrary>();
  // A failed load leaves nothing in the map, so a later call tries the file again.
  if (!library->Load(canonical)) return nullptr;
  return libraries.emplace(canonical, std::move(library)).first->second.get();
}

// Unregistering also loads the library and leaves it loaded. The entry's own result is passed
// through unchanged.
ComponentResult RunRegisterEntry(const QString& libraryPath, const char* entryName) {
  SharedLibrary* library = LoadComponentLibrary(libraryPath);
  const auto entry = library ? reinterpret_cast<ComponentRegisterEntry>(library->Resolve(entryName)) : nullptr;
  return entry ? entry() : kClassNotAvailable;
}

// A missing key and a missing value both come back as an empty string.
QString ReadClassValue(const QString& keyPath, const QString& name) {
  RegistryKey key;
  QString value;
  if (!key.Open(keyPath) || !key.ReadString(name, value)) return {};
  return value;
}

ComponentGetClassObjectEntry ClassObjectEntryFor(const QString& progIdOrClassId, QString* classId) {
  *classId = ComponentLoader::LookUpClassId(progIdOrClassId);
  SharedLibrary* library = LoadComponentLibrary(ComponentLoader::LookUpInprocServer(*classId));
  return library ? reinterpret_cast<ComponentGetClassObjectEntry>(library->Resolve("DllGetClassObject")) : nullptr;
}

}  // namespace

ComponentResult DispatchResultOf(const DispatchAnswer& answer) {
  switch (answer.status) {
    case DispatchStatus::kCalled:
      return kComponentOk;
    case DispatchStatus::kMemberNotFound:
      return kDispatchMemberNotFound;
    case DispatchStatus::kBadParameterCount:
      return kDispatchBadParameterCount;
    case DispatchStatus::kTypeMismatch:
      return kDispatchTypeMismatch;
  }
  // Reached only by a status that none of the cases names.
  return kComponentFail;
}

ComponentResult ComponentLoader::RegisterServer(const QString& libraryPath) {
  return RunRegisterEntry(libraryPath, "DllRegisterServer");
}

ComponentResult ComponentLoader::UnregisterServer(const QString& libraryPath) {
  return RunRegisterEntry(libraryPath, "DllUnregisterServer");
}

QString ComponentLoader::LookUpClassId(const QString& progIdOrClassId) {
  // The name is joined into a registry path, where a backslash would lead to a deeper key than the
  // class's own.
  if (progIdOrClassId.isEmpty() || progIdOrClassId.contains(u'\\')) return {};
  if (progIdOrClassId.startsWith(u'{')) {
    RegistryKey key;
    return key.Open(kComponentClassesKey + QStringLiteral("\\CLSID\\") + progIdOrClassId) ? progIdOrClassId
                                                                                           : QString();
  }
  return ReadClassValue(kComponentClassesKey + u'\\' + progIdOrClassId, QStringLiteral("CLSID"));
}

QString ComponentLoader::LookUpInprocServer(const QString& classId) {
  if (classId.isEmpty() || classId.contains(u'\\')) return {};
  return ReadClassValue(kComponentClassesKey + QStringLiteral("\\CLSID\\") + classId, QStringLiteral("InprocServer"));
}

std::unique_ptr<ComponentInstance> ComponentLoader::Create(const QString& progIdOrClassId, QWidget* parent,
                                                           ComponentResult* result) {
  ComponentResult ignored = kComponentOk;
  ComponentResult& answer = result ? *result : ignored;
  QString classId;
  const ComponentGetClassObjectEntry entry = ClassObjectEntryFor(progIdOrClassId, &classId);
  ComponentClassObject* classObject = nullptr;
  // The entry gets a pointer into classId's own buffer, so classId has to stay alive and unchanged
  // during the call.
  answer = entry ? entry(reinterpret_cast<const char16_t*>(classId.utf16()), &classObject) : kClassNotAvailable;
  if (answer != kComponentOk || !classObject) {
    // An entry that reports success but sets no class object is turned into a failure here.
    if (answer == kComponentOk) answer = kClassNotAvailable;
    return nullptr;
  }
  ComponentInstance* instance = nullptr;
  answer = classObject->CreateInstance(parent, &instance);
  // Any result but kComponentOk counts as failure, kComponentFalse included; an instance set
  // despite it is deleted, and delete does nothing on null.
  if (answer != kComponentOk) {
    delete instance;
    return nullptr;
  }
  return std::unique_ptr<ComponentInstance>(instance);
}

// Asking loads the library if it is not loaded yet. No library or no such entry answers true, as
// nothing there can hold an object.
bool ComponentLoader::CanUnloadNow(const QString& progIdOrClassId) {
  QString classId = LookUpClassId(progIdOrClassId);
  SharedLibrary* library = LoadComponentLibrary(LookUpInprocServer(classId));
  const auto entry = library ? reinterpret_cast<ComponentCanUnloadEntry>(library->Resolve("DllCanUnloadNow")) : nullptr;
  return !entry || entry() == kComponentOk;
}

}  // namespace vorrel
