#pragma once

// The analyzer's stop flag: 0 while a generation, simulation or play runs,
// 1 when idle or once a stop was asked for. The Stop command, the Stop
// button of the progress window and every attempt to close a document set
// it to 1; the running engine stops at its next look.

namespace vorrel {

int AnalyzerIdle();
void SetAnalyzerIdle(int idle);

}  // namespace vorrel
