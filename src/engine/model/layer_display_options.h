#pragma once

// What a layer tells its boxes about showing their markers and number
// labels, and the path display of the document, which the layer list sets
// on every layer. The markers and labels are derived from the extras record
// of the layer's properties (ModelProperties), which also holds the
// characters that box texts blank out and the number labels' format.

#include "engine/model/model_properties.h"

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

  // The switches that the layer's extras record sets: attachments, box
  // numbers, LinkTo and notes icons. The lock icon and the path display are
  // not among them.
  void TakeExtras(const BreakCharacterFlags& extras) {
    const auto on = [&extras](int index) { return static_cast<quint8>(extras.flags[static_cast<size_t>(index)] != 0); };
    attachmentMarkers = on(kAttachmentsFlag);
    boxNumbers = on(kBoxNumbersFlag);
    linkMarkers = on(kLinkToFlag);
    notesMarkers = on(kNotesFlag);
  }

  static constexpr int kAttachmentsFlag = 7;
  static constexpr int kBoxNumbersFlag = 8;
  static constexpr int kLinkToFlag = 10;
  static constexpr int kNotesFlag = 11;
};

}  // namespace vorrel
