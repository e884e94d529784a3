#pragma once

// The OLE item part of the document stream, after the layers: an int32
// count, then each item of every layer, layer by layer.

#include <QByteArray>

namespace vorrel {

class Archive;
class LayerList;

void WriteOleItemPart(Archive& ar, LayerList& document);
// Reads the items from the archive's position to the end of the stream and
// puts each into the OLE objects of its layer (the first layer when its
// layer is not stored or does not exist). A part that cannot be read is
// kept whole in the document instead, and no item is taken from it.
void ReadOleItemPart(Archive& ar, LayerList& document);

}  // namespace vorrel
