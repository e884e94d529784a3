/*
 * Turns a chart data array into a bar chart, with columns as bar sets and rows as categories on
 * the bottom axis. Empty values skip the series and both axes, while title, font and legend are
 * set either way.
 */
#include "windows/analyzer/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

namespace vorrel {

namespace {
// The title size of a chart that asks for none.
constexpr int kBarChartTitleSize = 10;

// Numbers start at 1, list entries at 0: with labels "A" and "", number 1 gives "A", 2 gives "2"
// because its entry is empty, and 3 gives "3".
QString LabelOrNumber(const QStringList& labels, int number) {
  const int k = number - 1;
  return k < labels.size() && !labels[k].isEmpty() ? labels[k] : QString::number(number);
}
}  // namespace

QChart* BuildBarChart(const BarChartContent& content) {
  auto* chart = new QChart;
  const ChartDataArray& values = content.values;
  if (!values.IsEmpty()) {
    auto* series = new QBarSeries;
    for (int column = 1; column <= values.GetColumns(); ++column) {
      auto* set = new QBarSet(LabelOrNumber(content.seriesLabels, column));
      for (int row = 1; row <= values.GetRows(); ++row) set->append(values.GetAt(row, column));
      series->append(set);
    }
    series->setLabelsVisible(content.valueLabels);
    chart->addSeries(series);
    QStringList categories;
    for (int row = 1; row <= values.GetRows(); ++row) categories << LabelOrNumber(content.rowLabels, row);
    auto* rows = new QBarCategoryAxis;
    rows->append(categories);
    // An axis must belong to the chart before the series can attach to it.
    chart->addAxis(rows, Qt::AlignBottom);
    series->attachAxis(rows);
    auto* scale = new QValueAxis;
    chart->addAxis(scale, Qt::AlignLeft);
    series->attachAxis(scale);
    // Rounds the range taken from the attached series, so it has to come last.
    scale->applyNiceNumbers();
  }
  chart->setTitle(content.title);
  QFont titleFont = chart->titleFont();
  titleFont.setPointSize(content.titlePointSize > 0 ? content.titlePointSize : kBarChartTitleSize);
  chart->setTitleFont(titleFont);
  chart->legend()->setVisible(content.legend);
  return chart;
}

}  // namespace vorrel
