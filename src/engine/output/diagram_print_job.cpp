/*
 * Prints the chosen layers by making each one current, laying it out on tiles of the printed size
 * and sending the wanted pages to the device. Run ties the steps together: Begin sets the global
 * render mode and gray flag, PreparePrintLayer and FinishPrintLayer bracket each layer, PrintPage
 * draws one tile, and End resets the globals and returns to the remembered layer. The layer list's
 * page layout is shared by these steps and carries the page map, the tile origin and the page
 * numbers from pagination to drawing. A layer is therefore finished before the next one becomes
 * current.
 */
#include "engine/output/diagram_print_job.h"

#include "engine/model/analysis_data.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/cdc.h"
#include "engine/platform/string_table.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/view_controller.h"

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kPageTextId = 61507;
constexpr int kPathCaptionId = 6703;

// The mark is the printf-style "%u", which QString::arg does not know, so it is replaced as text.
QString PageText(int page) {
  return LoadResourceString(kPageTextId).replace(QLatin1String("%u"), QString::number(page));
}

}  // namespace

void DrawLayerForPrinting(ViewController& controller, CDC* dc) {
  DiagramModel* model = controller.GetModel();
  if (!dc || !model) return;
  // Drawing sets the tile's mapping and clip on the context. Undoing them lets the next page, and
  // the caption drawn after this, start from the device's own state.
  const int saved = dc->SaveDC();
  quint8& lockIcons = model->GetDisplayOptions().lockIcons;
  lockIcons = 0;
  controller.Draw(dc, Rect());
  lockIcons = 1;
  dc->RestoreDC(saved);
}

DiagramPrintJob::DiagramPrintJob(ViewController& controller) : m_controller(controller) {}

// Order and duplicates are kept, so a layer listed twice is printed twice. The check uses the
// layer count at the time of this call.
void DiagramPrintJob::SetLayers(const std::vector<int>& layers) {
  const int count = m_controller.GetLayerList().GetLayerCount();
  m_layers.clear();
  for (const int index : layers)
    if (index >= 0 && index < count) m_layers.push_back(index);
}

void DiagramPrintJob::SetPageRange(int from, int to) {
  // The numbers are stored as given, because each layer has its own last page; PageOrder limits
  // them layer by layer.
  m_allPages = false;
  m_from = from;
  m_to = to;
}

void DiagramPrintJob::Begin() {
  const PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  SetRenderMode(kRenderPrint);
  SetMonochromeOutput((layout.options.flags & PageOptions::kPrintInColour) == 0);
  // Has to be read before Run switches to the first layer, or End would return to the wrong one.
  m_restoreLayer = m_controller.GetLayerList().GetCurrentLayerIndex();
  m_pagesPrinted = 0;
}

void DiagramPrintJob::End() {
  // Comes before the switch back, since the diagram is laid out anew only while the layer whose
  // grid was changed is still current.
  FinishPrintLayer();
  SetRenderMode(kRenderScreen);
  SetMonochromeOutput(false);
  const LayerList& layers = m_controller.GetLayerList();
  if (m_restoreLayer >= 0 && m_restoreLayer < layers.GetLayerCount() && m_restoreLayer != layers.GetCurrentLayerIndex())
    m_controller.SwitchToLayer(m_restoreLayer);
  m_restoreLayer = -1;
}

int DiagramPrintJob::PreparePrintLayer() {
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  DiagramModel* model = m_controller.GetModel();
  if (!model) {
    // No page map of an earlier layer may remain; the 0 returned makes PageOrder give no pages.
    layout.FreePageMap();
    return 0;
  }
  layout.SetLayer(model);
  PageGrid& grid = model->GetPageGrid();
  layout.pageCount = grid.GetPageCount();
  layout.UpdatePageSize();
  // The diagram is laid out on tiles of the printed size for the job, so
  // that its page breaks fall where the paper's do; the grid's own page
  // size comes back when the layer is done (FinishPrintLayer).
  const Size page = grid.GetPageSizeAsSize();
  if (layout.tileSize != page) {
    // The old size and its layer are noted before the grid is overwritten, as FinishPrintLayer has
    // no other source for them.
    m_restorePageSize = page;
    m_restoreGridLayer = model;
    grid.SetPageSize(layout.tileSize.cx, layout.tileSize.cy);
    m_controller.RelayoutAndRedraw(nullptr);
    // Tiles of another size can change how many the diagram needs, so the count is taken again
    // after the layout.
    layout.pageCount = grid.GetPageCount();
  }
  layout.UpdatePageCrossings();
  BeginPrintPass();
  return layout.Paginate((layout.options.flags & PageOptions::kPrintEmptyPages) != 0);
}

void DiagramPrintJob::FinishPrintLayer() {
  EndPrintPass();
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  layout.FreePageMap();
  // Null when the grid already had the printed size. Clearing the member first means that the
  // second call, which End makes, leaves the grid alone.
  DiagramModel* model = m_restoreGridLayer;
  m_restoreGridLayer = nullptr;
  if (!model) return;
  model->GetPageGrid().SetPageSize(m_restorePageSize.cx, m_restorePageSize.cy);
  // The controller lays out its current layer, so this is skipped when another one has become
  // current.
  if (model == m_controller.GetModel()) m_controller.RelayoutAndRedraw(nullptr);
}

std::vector<int> DiagramPrintJob::PageOrder(int lastPage) const {
  std::vector<int> pages;
  if (lastPage <= 0) return pages;
  int from = 1;
  int to = lastPage;
  if (!m_allPages) {
    // With four pages, a range of 3 to 9 gives 3, 4 and a range of 5 to 2 gives 4, 3, 2.
    from = std::clamp(m_from, 1, lastPage);
    to = m_to == kLastPossiblePage ? lastPage : std::clamp(m_to, 1, lastPage);
  }
  const int step = to < from ? -1 : 1;
  // The end test is an inequality so that it works in both directions: from 4 down to 2 the loop
  // stops on reaching 1.
  for (int page = from; page != to + step; page += step) pages.push_back(page);
  return pages;
}

void DiagramPrintJob::PrintPage(CDC& dc, int page, bool firstOfLayer) {
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  const PageGrid& grid = model->GetPageGrid();
  int columns = 0;
  int rows = 0;
  grid.GetColumnsRows(&columns, &rows);
  const Size tile = grid.GetPageSizeAsSize();
  // Covers a caller that draws a page without a page map at hand.
  if (layout.pageMap.empty()) layout.Paginate((layout.options.flags & PageOptions::kPrintEmptyPages) != 0);
  const int index = layout.FindTileOfPage(page);
  // The column count is checked here because the next step divides by it.
  if (index < 0 || columns <= 0 || tile.cx <= 0 || tile.cy <= 0) return;
  // Tiles are numbered row by row from 0: with three columns, index 4 is the second column of the
  // second row, so its origin is one tile right and one down.
  layout.tileOrigin = Point((index % columns) * tile.cx, (index / columns) * tile.cy);
  // This counts tiles, as pageCount does, and can differ from the page asked for when tiles are
  // skipped.
  layout.currentPage = index + 1;
  layout.pageCount = grid.GetPageCount();
  // The page decorations, the tile's mapping and clip, the diagram and the
  // page connectors: the view controller's printing order.
  DrawLayerForPrinting(m_controller, &dc);
  if (m_pathCaption && firstOfLayer)
    DrawCaption(dc, layout.GetHeaderBandHeight() > 0 ? layout.GetHeaderBandSize(&dc, true) : Size());
}

void DiagramPrintJob::DrawCaption(CDC& dc, Size headerDevice) {
  DiagramModel* model = m_controller.GetModel();
  AnalysisData& paths = m_controller.GetPathList();
  const QString path = paths.GetCurrentPath() ? QString::number(paths.GetCurrentPathIndex() + 1) : QString();
  // The two "%s" of the text take the layer's name and the path's, in turn.
  QString caption = LoadResourceString(kPathCaptionId);
  for (const QString& value : {model ? model->GetName() : QString(), path}) {
    // Each search starts at the front; the first mark is gone by the second turn, so the path's
    // number lands in the second one. Without a current path that place stays empty.
    const qsizetype at = caption.indexOf(QLatin1String("%s"));
    if (at >= 0) caption.replace(at, 2, value);
  }
  const Point corner = dc.GetViewportOrg();
  // The height of the header band moves the caption below it; without a band the offset counts
  // from the corner itself.
  dc.TextOut(corner.x + kCaptionOffset, corner.y + headerDevice.cy + kCaptionOffset, caption);
}

DiagramPrintJob::Result DiagramPrintJob::Run(PlainTextPrintDevice& device, const QString& documentName) {
  // Returns before Begin, so there is nothing to undo.
  if (m_layers.empty()) return Result::kNothingToPrint;
  Begin();
  // The reference is held for the whole job and its orientation read again for each layer.
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  // The first sheet takes the first layer's orientation with the job.
  m_controller.SwitchToLayer(m_layers.front());
  device.SetOrientation(layout.orientation);
  if (!device.StartDoc(documentName)) {
    // No document was started, so there is nothing to abort, but the render mode and the layer
    // still have to go back.
    End();
    return Result::kCouldNotStart;
  }
  m_monitor->BeginLayers(static_cast<int>(m_layers.size()));
  Result result = Result::kDone;
  for (const int layer : m_layers) {
    m_monitor->StepLayer();
    if (!m_monitor->Continue()) {
      result = Result::kCancelled;
      break;
    }
    if (layer != m_controller.GetLayerList().GetCurrentLayerIndex()) m_controller.SwitchToLayer(layer);
    m_monitor->SettleLayer();
    const std::vector<int> pages = PageOrder(PreparePrintLayer());
    // A layer without pages leaves the device's orientation as it is.
    if (!pages.empty()) device.SetOrientation(layout.orientation);
    const QString name = m_controller.GetModel() ? m_controller.GetModel()->GetName() : QString();
    bool firstOfLayer = true;
    for (const int page : pages) {
      m_monitor->ShowPage(name, PageText(page));
      if (!device.StartPage()) {
        result = Result::kPageError;
        break;
      }
      PrintPage(device.GetDC(), page, firstOfLayer);
      firstOfLayer = false;
      if (!device.EndPage()) {
        result = Result::kPageError;
        break;
      }
      // Counted once the page has ended, so a page that fails is left out while one followed by a
      // cancel is included.
      ++m_pagesPrinted;
      if (!m_monitor->Continue()) {
        result = Result::kCancelled;
        break;
      }
    }
    // Reached after an error or a cancel as well, because the breaks above leave only the page
    // loop; the result then ends the layer loop.
    FinishPrintLayer();
    if (result != Result::kDone) break;
  }
  // Layers that all turn out to have no pages still end as kDone, with no page counted.
  if (result == Result::kDone)
    device.EndDoc();
  else
    device.AbortDoc();
  End();
  return result;
}

}  // namespace vorrel
