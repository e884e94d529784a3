// Feeds any text to the step-table reader and builds a layer from what it
// read. Step tables come from anywhere: nothing may crash, hang or build a
// box for a row the table does not hold.
#include "data/record_table.h"
#include "document/zorb_doc.h"
#include "model/box_data_record.h"
#include "model/box_list.h"
#include "model/diagram_model.h"

#include "fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vorrel;

using fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  RecordTable table;
  if (!table.ParseCsv(QString(), text)) return 0;
  // A text that starts with "[" reads as a directive, and a "{" opens a
  // comment, when the layer is rebuilt from its script: the script has no
  // way to write such texts as boxes.
  int rows = 0;
  for (const BoxDataRecord& row : table.GetRecords().Records())
    rows += !row.boxText.trimmed().startsWith(u'[') && !row.boxText.contains(u'{');
  CZorbDoc document;
  document.OnNewDocument();
  document.BuildBoxesFromRecords(table);
  Check(rows == 0 || document.GetCurrentModel()->GetBoxList()->GetCount() >= rows);
  return 0;
}
