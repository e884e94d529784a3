#pragma once

// The page layout of a diagram: paper, margins and units as the printer
// gave them, the print options with header and footer, the page tiles of
// the current job and the page-crossing markers (the elements of the list,
// owned by it and drawn by DrawPageConnectors).

#include "model/object_list_base.h"
#include "output/page_options.h"
#include "platform/geometry.h"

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
  // the header's and footer's fonts.
  void Read(Archive& ar);

  // One entry per page tile of the current job, made by the pagination.
  std::vector<qint32> pageMap;
  Size headerBand{7, 14};  // pixels
  Size footerBand{7, 14};
  int pageCount = 0;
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
