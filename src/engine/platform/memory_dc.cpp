#include "engine/platform/memory_dc.h"

#include "engine/platform/qt_text_metrics.h"

namespace vorrel {

namespace {

constexpr Size kScreenDpi{96, 96};
// Nothing is drawn, so no device edge limits what is asked of it.
constexpr Rect kUnbounded{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

const TextMetrics* g_screenMetrics = nullptr;

}  // namespace

MemoryDC::MemoryDC() : CDC(GetScreenMetrics(), kScreenDpi, kUnbounded, false) {}

void MemoryDC::SetScreenMetrics(const TextMetrics* metrics) { g_screenMetrics = metrics; }

const TextMetrics& MemoryDC::GetScreenMetrics() {
  return g_screenMetrics ? *g_screenMetrics : static_cast<const TextMetrics&>(QtTextMetrics::Instance());
}

}  // namespace vorrel
