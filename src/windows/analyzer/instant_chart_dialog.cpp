/*
 * Receives chart content piece by piece as messages and draws it as a bar chart. Each known code
 * changes one part of m_content, and Rebuild then makes a whole new chart from it, so the codes
 * may come in any order and the content always outlives the chart drawn from it. Closing the
 * window unregisters it from the Analyzer view it was given.
 */
#include "windows/analyzer/instant_chart_dialog.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kChartWindowCaptionId = 92457;  // "Chart :"
constexpr int kChartRectKey = 21;
constexpr int kChartInitialWidth = 420;
constexpr int kChartInitialHeight = 300;

// One row of three values, 2, 4 and 6; rows and columns count from 1.
ChartDataArray ChartPlaceholder() {
  ChartDataArray values(1, 3);
  values.SetAt(1, 1, 2);
  values.SetAt(1, 2, 4);
  values.SetAt(1, 3, 6);
  return values;
}
}  // namespace

InstantChartDialog::InstantChartDialog(MessageTarget* owner) : ToolWindowDialog(owner), m_view(new QChartView(this)) {
  setWindowTitle(LoadResourceString(kChartWindowCaptionId));
  RememberPlace(kChartRectKey, true);
  m_view->setRenderHint(QPainter::Antialiasing);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  resize(kChartInitialWidth, kChartInitialHeight);
  m_content.values = ChartPlaceholder();
  Rebuild();
}

QChart* InstantChartDialog::GetChart() const { return m_view->chart(); }

LRESULT InstantChartDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgInstantChart) {
    TakeCode(wParam, lParam);
    return 0;
  }
  if (id == kMsgClose) {
    close();
    return 0;
  }
  return ToolWindowDialog::OnMessage(id, wParam, lParam);
}

// The code decides what data is: a flag, a number or a pointer to the matching type. Sender and
// receiver must agree on that type, as the casts check nothing.
void InstantChartDialog::TakeCode(WPARAM code, LPARAM data) {
  switch (code) {
    // Values, both label lists and the title size survive a reset.
    case kChartReset:
      m_content.title.clear();
      m_content.valueLabels = false;
      m_content.legend = false;
      break;
    case kChartValues:
      m_content.values = data ? *reinterpret_cast<const ChartDataArray*>(data) : ChartDataArray();
      break;
    case kChartTitle:
      m_content.title = data ? *reinterpret_cast<const QString*>(data) : QString();
      break;
    case kChartShowValueLabels:
      m_content.valueLabels = data != 0;
      break;
    case kChartShowLegend:
      m_content.legend = data != 0;
      break;
    case kChartRowLabels:
      // An empty list changes nothing; a shorter one labels the first rows.
      if (data) {
        const auto& labels = *reinterpret_cast<const QStringList*>(data);
        // Labels past the end of the new list stay: A, B, C followed by a list holding only X
        // gives X, B, C.
        for (int k = 0; k < labels.size(); ++k) {
          while (m_content.rowLabels.size() <= k) m_content.rowLabels.append(QString());
          m_content.rowLabels[k] = labels[k];
        }
      }
      break;
    case kChartSeriesLabels:
      if (data) {
        const auto& labels = *reinterpret_cast<const QStringList*>(data);
        for (int k = 0; k < labels.size(); ++k) {
          while (m_content.seriesLabels.size() <= k) m_content.seriesLabels.append(QString());
          m_content.seriesLabels[k] = labels[k];
        }
      }
      break;
    case kChartTitleSize:
      // A point size must be positive, so 0 or less becomes 1.
      m_content.titlePointSize = std::max(1, static_cast<int>(data));
      break;
    // An unknown code leaves the content alone and skips the redraw.
    default:
      return;
  }
  Rebuild();
}

void InstantChartDialog::Rebuild() {
  // The view takes the new chart and gives the old one back.
  QChart* previous = m_view->chart();
  m_view->setChart(BuildBarChart(m_content));
  delete previous;
}

void InstantChartDialog::closeEvent(QCloseEvent* event) {
  // The cast to QWidget* settles which address is sent, since an object with several bases can
  // have a different address for each. The reference is emptied afterwards.
  if (MessageTarget* view = m_analyzerView.Get())
    SendMessage(view, kMsgUnregisterWindow, 0, reinterpret_cast<LPARAM>(static_cast<QWidget*>(this)));
  m_analyzerView = TargetRef();
  ToolWindowDialog::closeEvent(event);
}

}  // namespace vorrel
