#include "control/ui/data_view_ocx.h"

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

}  // namespace vorrel
