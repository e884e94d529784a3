#pragma once

// The page layout of a diagram: paper, margins and units as the printer
// gave them, the print options with header and footer, the page tiles of
// the current job and the page-crossing markers (the elements of the list,
// owned by it and drawn by DrawPageConnectors).

#include "output/page_options.h"
#include "platform/geometry.h"
#include "util/object_list_base.h"

#include <vector>

namespace vorrel {

class Archive;
class CDC;
class DiagramModel;
class ViewController;

class PageLayout : public ObjectListBase {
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
  // The controller of the diagram; the markers take their font from its
  // current layer and are drawn only while it is set.
  void SetOwner(ViewController* controller) { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }

  // The page-crossing markers go before every new pagination.
  void DeleteAll() { RemoveAll(); }
  // Every shown marker with its letter, "a" to "z" in list order and "a"
  // again after "z", in the shape, size, colours and font of the connector
  // options; nothing without an owner or while "Print Line Connectors" is
  // off. Without "Color/Gray Scale", and for colour indexes outside the
  // palette, white markers with black letters. The drawing state is put
  // back afterwards.
  void DrawPageConnectors(CDC* dc);

  // Whether no box of the layer lies on the page of the layer's page grid
  // in that column and row.
  static bool IsPageEmpty(DiagramModel& layer, int column, int row);

  // --- Pagination of a print job (page_layout_pagination.cpp).
  // A page grid read from a file may name any column and row counts; a job
  // maps at most this many tiles (page numbers stay below 0xFFFF).
  static constexpr int kMaxPageTiles = 0xFFFE;
  // The page map's entry of a tile that is not printed.
  static constexpr qint32 kSkippedTile = -1;
  // The on-screen page tile takes the printable body's size in pixels.
  void UpdatePageSize();
  // The page-crossing markers of the last pagination go; the pagination
  // of the lines across page breaks makes them again.
  void UpdatePageCrossings();
  // Whether no visible object of the layout's layer lies in the rectangle.
  bool IsPageEmpty(const Rect& tile) const;
  // One entry per tile, each kSkippedTile; counts are bounded by
  // kMaxPageTiles.
  void AllocPageMap(int count);
  void FreePageMap();
  // Numbers the tiles of the layer's page grid in rows, left to right, top
  // to bottom: with printEmpty every tile gets its index + 1, otherwise the
  // tiles that hold anything are numbered from 1 and empty ones are
  // skipped. Every object is visited once. Returns the last page number.
  int Paginate(bool printEmpty);
  // The tile whose page-map entry is the page, -1 when none.
  int FindTileOfPage(int page) const;
  // The header band's size in 96-dpi pixels; with convert, in the pixels of
  // the context's resolution.
  void GetHeaderSize(Size* size, const CDC* dc, bool convert) const;

  // The printable body of one page without the margins; unit 0 gives
  // 96-dpi pixels, any other unit the layout's own.
  void GetBodySize(Size* size, int unit) const;
  // The margins in 96-dpi pixels.
  void GetMarginsPixels(Rect* margins) const;
  // Heights in pixels of the header and footer bands: one band line per
  // line with text, none without.
  int GetHeaderBandHeight() const;
  int GetFooterBandHeight() const;
  // The band's lines (left, centred and right texts) in its font, across
  // the body width, from the context's origin down.
  void DrawHeaderBand(CDC* dc) const;
  void DrawFooterBand(CDC* dc) const;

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
  // The tile being printed: its origin in diagram units and its number,
  // which the header and footer codes read.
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
  ViewController* m_controller = nullptr;
  DiagramModel* m_layer = nullptr;
};

}  // namespace vorrel
