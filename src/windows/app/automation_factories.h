#pragma once

// The class factories of the three automation objects, globals of the
// program, and the builders that put them (with the application object and
// the cursor table) at their places in the fixed order of the globals.

#include "engine/app/global_objects.h"

#include <functional>

namespace vorrel {

class ClassFactory;

ClassFactory& GetYarbDocumentFactory();
ClassFactory& GetZorbApplicationFactory();
ClassFactory& GetLimitedApplicationFactory();

// What zorb hands to ConstructGlobalObjects; application builds the
// program's application object.
GlobalObjectBuilders ProgramGlobalBuilders(std::function<void()> application);

}  // namespace vorrel
