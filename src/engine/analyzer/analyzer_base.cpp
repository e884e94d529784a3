/*
 * Holds the analyzer's stop flag as one program-wide value, idle at start.
 */
#include "engine/analyzer/analyzer_base.h"

namespace vorrel {

namespace {
int g_analyzerIdle = 1;
}  // namespace

int AnalyzerIdle() { return g_analyzerIdle; }

void SetAnalyzerIdle(int idle) { g_analyzerIdle = idle; }

}  // namespace vorrel
