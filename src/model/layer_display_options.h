#pragma once

// What a layer tells its boxes about showing their markers and number
// labels, and the path display of the document, which the layer list sets
// on every layer. The characters that box texts blank out and the number
// labels' format are the layer's properties (ModelProperties).

#include <QtGlobal>

namespace vorrel {

struct LayerDisplayOptions {
  quint8 lockIcons = 1;
  quint8 attachmentMarkers = 1;
  quint8 linkMarkers = 1;
  quint8 notesMarkers = 1;
  // The markers are drawn on paper and in exports too, not only on the screen.
  bool printMarkers = false;
  // While on, boxes on a shown path are filled in the path colours.
  bool pathDisplay = false;
  // With the path display on, selected boxes take the path colour too.
  bool pathSelection = false;
  // Boxes show their numbers, labelled so.
  quint8 boxNumbers = 0;
};

}  // namespace vorrel
