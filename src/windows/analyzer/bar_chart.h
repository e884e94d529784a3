#pragma once

// The bar charts of the Analyzer: a chart data array drawn as one bar set
// per column with the rows as categories, under a title, with value
// labels and a legend when asked for.

#include "engine/analyzer/chart_data_array.h"

#include <QString>
#include <QStringList>

class QChart;

namespace vorrel {

struct BarChartContent {
  ChartDataArray values;
  // Row k (from 0) is labelled by entry k; rows beyond are numbered.
  QStringList rowLabels;
  // Series k (from 0, one per column) by entry k; series beyond are
  // numbered.
  QStringList seriesLabels;
  QString title;
  bool valueLabels = false;
  bool legend = false;
  int titlePointSize = 0;  // 0: the chart's own
};

// A new chart, owned by the caller; no series for an empty array.
QChart* BuildBarChart(const BarChartContent& content);

}  // namespace vorrel
