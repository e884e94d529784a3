#pragma once

// A library loaded at run time by its absolute path, never through the
// library search path, and unloaded again when this object goes.

#include <QLibrary>
#include <QString>

namespace vorrel {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary() { Unload(); }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // False for a relative path or a library that cannot be loaded.
  bool Load(const QString& absolutePath);
  bool IsLoaded() const { return m_library.isLoaded(); }
  // The entry's address; null when the library has no such entry.
  QFunctionPointer Resolve(const char* name);
  // Libraries here have no numbered exports: the entry of ordinal n is the
  // extern "C" function named by OrdinalEntryName(n).
  static QByteArray OrdinalEntryName(int ordinal);
  QFunctionPointer ResolveOrdinal(int ordinal) { return Resolve(OrdinalEntryName(ordinal).constData()); }
  // The handle the system gave the library; null when not loaded.
  void* GetHandle() const { return m_handle; }
  void Unload();
  QString GetErrorString() const { return m_library.errorString(); }

 private:
  QLibrary m_library;
  void* m_handle = nullptr;
};

}  // namespace vorrel
