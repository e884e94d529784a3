#pragma once

// The drawing calls a recording device context saw, as their geometry only
// ("LineTo 0,0 10,0", "Arc 0,0,20,20 20,10 0,10"), for tests that check
// where lines go rather than with which pen.

#include "engine/model/geometry_print.h"
#include "engine/platform/recording_dc.h"

#include <QStringList>

namespace vorrel::test {

inline QStringList DrawCalls(const RecordingDC& dc) {
  QStringList calls;
  for (const DrawRecord& r : dc.Records()) {
    const QString text = r.ToString();
    const qsizetype pen = text.indexOf(QLatin1String(" pen("));
    calls << (pen < 0 ? text : text.left(pen));
  }
  return calls;
}

}  // namespace vorrel::test
