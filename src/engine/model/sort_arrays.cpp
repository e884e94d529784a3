/*
 * Sorts small vectors in place with one exchange loop shared by plain integers and pairs.
 */
#include "engine/model/sort_arrays.h"

namespace vorrel {

namespace {
template <typename T, typename Key>
void ExchangeSort(std::vector<T>& items, Key key) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      // Equal keys are swapped too: (1, 5), (1, 9) comes out as (1, 9), (1, 5).
      if (!(key(items[i]) < key(items[j]))) std::swap(items[i], items[j]);
    }
  }
}
}  // namespace

void SortIntArray(std::vector<qint32>& values) {
  ExchangeSort(values, [](qint32 v) { return v; });
}

void SortPairArray(std::vector<std::pair<qint32, qint32>>& pairs) {
  ExchangeSort(pairs, [](const std::pair<qint32, qint32>& p) { return p.first; });
}

}  // namespace vorrel
