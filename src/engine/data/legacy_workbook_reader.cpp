/*
 * Reads an old-format workbook by running a separate helper program and parsing what it prints.
 * The helper runs under limits on processor time, memory and file output, and the caller adds a
 * deadline and a bound on the size of the answer. Only after a normal exit with the success code
 * is the collected answer parsed, frame by frame, into a new sheet. The caller's sheet is replaced
 * only when the whole answer fits the form, so after a failure it still holds its earlier content.
 */
#include "engine/data/legacy_workbook_reader.h"

#include "engine/data/legacy_workbook_frames.h"
#include "engine/data/sheet.h"
#include "engine/platform/program_directory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorrel {

namespace {

using namespace legacy_workbook;

static_assert(kMaxRows == Sheet::kMaxRows && kMaxColumns == Sheet::kMaxColumns && kMaxCells == Sheet::kMaxCells,
              "the helper refuses what the workbook would refuse");

// A helper that was told to stop gets this long to go before the answer is
// given up anyway.
constexpr int kHelperKillWaitMilliseconds = 2000;
// No number the helper writes with "%.17g" is longer.
constexpr qsizetype kMaxNumberBytes = 32;

// Reads the answer front to back; every read fails, and leaves the
// position alone, on anything but exactly what the form says.
class AnswerReader {
 public:
  explicit AnswerReader(const QByteArray& answer) : m_bytes(answer) {}

  bool AtEnd() const { return m_position == m_bytes.size(); }
  bool Take(char expected) {
    if (m_position >= m_bytes.size() || m_bytes[m_position] != expected) return false;
    ++m_position;
    return true;
  }
  bool TakeText(const char* text) {
    const QByteArrayView expected(text);
    if (m_bytes.size() - m_position < expected.size()) return false;
    if (QByteArrayView(m_bytes.constData() + m_position, expected.size()) != expected) return false;
    m_position += expected.size();
    return true;
  }
  // A decimal count from 0 to max, without sign or leading zeros.
  bool TakeCount(qint64 max, qint64& value) {
    qsizetype at = m_position;
    qint64 result = 0;
    while (at < m_bytes.size() && m_bytes[at] >= '0' && m_bytes[at] <= '9') {
      result = result * 10 + (m_bytes[at] - '0');
      // Testing after each digit stops a long run of digits before the 64-bit result can overflow.
      if (result > max) return false;
      ++at;
    }
    const qsizetype digits = at - m_position;
    // A lone 0 is accepted, while 07 and an empty count are refused.
    if (digits == 0 || (digits > 1 && m_bytes[m_position] == '0')) return false;
    m_position = at;
    value = result;
    return true;
  }
  bool TakeNumber(double& value) {
    const qsizetype end = m_bytes.indexOf('\n', m_position);
    if (end < 0 || end == m_position || end - m_position > kMaxNumberBytes) return false;
    bool ok = false;
    const double number = m_bytes.mid(m_position, end - m_position).toDouble(&ok);
    if (!ok || !std::isfinite(number)) return false;
    // The newline is left in place for the caller to take. Infinities and NaN have been refused
    // above.
    m_position = end;
    value = number;
    return true;
  }
  // "<bytes>\n<text>\n"
  bool TakeCountedText(QString& text) {
    qint64 bytes = 0;
    if (!TakeCount(kMaxTextBytes, bytes) || !Take('\n')) return false;
    // The text is taken by its byte count and not up to a newline, so a cell may contain line
    // breaks. The count is checked against the bytes left before anything is read.
    if (bytes > m_bytes.size() - m_position) return false;
    text = QString::fromUtf8(m_bytes.constData() + m_position, static_cast<qsizetype>(bytes));
    m_position += static_cast<qsizetype>(bytes);
    return Take('\n');
  }
  bool TakeCell(int& row, int& column) {
    qint64 r = 0;
    qint64 c = 0;
    if (!Take(' ') || !TakeCount(kMaxRows, r) || !Take(' ') || !TakeCount(kMaxColumns, c) || !Take(' ')) return false;
    if (r < 1 || c < 1) return false;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
  }

 private:
  // Only a reference: the answer has to outlive the reader.
  const QByteArray& m_bytes;
  qsizetype m_position = 0;
};

// In the helper, after the fork and before its program starts: the limits
// hold for the helper alone, it writes no core file and no file at all.
void LimitHelperProcess(int cpuSeconds, qint64 addressSpaceBytes) {
  const auto limit = [](int resource, rlim_t value) {
    // Soft and hard limit are set alike, so the helper cannot simply raise its soft limit again.
    const rlimit bounds{value, value};
    setrlimit(resource, &bounds);
  };
  limit(RLIMIT_CPU, static_cast<rlim_t>(cpuSeconds));
  limit(RLIMIT_AS, static_cast<rlim_t>(addressSpaceBytes));
  limit(RLIMIT_CORE, 0);
  // A file size limit does not apply to pipes, so the answer still reaches standard output.
  limit(RLIMIT_FSIZE, 0);
}

void StopHelper(QProcess& process) {
  // The kill cannot be ignored by the helper; the wait then collects the ended process, but for a
  // bounded time.
  process.kill();
  process.waitForFinished(kHelperKillWaitMilliseconds);
}

}  // namespace

LegacyWorkbookHelper& LegacyWorkbookHelper::Current() {
  static LegacyWorkbookHelper helper;
  return helper;
}

QString LegacyWorkbookHelper::ProgramPath() const {
  // A path set in program takes precedence over the helper in the program directory.
  return program.isEmpty() ? QDir(GetProgramDirectory()).filePath(QLatin1StringView(kProgramName)) : program;
}

// For example, the header followed by "S 3\nABC\nN 2 1 5\nE\n" gives one worksheet ABC with the
// number 5 in row 2, column 1.
bool ParseLegacyWorkbookAnswer(const QByteArray& answer, Sheet& sheet) {
  AnswerReader reader(answer);
  if (!reader.TakeText(kHeader)) return false;
  Sheet parsed;
  qint64 cells = 0;
  for (;;) {
    if (reader.Take(kEndTag)) {
      // The end line has to be the last thing in the answer, and an answer without a worksheet
      // counts as a failure.
      if (!reader.Take('\n') || !reader.AtEnd() || parsed.GetSheetCount() == 0) return false;
      break;
    }
    if (reader.Take(kSheetTag)) {
      QString name;
      if (parsed.GetSheetCount() >= kMaxSheets || !reader.Take(' ') || !reader.TakeCountedText(name)) return false;
      parsed.AddSheet(name);
      // Cell frames carry no sheet name: they go to the current sheet, so the new one is selected
      // before its cells arrive.
      parsed.SetCurrentSheet(parsed.GetSheetCount());
      continue;
    }
    const bool number = reader.Take(kNumberTag);
    if (!number && !reader.Take(kTextTag)) return false;
    int row = 0;
    int column = 0;
    // The cell count runs over all worksheets together, and a cell before the first worksheet is
    // refused.
    if (parsed.GetSheetCount() == 0 || ++cells > kMaxCells || !reader.TakeCell(row, column)) return false;
    if (number) {
      double value = 0;
      if (!reader.TakeNumber(value) || !reader.Take('\n')) return false;
      parsed.SetCellNumber(row, column, value);
    } else {
      QString text;
      if (!reader.TakeCountedText(text)) return false;
      parsed.SetCellText(row, column, text);
    }
  }
  parsed.SetCurrentSheet(1);
  sheet = std::move(parsed);
  return true;
}

bool RunLegacyWorkbookHelper(const QString& path, Sheet& sheet, const LegacyWorkbookHelper& helper) {
  QProcess process;
  process.setProgram(helper.ProgramPath());
  process.setArguments({path});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  const int cpuSeconds = helper.cpuSeconds;
  const qint64 addressSpace = helper.addressSpaceBytes;
  process.setChildProcessModifier([cpuSeconds, addressSpace] { LimitHelperProcess(cpuSeconds, addressSpace); });
  // One deadline covers both the start and the run, so time lost in starting shortens the time
  // left for reading.
  const QDeadlineTimer deadline(helper.timeoutMilliseconds);
  process.start(QIODevice::ReadOnly);
  // The wait is at least 1 millisecond, since Qt takes -1 as waiting without limit.
  if (!process.waitForStarted(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) return false;
  QByteArray answer;
  for (;;) {
    // Emptying the pipe on every pass keeps the helper from blocking on a full one, and the size
    // is tested before more is awaited.
    answer += process.readAllStandardOutput();
    if (answer.size() > helper.maxAnswerBytes) {
      StopHelper(process);
      return false;
    }
    if (process.state() == QProcess::NotRunning) break;
    if (deadline.hasExpired()) {
      StopHelper(process);
      return false;
    }
    process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
  }
  // Output still unread when the loop ended is added here, which is why the size is tested once
  // more below.
  answer += process.readAllStandardOutput();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != kExitRead) return false;
  if (answer.size() > helper.maxAnswerBytes) return false;
  return ParseLegacyWorkbookAnswer(answer, sheet);
}

// Compares the first eight bytes only. They mark the compound file container, which other kinds of
// document use too, so true does not yet mean that a workbook is inside. Shorter input gives
// false.
bool IsLegacyWorkbook(const QByteArray& bytes) {
  static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  return bytes.startsWith(compoundFile);
}

bool ReadLegacyWorkbook(const QString& path, Sheet& sheet) { return RunLegacyWorkbookHelper(path, sheet); }

}  // namespace vorrel
