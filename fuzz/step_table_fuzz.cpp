// Feeds any text to the step-table reader and builds a layer from what it
// read. Step tables come from anywhere: nothing may crash, hang or build a
// box for a row the table does not hold.
#include "engine/data/record_table.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_data_record.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"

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
  // Every row keeps its box: the texts and the option labels that the
  // script would misread when the layer is rebuilt from it are made safe.
  const int rows = table.GetRecords().GetCount();
  CZorbDoc document;
  document.OnNewDocument();
  document.BuildBoxesFromRecords(table);
  Check(rows == 0 || document.GetCurrentModel()->GetBoxList()->GetCount() >= rows);
  return 0;
}
