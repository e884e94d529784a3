/*
 * Checks a bar chart window that is filled and styled through messages, one code per setting. The
 * tests send it values, labels and options, then read the result back from the Qt chart through
 * small helpers. Closing is covered too: a chart tells the view it was given and deletes itself
 * later, which is why charts that get closed are created on the heap. A last test renders the
 * window into an image to see that bars are really painted.
 */
#include "windows/analyzer/instant_chart_dialog.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <vector>

namespace vorrel {
namespace {

// Keeps the messages it hears, standing in for the Analyzer view.
class RecordingView : public MessageTarget {
 public:
  // Keeps the message and its LPARAM only; the tests look at nothing else.
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM lParam) override {
    heard.push_back({id, lParam});
    return 0;
  }
  std::vector<std::pair<MessageId, LPARAM>> heard;
};

// Looks at the first series only and gives null for a chart without one, which is what the
// empty-data check relies on.
QBarSeries* Bars(const InstantChartDialog& chart) {
  const QList<QAbstractSeries*> series = chart.GetChart()->series();
  return series.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(series.front());
}

// Each bar set's name and values.
std::vector<std::pair<QString, QList<qreal>>> Sets(const InstantChartDialog& chart) {
  std::vector<std::pair<QString, QList<qreal>>> sets;
  // A chart with no bars gives an empty list instead of failing.
  if (QBarSeries* bars = Bars(chart)) {
    for (QBarSet* set : bars->barSets()) {
      QList<qreal> values;
      for (int i = 0; i < set->count(); ++i) values << set->at(i);
      sets.emplace_back(set->label(), values);
    }
  }
  return sets;
}

// The rows are named on the horizontal category axis; without such an axis the list is empty.
QStringList Categories(const InstantChartDialog& chart) {
  for (QAbstractAxis* axis : chart.GetChart()->axes(Qt::Horizontal))
    if (auto* rows = qobject_cast<QBarCategoryAxis*>(axis)) return rows->categories();
  return {};
}

// The data is a plain number or the address of a caller's object, depending on the code. The tests
// pass addresses of locals, which stay alive for the whole call.
void Send(InstantChartDialog& chart, InstantChartCode code, LPARAM data = 0) {
  SendMessage(&chart, kMsgInstantChart, code, data);
}

TEST(InstantChartTest, ANewChartShowsThePlaceholderAndTheCodesFillIt) {
  InstantChartDialog chart(nullptr);
  EXPECT_EQ(chart.windowTitle(), "Chart :");
  using Sets_t = std::vector<std::pair<QString, QList<qreal>>>;
  // Three columns in one row become three bar sets with one value each.
  EXPECT_EQ(Sets(chart), (Sets_t{{"1", {2}}, {"2", {4}}, {"3", {6}}})) << "one row of three values";

  ChartDataArray values(2, 3);
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column <= 3; ++column) values.SetAt(row, column, 10 * row + column);
  Send(chart, kChartValues, reinterpret_cast<LPARAM>(&values));
  const QStringList rowLabels{"Cost", "Time"};
  Send(chart, kChartRowLabels, reinterpret_cast<LPARAM>(&rowLabels));
  const QStringList seriesLabels{"Path 1"};
  Send(chart, kChartSeriesLabels, reinterpret_cast<LPARAM>(&seriesLabels));
  const QStringList none;
  // An empty list does not clear labels, so "Path 1" survives.
  Send(chart, kChartSeriesLabels, reinterpret_cast<LPARAM>(&none));
  const QString title = QStringLiteral("Path Totals for : G");
  Send(chart, kChartTitle, reinterpret_cast<LPARAM>(&title));
  Send(chart, kChartShowValueLabels, 1);
  Send(chart, kChartShowLegend, 1);
  Send(chart, kChartTitleSize, 14);
  // Series are the columns, the rows the categories; only the first series
  // had a label, and an empty list changed nothing.
  EXPECT_EQ(Sets(chart), (Sets_t{{"Path 1", {11, 21}}, {"2", {12, 22}}, {"3", {13, 23}}}));
  EXPECT_EQ(Categories(chart), rowLabels);
  EXPECT_EQ(chart.GetChart()->title(), title);
  EXPECT_TRUE(Bars(chart)->isLabelsVisible());
  EXPECT_TRUE(chart.GetChart()->legend()->isVisible());
  EXPECT_EQ(chart.GetChart()->titleFont().pointSize(), 14);

  // Puts title, value labels and legend back to their starting state, but leaves the data alone.
  Send(chart, kChartReset);
  EXPECT_TRUE(chart.GetChart()->title().isEmpty());
  EXPECT_FALSE(Bars(chart)->isLabelsVisible());
  EXPECT_FALSE(chart.GetChart()->legend()->isVisible());
  EXPECT_EQ(Sets(chart).size(), 3u) << "a reset keeps the values";

  // Empty data removes the series itself, and does not bring the placeholder back.
  const ChartDataArray empty;
  Send(chart, kChartValues, reinterpret_cast<LPARAM>(&empty));
  EXPECT_EQ(Bars(chart), nullptr) << "no rows and no columns";
  EXPECT_EQ(chart.GetContent().values.GetRows(), 0);
}

TEST(InstantChartTest, ClosingTellsOnlyTheViewItRegisteredWith) {
  RecordingView view;
  QPointer<InstantChartDialog> lone = new InstantChartDialog(nullptr);
  // This chart was given no view, so closing it must send nothing.
  lone->close();
  EXPECT_TRUE(view.heard.empty());

  QPointer<InstantChartDialog> chart = new InstantChartDialog(nullptr);
  chart->SetAnalyzerView(view.Ref());
  // Taken before closing, so the address can be compared without depending on the chart still
  // being there.
  InstantChartDialog* address = chart;
  SendMessage(chart, kMsgClose);
  ASSERT_EQ(view.heard.size(), 1u);
  EXPECT_EQ(view.heard[0].first, kMsgUnregisterWindow);
  EXPECT_EQ(view.heard[0].second, reinterpret_cast<LPARAM>(static_cast<QWidget*>(address)));
  // Closing only asks for deletion; both charts are destroyed here, which the guarded pointers
  // show by turning null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(chart.isNull() && lone.isNull()) << "closed charts delete themselves";
}

TEST(InstantChartTest, AFilledChartDraws) {
  InstantChartDialog chart(nullptr);
  chart.resize(320, 240);
  QImage image(chart.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  chart.render(&image);
  // The bars of the placeholder leave more than the background.
  int coloured = 0;
  // Reads every second pixel both ways, 160 x 120 = 19200 samples at this size, and counts those
  // with a gray value below 200. More than 50 of them cannot come from the white fill.
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) coloured += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
  EXPECT_GT(coloured, 50);
}

}  // namespace
}  // namespace vorrel
