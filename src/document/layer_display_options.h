#pragma once

// What a layer tells its boxes about showing their texts and markers: the
// characters that box texts show, the markers and number labels beside
// boxes, and the path display of the document, which the layer list sets on
// every layer.

#include "dialogs/box_numbering_format.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace vorrel {

struct LayerDisplayOptions {
  // The characters that have an option, in option order.
  static constexpr char16_t kOptionCharacters[] = u"&\\:!.?;";
  static constexpr int kCharacterOptionCount = 7;

  // One per option character; 0 shows the character as a blank.
  std::array<quint8, kCharacterOptionCount> characters{1, 1, 1, 1, 1, 1, 1};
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
  BoxNumberingFormat boxNumbering;

  // The option characters whose option is 0, in option order.
  QString GetBlankedCharacters() const {
    QString blanked;
    for (int i = 0; i < kCharacterOptionCount; ++i) {
      if (characters[i] == 0) blanked += QChar(kOptionCharacters[i]);
    }
    return blanked;
  }
};

}  // namespace vorrel
