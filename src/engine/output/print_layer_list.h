#pragma once

// The layers a user typed for printing: one-based numbers and ranges
// ("1,3-4") turned into zero-based layer indexes.

#include <QString>

#include <vector>

namespace vorrel {

// The indexes of the text in its order; false (and no indexes) when the
// text is no valid number list or names a layer past the last of count.
bool ParsePrintLayerList(const QString& text, int count, std::vector<int>* layers);

}  // namespace vorrel
