#pragma once

#include <QtGlobal>

namespace vorrel {

// In format snapshots and multi-selection summaries: the field is left
// unchanged (or, in a summary, differs over the selection).
inline constexpr qint32 kUnchangedValue = 32000;

}  // namespace vorrel
