// The entries libzorbocx.so exports, the only symbols it shows: a container
// registers the library, takes the class object of a class id, asks
// whether the library is idle, and handles the memory blocks of blobs.

#include "control/zorbocx_module.h"
#include "engine/platform/global_memory.h"

#include <cstddef>
#include <cstdint>

#define ZORBOCX_ENTRY extern "C" __attribute__((visibility("default")))

using vorrel::ComponentClassObject;
using vorrel::ComponentResult;
using vorrel::ZorbocxModule;

ZORBOCX_ENTRY ComponentResult DllRegisterServer() { return ZorbocxModule::Get().RegisterServer(); }

ZORBOCX_ENTRY ComponentResult DllUnregisterServer() { return ZorbocxModule::Get().UnregisterServer(); }

ZORBOCX_ENTRY ComponentResult DllGetClassObject(const char16_t* classId, ComponentClassObject** object) {
  const QString id = classId ? QString::fromUtf16(classId) : QString();
  return ZorbocxModule::Get().GetClassObject(id, object);
}

ZORBOCX_ENTRY ComponentResult DllCanUnloadNow() { return ZorbocxModule::Get().CanUnloadNow(); }

// The memory blocks of blobs (settings, whole diagrams): a container makes,
// reads and frees them here, as the control's handles name blocks of the
// library's own table.
using vorrel::GlobalMemory;

ZORBOCX_ENTRY GlobalMemory::Handle GlobalAlloc(std::uint32_t flags, std::size_t bytes) {
  return bytes > static_cast<std::size_t>(GlobalMemory::kMaxBlockSize)
             ? 0
             : GlobalMemory::Alloc(flags, static_cast<qint64>(bytes));
}

ZORBOCX_ENTRY void* GlobalLock(GlobalMemory::Handle handle) { return GlobalMemory::Lock(handle); }

ZORBOCX_ENTRY int GlobalUnlock(GlobalMemory::Handle handle) { return GlobalMemory::Unlock(handle) ? 1 : 0; }

ZORBOCX_ENTRY std::size_t GlobalSize(GlobalMemory::Handle handle) {
  return static_cast<std::size_t>(GlobalMemory::Size(handle));
}

ZORBOCX_ENTRY GlobalMemory::Handle GlobalFree(GlobalMemory::Handle handle) { return GlobalMemory::Free(handle); }
