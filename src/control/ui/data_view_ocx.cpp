#include "control/ui/data_view_ocx.h"

#include "control/ui/preview_view_ocx.h"

#include <QPrinter>

namespace vorrel {

bool DATA_VIEW::RunControlCommand(CommandId id) {
  switch (id) {
    case kCmdPrintData:
      OnFilePrint();
      return true;
    case kCmdPreviewData:
      OnFilePrintPreview();
      return true;
    default:
      return false;
  }
}

void DATA_VIEW::ShowPrintPreview(const std::function<void(QPrinter*)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  PREVIEW_VIEW::Run(printer, paint, this, [this] { RunCommand(kCmdFilePrint); });
}

}  // namespace vorrel
