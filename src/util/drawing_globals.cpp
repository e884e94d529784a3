/*
 * Keeps the drawing settings of the whole process in one static object, built with its defaults on
 * first use. A value stays until it is set again, so code that changes one for a job has to set it
 * back.
 */
#include "util/drawing_globals.h"

namespace vorrel {

namespace {

struct DrawingState {
  int currentLevel = kFirstDrawingLevel;
  int renderMode = kRenderScreen;
  bool monochrome = false;
  bool rasterizePictures = false;
  bool exporting = false;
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
bool IsMonochromeOutput() { return State().monochrome; }
void SetMonochromeOutput(bool on) { State().monochrome = on; }
// The monochrome flag counts here only in print mode; in screen mode the answer is false.
bool IsMonochromePrinting() { return State().renderMode == kRenderPrint && State().monochrome; }

bool RasterizePictures() { return State().rasterizePictures; }
void SetRasterizePictures(bool on) { State().rasterizePictures = on; }

bool IsExporting() { return State().exporting; }
void SetExporting(bool on) { State().exporting = on; }

}  // namespace vorrel
