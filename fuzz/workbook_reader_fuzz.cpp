// Feeds any bytes to the workbook reader. Workbooks come from anywhere:
// archives that lie about their sizes or expand without bound, and sheets of
// absurd dimensions, are refused or cut without crashing or hanging. Legacy
// binary workbooks are read from a file, as the program reads them.
#include "data/sheet.h"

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
  if (IsLegacyWorkbook(bytes)) {
    static const std::filesystem::path folder = scrib::fuzz::MakePrivateFolder("workbook_reader");
    const QString path = QString::fromStdString((folder / "input.xls").string());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(bytes);
    file.close();
    if (!ReadLegacyWorkbook(path, sheet)) return 0;
  } else if (!ReadXlsxWorkbook(bytes, sheet)) {
    return 0;
  }
  for (int n = 1; n <= sheet.GetSheetCount(); ++n) {
    sheet.SetCurrentSheet(n);
    Check(sheet.GetLastRow() <= Sheet::kMaxRows && sheet.GetLastColumn() <= Sheet::kMaxColumns);
  }
  return 0;
}
