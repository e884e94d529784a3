#pragma once
// Fixed metrics for every memory context made while the scope lasts, so
// that text laid out away from the test's own context is measured exactly.

#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/memory_dc.h"

namespace vorrel::test {

class ScreenMetricsScope {
 public:
  explicit ScreenMetricsScope(const FixedTextMetrics& metrics = FixedTextMetrics()) : m_metrics(metrics) {
    MemoryDC::SetScreenMetrics(&m_metrics);
  }
  ~ScreenMetricsScope() { MemoryDC::SetScreenMetrics(nullptr); }
  ScreenMetricsScope(const ScreenMetricsScope&) = delete;
  ScreenMetricsScope& operator=(const ScreenMetricsScope&) = delete;

  const FixedTextMetrics& Metrics() const { return m_metrics; }

 private:
  FixedTextMetrics m_metrics;
};

}  // namespace vorrel::test
