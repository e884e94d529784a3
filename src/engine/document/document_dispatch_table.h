#pragma once

// The dispatch ids of the document's automation members. The first
// generation keeps the fixed ids its callers were built against; every
// member of the second generation has an id of its own from
// kFirstSecondGenerationId on, stable from release to release (new members
// are appended, none renumbered). GetBoxColor stands in the list twice.

#include "engine/platform/automation_dispatcher.h"

#include <span>

namespace vorrel {

inline constexpr int kFirstSecondGenerationId = 1001;

std::span<const DispatchEntry> GetDocumentDispatchTable();

}  // namespace vorrel
