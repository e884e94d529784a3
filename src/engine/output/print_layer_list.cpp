#include "engine/output/print_layer_list.h"

#include "engine/util/numeric_functions.h"

#include <QList>

namespace vorrel {

bool ParsePrintLayerList(const QString& text, int count, std::vector<int>* layers) {
  if (layers) layers->clear();
  QList<int> numbers;
  if (ParseNumberList(text.trimmed(), numbers) != 0 || numbers.isEmpty()) return false;
  // A number past the last layer is refused like a malformed text: no
  // other layer is ever printed in its place.
  for (const int index : numbers)
    if (index < 0 || index >= count) return false;
  if (layers) layers->assign(numbers.begin(), numbers.end());
  return true;
}

}  // namespace vorrel
