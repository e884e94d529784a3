// Feeds any bytes to the clipboard reader as a private block, pasted into a
// small layer once with nothing selected and once below a selected box. A
// clipboard block can come from any process: nothing may crash, hang or
// allocate without bound, and a refused block leaves the layer as it was.
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/platform/archive.h"

#include "fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vorrel;

using fuzz::Check;

namespace {

int CountAll(const DiagramModel& model) {
  return model.GetBoxList()->CountObjects() + GetFreeShapes(&model)->CountObjects() +
         GetFreeLines(&model)->CountObjects();
}

void PasteInto(DiagramModel& model, const QByteArray& block) {
  const int before = CountAll(model);
  try {
    PasteFromClipboard(model, block);
  } catch (const ArchiveError&) {
    Check(CountAll(model) == before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  DiagramModel model;
  model.SetScriptText(QStringLiteral("Title\r\n\r\nOne.\r\n\tTwo.\r\nThree.\r\n"));
  model.CompileScript();
  PasteInto(model, block);
  BoxList& boxes = *model.GetBoxList();
  if (Box* first = boxes.GetBoxes().empty() ? nullptr : boxes.GetBoxes().front()) first->SetSelected(1);
  PasteInto(model, block);
  return 0;
}
