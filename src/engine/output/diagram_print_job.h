#pragma once

// One print job of a diagram: a list of layers printed one after the other,
// each with its own pagination and orientation, page by page onto a print
// device, with a monitor that shows the progress and can cancel. However the
// job ends, the document shows again the layer it showed before, and the
// render mode and the gray flag are back to the screen's.

#include "engine/platform/geometry.h"
#include "engine/util/plain_text_printing.h"

#include <QString>

#include <vector>

namespace vorrel {

class CDC;
class DiagramModel;
class ViewController;

// The progress window of a job; by default it shows nothing and never
// cancels.
class PrintJobMonitor {
 public:
  virtual ~PrintJobMonitor() = default;
  virtual void BeginLayers(int count) {}
  virtual void StepLayer() {}
  virtual void ShowPage(const QString& layerName, const QString& pageText) {}
  // The layer just made current has its moment to be drawn before its
  // pages are prepared.
  virtual void SettleLayer() {}
  // Lets the windows work between pages; false once the user cancelled.
  virtual bool Continue() { return true; }
};

// The current layer drawn for paper: without the icons that only the screen
// shows (locks and indicators), which come back afterwards.
void DrawLayerForPrinting(ViewController& controller, CDC* dc);

class DiagramPrintJob {
 public:
  // The page range of the print dialog's "all" choice.
  static constexpr int kLastPossiblePage = 0xFFFF;
  // The offset of the Analyzer path caption from the body's corner, pixels.
  static constexpr int kCaptionOffset = 20;

  enum class Result { kDone, kNothingToPrint, kCouldNotStart, kPageError, kCancelled };

  explicit DiagramPrintJob(ViewController& controller);

  // Zero-based layer indexes in print order; indexes that name no layer
  // are left out.
  void SetLayers(const std::vector<int>& layers);
  const std::vector<int>& GetLayers() const { return m_layers; }
  // Every page of every layer (the dialog had neither a selection nor a
  // page range), else the range from..to (one-based, descending when to is
  // below from) limited to each layer's pages.
  void SetAllPages(bool all) { m_allPages = all; }
  void SetPageRange(int from, int to);
  // The first page of each layer carries the layer's name and the current
  // Analyzer path's name.
  void SetPathCaption(bool on) { m_pathCaption = on; }
  void SetMonitor(PrintJobMonitor* monitor) { m_monitor = monitor; }

  // The device's sheets take each layer's orientation (PageLayout's codes).
  Result Run(PlainTextPrintDevice& device, const QString& documentName);

  // --- The steps of a job, also used by the print preview.
  // Render mode 1 and the gray flag (unless the page options print in
  // colour); the current layer is remembered.
  void Begin();
  // Render mode and gray flag back to 0, the remembered layer current again.
  void End();
  // The current layer's pagination: the tile size (the page grid takes it
  // for the job when it differs, and the diagram is laid out anew), the
  // page-crossing markers and the page map of its tiles. Returns the last
  // page number (0 when every tile is skipped).
  int PreparePrintLayer();
  // The page map goes and the grid's page size comes back; also run by End,
  // so that no exit leaves the grid changed.
  void FinishPrintLayer();
  // Draws the tile whose page-map entry is the page into the body of the
  // device's page; nothing when no tile has that number.
  void PrintPage(CDC& dc, int page, bool firstOfLayer);

  int GetPagesPrinted() const { return m_pagesPrinted; }

 private:
  // The pages of the current layer in print order.
  std::vector<int> PageOrder(int lastPage) const;
  void DrawCaption(CDC& dc, Size headerDevice);

  ViewController& m_controller;
  std::vector<int> m_layers;
  bool m_allPages = true;
  int m_from = 1;
  int m_to = kLastPossiblePage;
  bool m_pathCaption = false;
  int m_restoreLayer = -1;
  DiagramModel* m_restoreGridLayer = nullptr;
  Size m_restorePageSize;
  int m_pagesPrinted = 0;
  PrintJobMonitor m_quietMonitor;
  PrintJobMonitor* m_monitor = &m_quietMonitor;
};

}  // namespace vorrel
