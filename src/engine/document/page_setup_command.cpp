/*
 * Runs the page setup dialog on the document's shared page layout and carries the resulting body
 * size into the page grids of the layers. The dialog's result decides first whether to stop; then
 * the margins are checked, and only after that do grids change and the view get laid out again. A
 * false return means no grid was touched.
 */
#include "engine/document/page_setup_command.h"

#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/view/view_controller.h"

namespace vorrel {

namespace {
constexpr int kPageSetupMarginsExceedPageMessage = 6509;
constexpr int kPageSetupNoPrinterMessage = 6562;  // "Selected Printer is unavailable."
}  // namespace

bool RunPageSetupCommand(ViewController& controller, DocumentDialogs& dialogs, UserNotice* notice, int command) {
  LayerList& layers = controller.GetLayerList();
  DiagramModel* model = controller.GetModel();
  if (!model) return false;
  PageLayout& layout = layers.GetPageLayout();
  // Taken before the dialog runs, since the dialog works on this same layout object.
  const int oldOrientation = layout.orientation;
  // A refused page setup changes nothing: the paper fields come back.
  const PageLayout::PaperFields before = layout.GetPaperFields();
  PrintSetup& setup = DocumentApplication::Current().GetPrintSetup();
  const DocumentDialogs::PageSetupResult result =
      dialogs.RunPageSetup(setup, layout, command, layers.GetLayerCount());
  if (result == DocumentDialogs::kPageSetupCancelled || result == DocumentDialogs::kPageSetupNoPrinter) {
    DocumentApplication::Current().LoadPrinterDefaults();
    // Without a printer the page setup cannot open: the user is told why
    // the command shows nothing.
    if (result == DocumentDialogs::kPageSetupNoPrinter && notice)
      notice->ShowMessage(LoadResourceString(kPageSetupNoPrinterMessage));
    return false;
  }
  if (result == DocumentDialogs::kPageSetupUnchanged) return false;
  Size body;
  layout.GetBodySize(&body, 0);
  Rect margins;
  layout.GetMarginsPixels(&margins);
  // Margins that just meet are refused too: with a body 800 wide, 400 left and 400 right leave
  // nothing.
  if (margins.left + margins.right >= body.cx || margins.top + margins.bottom >= body.cy) {
    layout.SetPaperFields(before);
    if (notice) notice->ShowMessage(LoadResourceString(kPageSetupMarginsExceedPageMessage));
    return false;
  }
  PageGrid& grid = model->GetPageGrid();
  const Size page = grid.GetPageSizeAsSize();
  if (command == kPageSetupCurrentLayerCommand) {
    if (body == page) return false;
    // The orientation belongs to the shared layout, so turning the paper resizes through the layer
    // list even for the current layer command; otherwise only this layer's grid changes.
    if (layout.orientation != oldOrientation)
      layers.SetPageSizeKeepingOrientation(body.cx, body.cy);
    else
      grid.SetPageSize(body.cx, body.cy);
  } else if (body.cx == page.cy && body.cy == page.cx) {
    // The body is the current layer's page turned on its side, such as 800 x 1100 becoming 1100 x
    // 800.
    layers.SetPageSizeAll(body.cx, body.cy);
  } else {
    layers.SetPageSizeKeepingOrientation(body.cx, body.cy);
  }
  controller.RelayoutAndRedraw(nullptr);
  return true;
}

}  // namespace vorrel
