#pragma once

// The page layout of a diagram: paper, margins and units as the printer
// gave them, the print options with header and footer, the page tiles of
// the current job and the page-crossing markers (the elements of the list).

#include "output/page_options.h"
#include "model/object_list_base.h"
#include "platform/geometry.h"

#include <vector>

namespace vorrel {

class Archive;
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

  // The layer measured or printed; the controller comes with its layer list.
  void SetLayer(DiagramModel* model);
  DiagramModel* GetLayer() const { return m_layer; }
  ViewController* GetController() const { return m_controller; }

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
