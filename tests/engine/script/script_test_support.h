#pragma once

// Helpers shared by the script tests.

#include "engine/script/syntax_warning_list.h"

#include <utility>
#include <vector>

namespace vorrel::test {

using WarningList = std::vector<std::pair<int, int>>;  // (line, message id)

// The program's warnings as (line, id) pairs in the order they were raised.
inline WarningList Warnings() {
  WarningList out;
  for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) out.emplace_back(w.line, w.code);
  return out;
}

}  // namespace vorrel::test
