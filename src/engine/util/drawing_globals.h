#pragma once

// Switches that every drawing routine of the diagram reads: which drawing
// level is being drawn or hit-tested, what the drawing is for, and how
// pictures are drawn during exports.

#include <cstdint>

namespace vorrel {

enum RenderModeCode { kRenderScreen = 0, kRenderPrint = 1, kRenderMetafile = 2 };

constexpr int kFirstDrawingLevel = 0;
constexpr int kLastDrawingLevel = 14;
// The bit of a drawing level in a set of levels; none for a level beyond
// the last.
constexpr std::uint32_t DrawingLevelBit(int level) {
  return level >= kFirstDrawingLevel && level <= kLastDrawingLevel ? std::uint32_t{1} << level : 0;
}
constexpr std::uint32_t kAllDrawingLevels = (std::uint32_t{1} << (kLastDrawingLevel + 1)) - 1;

// Set by the layer's drawing loop and the selection's hit test before they
// ask an object list to draw or hit-test; lists take only objects of it.
int CurrentDrawingLevel();
void SetCurrentDrawingLevel(int level);

// Held by such a loop: the level it leaves behind is the one it found, so a
// list drawn on its own afterwards (a single object's image, an export) is
// not limited to the level the last loop stopped at.
class DrawingLevelScope {
 public:
  DrawingLevelScope() : m_saved(CurrentDrawingLevel()) {}
  ~DrawingLevelScope() { SetCurrentDrawingLevel(m_saved); }
  DrawingLevelScope(const DrawingLevelScope&) = delete;
  DrawingLevelScope& operator=(const DrawingLevelScope&) = delete;

 private:
  int m_saved;
};

int RenderMode();
void SetRenderMode(int mode);
// On screen and on paper only what meets the clip (the visible area, the
// printed tile) is drawn; a metafile takes everything.
inline bool CullsOutsideClip() { return RenderMode() != kRenderMetafile; }
// Set while a print job prints the pages of one layer. The diagram stands
// still meanwhile, so what objects work out only to skip what lies outside
// a page (a line's reach) is worked out on the first page and kept for the
// others. 0 outside a job; each layer printed gets a new number.
int PrintPass();
void BeginPrintPass();
void EndPrintPass();
bool IsMonochromeOutput();
void SetMonochromeOutput(bool on);
// Printing with the monochrome flag: colour lookups give black lines and
// white fills.
bool IsMonochromePrinting();

// Set while a diagram is rendered into metafiles and image files for export.
bool RasterizePictures();
void SetRasterizePictures(bool on);

// --- Exports: set while a diagram is exported to another program or file;
// printed and exported boxes then show their link markers.
bool IsExporting();
void SetExporting(bool on);

}  // namespace vorrel
