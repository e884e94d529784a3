/*
 * Holds the drawing switches in one static record for the whole process, so a value set by one
 * routine stays in force until it is set again. The accessors are plain reads and writes; only the
 * print pass has a rule of its own, a counter that outlives each pass.
 */
#include "engine/util/drawing_globals.h"

#include <limits>

namespace vorrel {

namespace {

struct DrawingState {
  int currentLevel = kFirstDrawingLevel;
  int renderMode = kRenderScreen;
  bool monochrome = false;
  bool rasterizePictures = false;
  bool exporting = false;
  int printPass = 0;
  int lastPrintPass = 0;
};

DrawingState& State() {
  static DrawingState state;
  return state;
}

}  // namespace

int CurrentDrawingLevel() { return State().currentLevel; }
void SetCurrentDrawingLevel(int level) { State().currentLevel = level; }

int RenderMode() { return State().renderMode; }
void SetRenderMode(int mode) { State().renderMode = mode; }
int PrintPass() { return State().printPass; }
void BeginPrintPass() {
  DrawingState& state = State();
  // Numbers are never 0, which stands for no pass.
  state.lastPrintPass = state.lastPrintPass == std::numeric_limits<int>::max() ? 1 : state.lastPrintPass + 1;
  state.printPass = state.lastPrintPass;
}
// Clears the current number but not lastPrintPass: after pass 1 ends the next is 2, so results
// kept under 1 are not mistaken for current ones.
void EndPrintPass() { State().printPass = 0; }
bool IsMonochromeOutput() { return State().monochrome; }
void SetMonochromeOutput(bool on) { State().monochrome = on; }
bool IsMonochromePrinting() { return State().renderMode == kRenderPrint && State().monochrome; }

bool RasterizePictures() { return State().rasterizePictures; }
void SetRasterizePictures(bool on) { State().rasterizePictures = on; }

bool IsExporting() { return State().exporting; }
void SetExporting(bool on) { State().exporting = on; }

}  // namespace vorrel
