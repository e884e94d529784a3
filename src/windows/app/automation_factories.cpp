/*
 * Keeps each class factory as a function-local static, built by the first call of its getter and
 * returned by later ones. ProgramGlobalBuilders wraps those first calls in callbacks, so whoever
 * runs the callbacks decides when each global comes into being.
 */
#include "windows/app/automation_factories.h"

#include "engine/app/class_factory.h"
#include "windows/app/auto_lim_application.h"
#include "windows/app/yarb_document.h"
#include "windows/app/zorb_application.h"
#include "windows/widgets/cursor_table.h"

namespace vorrel {

ClassFactory& GetYarbDocumentFactory() {
  static ClassFactory factory(QLatin1String(YarbDocument::kProgId), QLatin1String(YarbDocument::kClassId),
                              YarbDocument::staticMetaObject);
  return factory;
}

ClassFactory& GetZorbApplicationFactory() {
  static ClassFactory factory(QLatin1String(ZorbApplication::kProgId), QLatin1String(ZorbApplication::kClassId),
                              ZorbApplication::staticMetaObject);
  return factory;
}

ClassFactory& GetLimitedApplicationFactory() {
  static ClassFactory factory(QLatin1String(auto_lim_application::kProgId),
                              QLatin1String(auto_lim_application::kClassId), auto_lim_application::staticMetaObject);
  return factory;
}

GlobalObjectBuilders ProgramGlobalBuilders(std::function<void()> application) {
  GlobalObjectBuilders builders;
  builders.documentFactory = [] { GetYarbDocumentFactory(); };
  builders.application = std::move(application);
  // When neither exists yet, the full application's factory is built first and, as statics are
  // destroyed in reverse, goes after the limited one.
  builders.applicationFactories = [] {
    GetZorbApplicationFactory();
    GetLimitedApplicationFactory();
  };
  builders.cursorTable = [] { CursorTable::Global(); };
  return builders;
}

}  // namespace vorrel
