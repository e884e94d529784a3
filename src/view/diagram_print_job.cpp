/*
 * Prints chosen layers of a diagram, page by page, on a print device. Run switches the controller
 * to each layer in turn, paginates it, works out the page order and has PrintPage draw each tile
 * between its header and footer bands. Begin and End enclose the job: they set and reset the
 * global render mode and monochrome flag, and remember and restore the current layer. The page
 * layout is shared state, so a layer has to be current before its pages are prepared or printed.
 */
#include "view/diagram_print_job.h"

#include "analyzer/analysis_data.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/page_grid.h"
#include "output/page_layout.h"
#include "platform/cdc.h"
#include "platform/string_table.h"
#include "util/drawing_globals.h"
#include "view/view_controller.h"

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPageTextId = 61507;
constexpr int kPathCaptionId = 6703;

// The product is formed in 64 bits so that it cannot overflow, and the quotient is cut off: 100
// pixels at 300 dpi give 312.
int ToDevice(int pixels, int dpi) { return static_cast<int>(qint64(pixels) * dpi / kScreenDpi); }

QString PageText(int page) {
  return LoadResourceString(kPageTextId).replace(QLatin1String("%u"), QString::number(page));
}

}  // namespace

void DrawLayerForPrinting(ViewController& controller, CDC* dc) {
  DiagramModel* model = controller.GetModel();
  if (!dc || !model) return;
  const int saved = dc->SaveDC();
  quint8& lockIcons = model->GetDisplayOptions().lockIcons;
  // This writes to the model's own display options, so it covers just the one Draw call.
  lockIcons = 0;
  controller.Draw(dc, Rect());
  lockIcons = 1;
  dc->RestoreDC(saved);
}

DiagramPrintJob::DiagramPrintJob(ViewController& controller) : m_controller(controller) {}

// Indexes out of range are dropped, while order and duplicates are kept: with three layers, 2, 5,
// 0, 2 becomes 2, 0, 2.
void DiagramPrintJob::SetLayers(const std::vector<int>& layers) {
  const int count = m_controller.GetLayerList().GetLayerCount();
  m_layers.clear();
  for (const int index : layers)
    if (index >= 0 && index < count) m_layers.push_back(index);
}

// The range is stored as given, because the page count differs by layer; PageOrder fits it to each
// one.
void DiagramPrintJob::SetPageRange(int from, int to) {
  m_allPages = false;
  m_from = from;
  m_to = to;
}

void DiagramPrintJob::Begin() {
  const PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  SetRenderMode(kRenderPrint);
  SetMonochromeOutput((layout.options.flags & PageOptions::kPrintInColour) == 0);
  // Has to be read before Run switches layers, or End would return to the wrong one.
  m_restoreLayer = m_controller.GetLayerList().GetCurrentLayerIndex();
  m_pagesPrinted = 0;
}

void DiagramPrintJob::End() {
  SetRenderMode(kRenderScreen);
  SetMonochromeOutput(false);
  const LayerList& layers = m_controller.GetLayerList();
  // The remembered layer is shown again only if its index is still valid and it is not the current
  // one already.
  if (m_restoreLayer >= 0 && m_restoreLayer < layers.GetLayerCount() && m_restoreLayer != layers.GetCurrentLayerIndex())
    m_controller.SwitchToLayer(m_restoreLayer);
  m_restoreLayer = -1;
}

int DiagramPrintJob::PreparePrintLayer() {
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  DiagramModel* model = m_controller.GetModel();
  if (!model) {
    layout.FreePageMap();
    // Zero pages give an empty page order, so Run passes over this layer.
    return 0;
  }
  layout.pageCount = model->GetPageGrid().GetPageCount();
  layout.UpdatePageSize();
  layout.UpdatePageCrossings();
  // The page count and sizes are brought up to date before Paginate works on them. Run uses the
  // result as the last page number.
  return layout.Paginate((layout.options.flags & PageOptions::kPrintEmptyPages) != 0);
}

std::vector<int> DiagramPrintJob::PageOrder(int lastPage) const {
  std::vector<int> pages;
  // This also keeps the clamps below valid, which need an upper limit of at least 1.
  if (lastPage <= 0) return pages;
  int from = 1;
  int to = lastPage;
  if (!m_allPages) {
    from = std::clamp(m_from, 1, lastPage);
    to = m_to == kLastPossiblePage ? lastPage : std::clamp(m_to, 1, lastPage);
  }
  // A range given backwards prints backwards: 4 to 2 gives 4, 3, 2. With five pages, 3 to 9 gives
  // 3, 4, 5.
  const int step = to < from ? -1 : 1;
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
  if (layout.pageMap.empty()) layout.Paginate((layout.options.flags & PageOptions::kPrintEmptyPages) != 0);
  // A page number is not a tile index, so the page map has to translate it.
  const int index = layout.FindTileOfPage(page);
  if (index < 0 || columns <= 0 || tile.cx <= 0 || tile.cy <= 0) return;
  // Tiles run row by row: with three columns, index 4 is column 1 of row 1, so the origin is one
  // tile across and one down.
  const Point origin((index % columns) * tile.cx, (index / columns) * tile.cy);
  layout.tileOrigin = origin;
  layout.currentPage = index + 1;

  // The body of the page in device pixels, with the header band above the
  // tile and the footer band below it.
  const Size dpi(dc.GetDeviceCaps(DeviceCap::LogPixelsX), dc.GetDeviceCaps(DeviceCap::LogPixelsY));
  Size body;
  layout.GetBodySize(&body, 0);
  // The body is limited to the area the device can print on.
  const Size bodyDevice(std::min(ToDevice(body.cx, dpi.cx), dc.GetDeviceCaps(DeviceCap::HorzRes)),
                        std::min(ToDevice(body.cy, dpi.cy), dc.GetDeviceCaps(DeviceCap::VertRes)));
  Size header;
  layout.GetHeaderSize(&header, &dc, true);
  const int footer = ToDevice(layout.GetFooterBandHeight(), dpi.cy);

  const int saved = dc.SaveDC();
  // The bands are laid out in 96-dpi pixels.
  dc.SetMapMode(MapMode::Anisotropic);
  // Together with the viewport extent this maps 96 units to one inch of the device, for instance
  // 600 pixels at 600 dpi.
  dc.SetWindowExt(kScreenDpi, kScreenDpi);
  dc.SetViewportExt(dpi);
  if (header.cy > 0) layout.DrawHeaderBand(&dc);
  if (footer > 0) {
    // Moves the origin to the top of the footer band, so that the band is drawn from zero like the
    // header.
    dc.SetViewportOrg(0, bodyDevice.cy - footer);
    layout.DrawFooterBand(&dc);
  }
  dc.SetMapMode(MapMode::Isotropic);
  // The tile's corner in the diagram falls on the viewport origin, just below the header.
  dc.SetWindowOrg(origin);
  // In isotropic mode GDI fits the viewport to the window extent to keep one scale on both axes,
  // so the window extent is set first.
  dc.SetWindowExt(tile);
  dc.SetViewportOrg(0, header.cy);
  // The height stays at least 1 even when the two bands fill the body.
  dc.SetViewportExt(bodyDevice.cx, std::max(1, bodyDevice.cy - header.cy - footer));
  DrawLayerForPrinting(m_controller, &dc);
  dc.RestoreDC(saved);

  // Drawn after RestoreDC, so the tile's scaling does not apply to the caption.
  if (m_pathCaption && firstOfLayer) DrawCaption(dc, header);
}

void DiagramPrintJob::DrawCaption(CDC& dc, Size headerDevice) {
  DiagramModel* model = m_controller.GetModel();
  AnalysisData& paths = m_controller.GetPathList();
  // Paths are counted from 1 in the caption; without a current path the text stays empty.
  const QString path = paths.GetCurrentPath() ? QString::number(paths.GetCurrentPathIndex() + 1) : QString();
  // The two "%s" of the text take the layer's name and the path's, in turn.
  QString caption = LoadResourceString(kPathCaptionId);
  for (const QString& value : {model ? model->GetName() : QString(), path}) {
    const qsizetype at = caption.indexOf(QLatin1String("%s"));
    if (at >= 0) caption.replace(at, 2, value);
  }
  const Point corner = dc.GetViewportOrg();
  dc.TextOut(corner.x + kCaptionOffset, corner.y + headerDevice.cy + kCaptionOffset, caption);
}

// Once StartDoc has succeeded, the document is closed by exactly one of EndDoc and AbortDoc, and
// End runs on every way out after Begin.
DiagramPrintJob::Result DiagramPrintJob::Run(PlainTextPrintDevice& device, const QString& documentName) {
  if (m_layers.empty()) return Result::kNothingToPrint;
  Begin();
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  // The first sheet takes the first layer's orientation with the job.
  m_controller.SwitchToLayer(m_layers.front());
  device.SetOrientation(layout.orientation);
  if (!device.StartDoc(documentName)) {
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
    // PreparePrintLayer works on the current layer, so it has to follow the switch above.
    const std::vector<int> pages = PageOrder(PreparePrintLayer());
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
      // Only pages that the device has finished are counted.
      ++m_pagesPrinted;
      // A cancel during the last page still counts, and the whole document is then aborted.
      if (!m_monitor->Continue()) {
        result = Result::kCancelled;
        break;
      }
    }
    // Reached after an error or a cancel too, since the breaks above leave only the page loop.
    layout.FreePageMap();
    if (result != Result::kDone) break;
  }
  if (result == Result::kDone)
    device.EndDoc();
  else
    device.AbortDoc();
  End();
  return result;
}

}  // namespace vorrel
