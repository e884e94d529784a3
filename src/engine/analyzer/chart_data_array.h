#pragma once

// What the Analyzer's pages fill an instant chart with: the codes of the
// instant-chart message and the array of numbers its values travel in (the
// row count, the column count, then the values row by row).

#include "engine/platform/message_target.h"

#include <vector>

namespace vorrel {

// The instant-chart message's codes, with what its lParam points to.
enum InstantChartCode : WPARAM {
  kChartReset = 0,           // nothing
  kChartValues = 1,          // const ChartDataArray*
  kChartTitle = 2,           // const QString*
  kChartShowValueLabels = 3, // 0 or 1
  kChartRowLabels = 4,       // const QStringList*
  kChartShowLegend = 5,      // 0 or 1
  kChartSeriesLabels = 6,    // const QStringList*
  kChartTitleSize = 7,       // the title's point size
};

class ChartDataArray {
 public:
  // No rows and no columns.
  ChartDataArray() = default;
  // Every value 0; a negative count is taken as 0.
  ChartDataArray(int rows, int columns);

  int GetRows() const;
  int GetColumns() const;
  bool IsEmpty() const { return GetRows() == 0 || GetColumns() == 0; }
  // Rows and columns count from 1; outside the array a value reads 0 and
  // is not written.
  double GetAt(int row, int column) const;
  void SetAt(int row, int column, double value);
  // The counts and the values as the message's array holds them.
  const std::vector<double>& GetEntries() const { return m_entries; }

 private:
  int IndexOf(int row, int column) const;

  std::vector<double> m_entries{0, 0};
};

}  // namespace vorrel
