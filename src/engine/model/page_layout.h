#pragma once

// The page layout of a diagram: paper, margins and units as the printer
// gave them, the print options with header and footer, the page tiles of
// the current job and the page-crossing markers (the elements of the
// LineConnectorList it is).

#include "engine/model/line_connector_list.h"
#include "engine/model/page_options.h"
#include "engine/platform/geometry.h"

#include <vector>

namespace vorrel {

class Archive;
class CDC;
class DiagramModel;
class LayerList;
class ViewController;

class PageLayout : public LineConnectorList {
 public:
  // Layout units per inch.
  static constexpr int kThousandthsOfInch = 1000;
  static constexpr int kHundredthsOfMillimetre = 2540;
  // The units per inch of the paper, margins and sizes: thousandths of an
  // inch unless the printer gave hundredths of a millimetre.
  int GetUnitsPerInch() const { return units == kHundredthsOfMillimetre ? kHundredthsOfMillimetre : kThousandthsOfInch; }
  // Printer orientation codes, and the paper code of a printer that gave none.
  static constexpr int kPortrait = 1;
  static constexpr int kLandscape = 2;
  static constexpr int kNoPaperCode = -1;

  PageLayout() = default;
  ~PageLayout() override;

  // The layer measured or printed.
  void SetLayer(DiagramModel* model);
  DiagramModel* GetLayer() const { return m_layer; }
  // The owner's controller, null without an owner (SetOwner: the layer
  // list that holds this layout).
  ViewController* GetController() const;

  // Whether no box of the layer lies on the page of the layer's page grid
  // in that column and row.
  static bool IsPageEmpty(DiagramModel& layer, int column, int row);

  // --- Sizes (page_layout_bands.cpp). Pixels are 96 to the inch; device
  // units are the context's pixels.
  static constexpr int kScreenDpi = 96;
  // The band sizes from the font of the header's (footer's) font index in
  // the layer's font table: the extent of "S", and a height of (text height
  // + 4 + border width field) per line. Without a layer or without lines the
  // band keeps its last size.
  void MeasureHeaderBand();
  void MeasureFooterBand();
  // The band's size in pixels, or in the context's device units.
  Size GetHeaderBandSize(const CDC* dc, bool device) const;
  Size GetFooterBandSize(const CDC* dc, bool device) const;
  // Heights in pixels that the header and footer take on a page: the band
  // height with lines, 0 without.
  int GetHeaderBandHeight() const;
  int GetFooterBandHeight() const;
  // The size left for the diagram on one page: the printable size without
  // the header and footer bands that have lines (both measured first); unit
  // 0 gives pixels, unit 1 layout units.
  void GetBodySize(Size* size, int unit);
  // The printable size in the context's device units.
  Size GetPrintableSizeDevice(const CDC* dc) const;
  // The margins in 96-dpi pixels.
  void GetMarginsPixels(Rect* margins) const;

  // --- Page decorations (page_layout_bands.cpp).
  // Header, footer and page frame with the border pen; the context's state
  // is put back afterwards.
  void DrawPageDecorations(CDC* dc);
  // One band each, with its field codes and the document's placeholders
  // filled in; a line whose three texts come out empty takes no room.
  // While printing the header stands above the body and the footer below
  // it; otherwise each is drawn at the context's origin. A band located on
  // the first or last page only is drawn only there.
  void DrawHeader(CDC* dc);
  void DrawFooter(CDC* dc);
  // The border round the body: filled white while printing (the diagram is
  // drawn over it), an outline otherwise.
  void DrawPageFrame(CDC* dc);
  // The neighbours of the current page's tile, as "L", "T", "R" and "B"
  // each with its tile's position (from 1); empty without a layer.
  QString GetMapText() const;

  // --- Pagination of a print job (page_layout_pagination.cpp).
  // A page grid read from a file may name any column and row counts; a job
  // maps at most this many tiles (page numbers stay below 0xFFFF).
  static constexpr int kMaxPageTiles = 0xFFFE;
  // The page map's entry of a tile that is not printed.
  static constexpr qint32 kSkippedTile = -1;
  // The tile size: the body in pixels, or with "Scale to Fit One Page" on a
  // grid of several pages, a tile that holds the layer's whole extent.
  void UpdatePageSize();
  // The markers where the layer's connector and GOTO lines leave a tile of
  // the body's size; none unless the layer paginates automatically without
  // scale to fit.
  void UpdatePageCrossings();
  // Whether nothing of the layout's layer lies in the tile: no box, free
  // shape, title box or deployment table meets it and no connector, free or
  // GOTO line passes its centre point. Without a layer, false.
  bool IsPageEmpty(const Rect& tile) const;
  // One entry per tile, each kSkippedTile; counts are bounded by
  // kMaxPageTiles.
  void AllocPageMap(int count);
  void FreePageMap();
  // Numbers the tiles of the layer's page grid, of the tile size, across
  // and then down: with printEmpty every tile gets its index + 1, otherwise
  // the tiles that are not empty are numbered from 1 and empty ones are
  // skipped. Every object is visited once. Returns the last page number.
  int Paginate(bool printEmpty);
  // The tile whose page-map entry is the page, -1 when none.
  int FindTileOfPage(int page) const;
  // Maps the current tile (tileOrigin, tileSize) onto the page body of the
  // context: anisotropic, below the header band, inside the margins, with
  // the clip on the tile.
  void PrepareDC(CDC* dc);

  // The paper, margins and units as the page setup sets them.
  struct PaperFields {
    Point pageOrigin;
    Size paperSize;
    Size printableSize;
    Rect margins;
    Rect minimumMargins;
    int orientation = 0;
    int paperCode = 0;
    int units = 0;
  };
  PaperFields GetPaperFields() const {
    return {pageOrigin, paperSize, printableSize, margins, minimumMargins, orientation, paperCode, units};
  }
  void SetPaperFields(const PaperFields& f) {
    pageOrigin = f.pageOrigin;
    paperSize = f.paperSize;
    printableSize = f.printableSize;
    margins = f.margins;
    minimumMargins = f.minimumMargins;
    orientation = f.orientation;
    paperCode = f.paperCode;
    units = f.units;
  }

  // Flags, connector style and font, border, header and footer.
  void CopyOptionsFrom(const PageOptions& other) { options.CopyFrom(other); }

  // Origin, paper size, printable size, margins, minimum margins,
  // orientation, paper code, units, then the options.
  void Write(Archive& ar) const;
  // For documents up to version 6325 the fonts of their legacy header and
  // footer are entered into the font table of the layout's layer and become
  // the header's and footer's fonts. Coordinates are held to the range of
  // stored coordinates, so that sums and differences of them stay within int.
  void Read(Archive& ar);

  // One entry per page tile of the current job, made by the pagination.
  std::vector<qint32> pageMap;
  Size headerBand{7, 14};  // pixels
  Size footerBand{7, 14};
  int pageCount = 0;
  // The tile being printed: its origin in diagram units and its position
  // (from 1), which the header and footer codes read.
  Point tileOrigin;
  int currentPage = 0;
  Size tileSize{816, 1056};  // pixels
  PageOptions options;
  // In layout units, as the printer gave them.
  Point pageOrigin;
  Size paperSize;
  Size printableSize{816, 1056};
  Rect margins;
  Rect minimumMargins;
  int orientation = 0;
  int paperCode = 0;
  int units = 0;

 private:
  // Layout units per inch for conversions: a layout without known units
  // holds pixels.
  int ConversionUnits() const;
  void MeasureBand(const HeaderFooter& band, Size* size) const;
  // Whether a band of that location shows on the current page.
  bool ShowsOnCurrentPage(int location) const;
  void DrawBand(CDC* dc, HeaderFooter& band, const Rect& frame);
  // Window extent of the body's pixels onto its device size.
  void MapBodyPixels(CDC* dc);
  // The viewport origin of the body: the margins beyond the printer's
  // minimum, in device units.
  Point MarginOffsetDevice(const CDC* dc) const;

  DiagramModel* m_layer = nullptr;
};

}  // namespace vorrel
