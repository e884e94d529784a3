#pragma once

// Old binary .xls workbooks are read by a helper program beside zorb
// (src/xlsreader/), so that a damaged or crafted file can crash, stall or
// bloat only that process. The helper runs under limits of CPU time, address
// space and wall time, and its framed answer (legacy_workbook_frames.h) is
// checked whole before a cell of it reaches the workbook.

#include <QByteArray>
#include <QString>

namespace vorrel {

class Sheet;

struct LegacyWorkbookHelper {
  // The helper's file name in the program folder.
  static constexpr char kProgramName[] = "vorrel_xls_reader";

  // Empty: kProgramName in the program folder.
  QString program;
  int timeoutMilliseconds = 30000;
  int cpuSeconds = 20;
  qint64 addressSpaceBytes = qint64(2) << 30;
  // An answer longer than this is no workbook the program could hold.
  qint64 maxAnswerBytes = qint64(512) << 20;

  // The one the program uses; tests put their own helper and limits here.
  static LegacyWorkbookHelper& Current();
  QString ProgramPath() const;
};

// Runs the helper on the path and reads its answer into the workbook; false,
// with the workbook as the answer left it, when the helper could not be
// started, crashed, ran out of time or gave an answer that does not parse.
bool RunLegacyWorkbookHelper(const QString& path, Sheet& sheet,
                             const LegacyWorkbookHelper& helper = LegacyWorkbookHelper::Current());

// Reads a complete answer into the workbook's sheets; false on any frame out
// of form or beyond the bounds, and on anything after the end line.
bool ParseLegacyWorkbookAnswer(const QByteArray& answer, Sheet& sheet);

}  // namespace vorrel
