#pragma once

// Switches that every drawing routine of the diagram reads: which drawing
// level is being drawn or hit-tested, what the drawing is for, and how
// pictures are drawn during exports.

namespace vorrel {

enum RenderModeCode { kRenderScreen = 0, kRenderPrint = 1, kRenderMetafile = 2 };

constexpr int kFirstDrawingLevel = 0;
constexpr int kLastDrawingLevel = 14;

// Set by the layer's drawing loop and the selection's hit test before they
// ask an object list to draw or hit-test; lists take only objects of it.
int CurrentDrawingLevel();
void SetCurrentDrawingLevel(int level);

int RenderMode();
void SetRenderMode(int mode);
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
