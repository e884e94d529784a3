#include "engine/platform/shared_library.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace vorrel {

bool SharedLibrary::Load(const QString& absolutePath) {
  Unload();
  if (absolutePath.isEmpty() || !QFileInfo(absolutePath).isAbsolute() || !QFileInfo(absolutePath).isFile())
    return false;
  m_library.setFileName(absolutePath);
  if (!m_library.load()) return false;
  // The system's handle of the library, which it is told about itself.
  m_handle = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_NOLOAD);
  return true;
}

QByteArray SharedLibrary::OrdinalEntryName(int ordinal) { return "vorrel_ordinal_" + QByteArray::number(ordinal); }

QFunctionPointer SharedLibrary::Resolve(const char* name) { return IsLoaded() ? m_library.resolve(name) : nullptr; }

void SharedLibrary::Unload() {
  if (m_handle) dlclose(m_handle);  // the extra reference taken by Load
  m_handle = nullptr;
  if (m_library.isLoaded()) m_library.unload();
}

}  // namespace vorrel
