#pragma once

// Lays out the texts of every layer of a document that was read and draws
// each layer once, as a window would, onto a recording device of a window's
// size: a value read from the input that makes a paint long or endless is
// found here, not by a user.

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"

namespace vorrel::fuzz {

// A large window, in device pixels.
inline constexpr int kDrawnDeviceSide = 2048;

inline void DrawEveryLayerOnce(LayerList& layers) {
  const int mode = RenderMode();
  SetRenderMode(kRenderScreen);
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel* layer = layers.GetAt(i);
    if (!layer) continue;
    layer->LayoutTexts();
    RecordingDC dc({96, 96}, Rect(0, 0, kDrawnDeviceSide, kDrawnDeviceSide));
    layer->Draw(&dc);
  }
  SetRenderMode(mode);
}

}  // namespace vorrel::fuzz
