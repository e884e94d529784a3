#pragma once

// In-place ascending sorts of small work arrays by plain exchange: for each
// place, every later entry not greater than it is swapped in. Equal keys do
// not keep their order, which callers of the pair sort rely on as it is.

#include <QtGlobal>

#include <utility>
#include <vector>

namespace vorrel {

void SortIntArray(std::vector<qint32>& values);
// Sorted by key (first).
void SortPairArray(std::vector<std::pair<qint32, qint32>>& pairs);

}  // namespace vorrel
