// The entries libzorbocx.so exports, the only symbols it shows: a container
// registers the library, takes the class object of a class id and asks
// whether the library is idle.

#include "control/zorbocx_module.h"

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
