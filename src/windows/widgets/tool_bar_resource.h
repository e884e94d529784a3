#pragma once

// The button tables of the tool bars, kept with their pictures under the
// program's resources: for each bar's resource number, the commands of its
// buttons in order, 0 standing for a separator.

#include <optional>
#include <vector>

namespace vorrel {

inline constexpr int kToolBarSeparator = 0;

// None for a number that has no table.
std::optional<std::vector<int>> LoadToolBarResource(int resourceId);
// Every bar's number, in the order of the tables.
std::vector<int> ToolBarResourceIds();

}  // namespace vorrel
