#include "control/ui/data_view_ocx.h"

#include "control/ui/preview_view_ocx.h"
#include "control/ui/zorbocx_ctrl.h"
#include "windows/data/data_field_grid.h"

#include <QPrinter>

namespace vorrel {

bool DATA_VIEW::RunControlCommand(CommandId id) {
  switch (id) {
    case kCmdPrintData:
      UpdateHiddenGrid();
      OnFilePrint();
      return true;
    case kCmdPreviewData:
      UpdateHiddenGrid();
      OnFilePrintPreview();
      return true;
    default:
      return false;
  }
}

void DATA_VIEW::UpdateHiddenGrid() {
  // A hidden view's grid is rebuilt only when it shows again; the Switch
  // View menu prints it whether it shows or not.
  if (isVisible()) return;
  DataFieldGrid& grid = GetGrid();
  if (!grid.Rebuild(0)) return;
  grid.RecalculateAll();
  grid.RefreshTotals();
}

bool DATA_VIEW::ShowPrintPreview(const std::function<void(QPrinter*)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  return PREVIEW_VIEW::Run(printer, paint, this, m_control.GetNotice());
}

}  // namespace vorrel
