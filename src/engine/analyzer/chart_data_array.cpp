/*
 * Keeps a table of numbers in one flat vector that begins with its own row and column counts, so
 * its size travels with the values.
 */
#include "engine/analyzer/chart_data_array.h"

#include <algorithm>

namespace vorrel {

ChartDataArray::ChartDataArray(int rows, int columns) {
  // Clamped before the size is computed, since a negative count cast to size_t would become huge.
  rows = std::max(rows, 0);
  columns = std::max(columns, 0);
  m_entries.assign(2 + static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0.0);
  m_entries[0] = rows;
  m_entries[1] = columns;
}

int ChartDataArray::GetRows() const { return static_cast<int>(m_entries[0]); }

int ChartDataArray::GetColumns() const { return static_cast<int>(m_entries[1]); }

int ChartDataArray::IndexOf(int row, int column) const {
  if (row < 1 || row > GetRows() || column < 1 || column > GetColumns()) return -1;
  // Skips the two counts, then the full rows above: with 3 columns, row 2, column 1 lies at 2 + 3
  // + 0 = 5.
  return 2 + (row - 1) * GetColumns() + (column - 1);
}

double ChartDataArray::GetAt(int row, int column) const {
  const int index = IndexOf(row, column);
  return index < 0 ? 0.0 : m_entries[static_cast<std::size_t>(index)];
}

void ChartDataArray::SetAt(int row, int column, double value) {
  const int index = IndexOf(row, column);
  if (index >= 0) m_entries[static_cast<std::size_t>(index)] = value;
}

}  // namespace vorrel
