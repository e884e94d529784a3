// Feeds any bytes to the workbook readers. Workbooks come from anywhere:
// archives that lie about their sizes or expand without bound, and sheets of
// absurd dimensions, are refused or cut without crashing or hanging. Legacy
// binary workbooks are read from a file by the helper program, as the
// program reads them: whatever the file does to the helper, the answer that
// comes back is checked. Bytes in the helper's answer form go to that check
// directly.
#include "engine/data/legacy_workbook_frames.h"
#include "engine/data/legacy_workbook_reader.h"
#include "engine/data/sheet.h"

#include "fuzz_support.h"
#include "private_folder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace vorrel;

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Sheet sheet;
  // A legacy workbook gives one sheet at least; an archive that holds no
  // worksheet is read as none, whether or not its bytes start with "PK"
  // (the archive reader finds it from its end record).
  bool legacy = true;
  if (IsLegacyWorkbook(bytes)) {
    static const std::filesystem::path folder = scrib::fuzz::MakePrivateFolder("workbook_reader");
    const QString path = QString::fromStdString((folder / "input.xls").string());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(bytes);
    file.close();
    LegacyWorkbookHelper helper;
    helper.program = QStringLiteral(VORREL_XLS_READER);
    helper.timeoutMilliseconds = 5000;
    if (!RunLegacyWorkbookHelper(path, sheet, helper)) return 0;
  } else if (bytes.startsWith(legacy_workbook::kHeader)) {
    if (!ParseLegacyWorkbookAnswer(bytes, sheet)) return 0;
  } else {
    legacy = false;
    if (!ReadXlsxWorkbook(bytes, sheet)) return 0;
  }
  if (legacy) Check(sheet.GetSheetCount() >= 1 && sheet.GetSheetCount() <= legacy_workbook::kMaxSheets);
  for (int n = 1; n <= sheet.GetSheetCount(); ++n) {
    sheet.SetCurrentSheet(n);
    Check(sheet.GetLastRow() <= Sheet::kMaxRows && sheet.GetLastColumn() <= Sheet::kMaxColumns);
  }
  return 0;
}
