#pragma once

// The program's global objects and tables are built before the application
// starts, in one fixed order, and destroyed in the reverse order at exit.
// The fixed vocabulary tables are constants and need no building; the
// objects with state are built on first use, so calling this first fixes
// their order (and with it the reverse order of their destruction).

#include <array>
#include <functional>

namespace vorrel {

// The globals that belong to the windows, which the engine cannot build
// itself; each is built at its place in the order. trace, when set, hears
// the name of every entry as it is built.
struct GlobalObjectBuilders {
  // The class factory of the previous version's document object, first of
  // all; the application object; then the factories of the two
  // application objects.
  std::function<void()> documentFactory;
  std::function<void()> application;
  std::function<void()> applicationFactories;
  std::function<void()> cursorTable;
  std::function<void(const char* entry)> trace;
};

void ConstructGlobalObjects(const GlobalObjectBuilders& builders = {});

// The value halves of the five default shape entries of DefaultFormats, as
// the Dororevuri tool window shows them; taken when the table is built and
// again on request.
std::array<int, 5>& GetDefaultShapeSnapshot();
void RefreshDefaultShapeSnapshot();

}  // namespace vorrel
